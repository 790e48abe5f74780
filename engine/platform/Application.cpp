#include "engine/platform/Application.h"

namespace engine {

namespace {
Application* current = nullptr;
bool headlessMode = false;
} // namespace

Application::Application() {
    current = this;
}

Application::~Application() {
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

} // namespace engine
