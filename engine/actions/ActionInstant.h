/*
 * Declares actions that take no time: each does its work in one update() and adds no length to a
 * sequence. The create() functions return autoreleased objects, so a caller that wants to keep one
 * must retain it.
 */
#pragma once

#include "engine/actions/Action.h"

#include <functional>

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    void update(float t) override;

private:
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
    // Held for the action's whole life, so whatever the function captures lives at least as long.
    std::function<void()> function_;
};

// A call that is handed the node running it.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    void update(float t) override;

private:
    explicit CallFuncN(std::function<void(Node*)> function) : function_(std::move(function)) {}
    std::function<void(Node*)> function_;
};

// Removes the node from its parent, by default with clean-up.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;

private:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    // Passed on to the node when it is removed from its parent.
    bool cleanup_;
};

} // namespace engine
