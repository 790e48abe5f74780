#pragma once

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <cstdint>
#include <memory>

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Scene;
class Scheduler;

// How the design space is fitted to the window. Exact fit stretches each axis on its
// own: the whole design space is shown, with no bars and nothing cropped.
enum class ResolutionPolicy { ExactFit };

// Runs the frame loop and owns the running scene, the scheduler, the action manager
// and the event dispatcher. One step of the loop: scheduled work and actions, the
// switch to a new scene, drawing, then the release of the frame's autoreleased objects.
class Director {
public:
    static Director* getInstance();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    // The first scene, or a replacement: either takes effect in the next frame step.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_.get(); }

    // Where frames are drawn; without a view the loop runs without drawing.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_.get(); }
    void setClearColor(const Color4F& color) { clearColor_ = color; }
    // Draws the running scene into the view's framebuffer (without presenting it).
    void drawScene();

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getWinSize() const { return designSize_; }
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    // The window (frame) in pixels; touches arrive in it, y down from the top.
    void setFrameSize(const Size& size) { frameSize_ = size; }
    Size getFrameSize() const { return frameSize_; }
    Vec2 convertFrameToDesign(const Vec2& framePoint) const { return convertWindowToDesign(framePoint, frameSize_); }
    // The same for a window of another size (y down from the top), such as the window in
    // points where the frame is in pixels.
    Vec2 convertWindowToDesign(const Vec2& windowPoint, const Size& windowSize) const;

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    // A stopped loop runs no scheduled work, actions or drawing until started again.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    // Headless runs that read the pixels of only some frames skip drawing the others:
    // the scene is still visited every frame, but nothing goes to GL or is presented.
    // drawScene() still draws.
    void setDrawsFrames(bool draws) { drawsFrames_ = draws; }
    bool isAnimating() const { return animating_; }

    void mainLoop(float dt);
    std::uint64_t getTotalFrames() const { return totalFrames_; }

    // Ends the running scene and starts again with an empty scheduler, action manager
    // and event dispatcher: a fresh engine for the next run in the same process. The
    // scheduler object stays the same, since other threads hold on to it to post work.
    void reset();

private:
    Director();
    void createSubsystems();
    void setNextScene();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    RefPtr<GLView> view_;
    Color4F clearColor_{0, 0, 0, 1};
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    Size designSize_{1280, 720};
    Size frameSize_{1280, 720};
    double animationInterval_ = 1.0 / 60;
    bool animating_ = true;
    bool drawsFrames_ = true;
    std::uint64_t totalFrames_ = 0;
};

} // namespace engine
