#pragma once

namespace engine {

// The program's application object, called by the platform at its three moments:
// launching finished, going to the background, coming back. One exists at a time.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application object that exists, or null.
    static Application* getInstance();

    // Asks for the GL surface's attributes before the view is made.
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Set by the host before launching: the view is to be made offscreen.
    static void setHeadless(bool headless);
    static bool isHeadless();

    // Asks the host to end the program after the current frame; a new application
    // object starts without the request.
    static void quit();
    static bool isQuitRequested();
};

} // namespace engine
