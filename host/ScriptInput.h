#pragma once

#include <streambuf>

// The script as a stream read straight from a file descriptor. Unlike the standard
// file streams, which retry a read that a signal interrupted, it ends the stream when
// SIGTERM or SIGINT asked the program to stop, so that a runner waiting for its next
// line on a pipe stops too.
class ScriptInput : public std::streambuf {
public:
    explicit ScriptInput(int fd) : fd_(fd) {}

protected:
    int_type underflow() override;

private:
    int fd_;
    char buffer_[4096];
};
