#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

// How a step of the online run ended. A step that never reported stays TIMEDOUT.
enum PlayFabApiTestFinishState : std::int32_t { PASSED = 0, FAILED = 1, SKIPPED = 2, TIMEDOUT = 3 };

// One step of the online run: a named call sequence with its state and outcome.
struct PfTestContext {
    // The step's state; steps run strictly one after another in list order.
    enum State : std::int32_t { WAITING = 0, RUNNING = 1, ANSWERED = 2, FINISHED = 3 };

    // Starts the step; it receives its own record, which its callbacks report to.
    using StepFunction = std::function<void(PfTestContext&)>;

    PfTestContext(std::string stepName, StepFunction function)
        : name(std::move(stepName)), stepFunction(std::move(function)) {}

    std::string name;
    std::int32_t state = WAITING;
    PlayFabApiTestFinishState outcome = TIMEDOUT;
    std::string message;
    StepFunction stepFunction;
    // Processor-clock values, 0 until the step starts and ends.
    std::clock_t startTime = 0;
    std::clock_t endTime = 0;
};
