/*
 * Keeps track of the current application object, together with process-wide headless and quit
 * flags that other code sets and polls.
 */
#include "engine/platform/Application.h"

namespace engine {

namespace {
Application* current = nullptr;
bool headlessMode = false;
bool quitRequested = false;
} // namespace

Application::Application() {
    current = this;
    // A new application must not inherit the quit request of an earlier one.
    quitRequested = false;
}

Application::~Application() {
    // A newer application may have taken over the pointer, and it must survive this one's end.
    if (current == this) current = nullptr;
}

Application* Application::getInstance() {
    return current;
}

void Application::setHeadless(bool headless) {
    headlessMode = headless;
}

bool Application::isHeadless() {
    return headlessMode;
}

void Application::quit() {
    quitRequested = true;
}

bool Application::isQuitRequested() {
    return quitRequested;
}

} // namespace engine
