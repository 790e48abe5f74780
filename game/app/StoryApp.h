#pragma once

#include "app/GameSession.h"

#include "engine/platform/Application.h"

// The application object: owns the game session, fixes the design space, the resource
// profile and the search paths (once, for the whole run), starts the push service and
// runs the loading scene.
class StoryApp : public engine::Application {
public:
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    // Only the frame loop stops and starts again; music keeps its own state.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Opens a story page straight after launching, as authors preview a page: the
    // story's pages are those the catalogue opens (a story an author put in the data
    // folder as well).
    void previewPage(int story, int page);

    GameSession& session() { return session_; }

private:
    GameSession session_;
};

// Called once by the platform glue when the program starts: creates the application
// object, replacing any earlier one.
void nativeStartHook();
