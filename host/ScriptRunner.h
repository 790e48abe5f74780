#pragma once

#include "engine/scene/FrameDriver.h"

#include <functional>
#include <istream>
#include <string>

// Plays a script into the running game, one command a line ("#" starts a comment),
// in design coordinates: frames, wait, settle, tap, drag, key back, type, shot, tree, store,
// quit. Returns the exit status: 0 at the end of the script or on quit; 2 on an
// unknown command, a bad number, a line longer than 64 KiB, a file name that is not a
// plain name inside the shots folder or a file that could not be written (after
// printing the line); 128 + the signal when SIGTERM or SIGINT asked the program to stop.
class ScriptRunner {
public:
    // `busy` tells whether the game has work of its own under way (unpacking), which
    // `settle` waits for besides the transfers.
    ScriptRunner(std::string shotsDir, std::function<bool()> busy);
    int run(std::istream& script);

private:
    // False when the line is not a valid command.
    bool execute(const std::string& line, bool& quit);
    bool writeFile(const std::string& name, const std::string& extension, const std::string& contents) const;
    bool writeShot(const std::string& name) const;

    std::string shotsDir_;
    std::function<bool()> busy_;
    engine::FrameDriver driver_;
};
