/*
 * Owns the SDL window and its GL ES 2 context, and turns SDL events into engine calls. init()
 * starts SDL video and opens the window, then createContext() makes the context and what depends
 * on it; recreateContext() runs that second half again on the same window. In each turn of the
 * game loop, pollEvents() feeds touches, keys, text and window changes to the dispatcher, text
 * input, director and application, and swapBuffers() presents the drawn frame. When headless, a
 * FrameFence paces the frames in place of the display.
 */
#include "engine/render/GLView.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/TextInput.h"
#include "engine/render/FramebufferPixels.h"
#include "engine/render/GLProgram.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

namespace engine {

namespace {
// Read by init(), so a change made after the view is created has no effect on it.
GLView::ContextAttributes contextAttributes;
constexpr int MOUSE_TOUCH_ID = 0;
} // namespace

void GLView::setContextAttributes(const ContextAttributes& attributes) {
    contextAttributes = attributes;
}

GLView* GLView::create(const std::string& title, int width, int height, bool headless) {
    return createAutoreleased(new GLView(), &GLView::init, title, width, height, headless);
}

bool GLView::init(const std::string& title, int width, int height, bool headless) {
    headless_ = headless;
    // SDL picks its video driver while the subsystem starts, so the hint has to be set before
    // that.
    if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("GLView: cannot start SDL video: %s", SDL_GetError());
        return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they are all set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, contextAttributes.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, contextAttributes.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, contextAttributes.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, contextAttributes.alpha);
    // Nothing the engine draws tests depth or stencil: such buffers would only be
    // allocated and cleared, so the surface is made without them whatever is asked.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!headless) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        log("GLView: cannot open a window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return createContext();
}

// Shared by init() and recreateContext(). It expects window_ to be open and context_ to hold
// nothing that still needs deleting.
bool GLView::createContext() {
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        log("GLView: cannot make a GL ES 2 context: %s", SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Frames follow the display on a desktop; headless runs as fast as it can.
    SDL_GL_SetSwapInterval(headless_ ? 0 : 1);
    // Made only after the context is current, because the fence's constructor asks EGL for the
    // current display. It is replaced with each new context.
    if (headless_) frameFence_ = std::make_unique<FrameFence>();
    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    // The limit belongs to the context, so it is passed on again each time one is made.
    PictureDecoder::setMaxTextureSize(maxTextureSize);
    return true;
}

GLView::~GLView() {
    // Reset by hand because members are destroyed only after this body, when the context and the
    // video subsystem the fence relies on would already be gone.
    frameFence_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Size GLView::getFrameSize() const {
    int width = 0, height = 0;
    // Drawable pixels can outnumber window points: on a display scaled by 2, an 800 x 600 window
    // gives 1600 x 1200 here.
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void GLView::setFrameSize(int width, int height) {
    // Takes window points, while getFrameSize() returns pixels. The director is not told here but
    // in pollEvents(), when the size-changed event arrives.
    SDL_SetWindowSize(window_, width, height);
}

void GLView::makeCurrent() {
    SDL_GL_MakeCurrent(window_, context_);
}

void GLView::swapBuffers() {
    SDL_GL_SwapWindow(window_);
    // An offscreen surface presents nothing: the fence hands the frame to the rasteriser.
    if (frameFence_) frameFence_->present();
}

// Empties SDL's queue in one call. A quit event only clears the result, so events queued behind it
// are still handled.
bool GLView::pollEvents() {
    auto* director = Director::getInstance();
    auto* dispatcher = director->getEventDispatcher();
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    // Mouse positions are in window points, which may differ from drawable pixels.
    const Size windowSize(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
    // Passing the window's size in points along with the position keeps both in the same unit, so
    // the display's scale cancels out.
    auto toDesign = [&](int x, int y) {
        return director->convertWindowToDesign(Vec2(static_cast<float>(x), static_cast<float>(y)), windowSize);
    };

    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                // mouseDown_ makes the mouse act as a finger: moves and the release are passed on
                // only between a press and its release, so the dispatcher gets no move or end from
                // here without a beginning.
                mouseDown_ = true;
                dispatcher->handleTouchBegan(MOUSE_TOUCH_ID, toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_) dispatcher->handleTouchMoved(MOUSE_TOUCH_ID, toDesign(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                dispatcher->handleTouchEnded(MOUSE_TOUCH_ID, toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                // Holding the key makes SDL repeat the key-down; dropping repeats leaves one press
                // and one release.
                if (!event.key.repeat) dispatcher->handleKey(KeyCode::Back, event.type == SDL_KEYDOWN);
            } else if (event.key.keysym.sym == SDLK_BACKSPACE && event.type == SDL_KEYDOWN) {
                // Backspace edits the attached field; with none it is the back key.
                if (TextInput::getInstance()->getAttached()) {
                    TextInput::getInstance()->deleteBackward();
                } else {
                    // This branch sees only the key-down, so the release is sent at once to
                    // complete the pair.
                    dispatcher->handleKey(KeyCode::Back, true);
                    dispatcher->handleKey(KeyCode::Back, false);
                }
            }
            break;
        case SDL_TEXTINPUT:
            // SDL delivers the text as UTF-8, and one event may carry several bytes or characters.
            TextInput::getInstance()->insertText(event.text.text);
            break;
        case SDL_WINDOWEVENT:
            // SDL sends this event both when the user resizes the window and when setFrameSize()
            // does. The size is read again in pixels, since the event itself carries window
            // points.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) director->setFrameSize(getFrameSize());
            // A minimised window is the desktop's "in the background".
            if (Application* application = Application::getInstance()) {
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) application->applicationDidEnterBackground();
                if (event.window.event == SDL_WINDOWEVENT_RESTORED) application->applicationWillEnterForeground();
            }
            break;
        default:
            break;
        }
    }
    return open;
}

std::vector<std::uint8_t> GLView::readPixels() const {
    // Reads the size of the window's surface from whichever framebuffer is bound, starting at its
    // lower-left corner.
    const Size size = getFrameSize();
    return readFramebufferPixels(static_cast<int>(size.width), static_cast<int>(size.height));
}

// The order matters: the fence goes while its context exists, and textures and renderer are
// invalidated before a new context can hand out the same GL names again. Programs are rebuilt once
// that context is current.
void GLView::recreateContext() {
    frameFence_.reset();
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    Texture2D::invalidateAll();
    Renderer::getInstance()->invalidate();
    // On failure the view is left without a context, and neither the rebuild nor the event
    // happens.
    if (!createContext()) return;
    GLProgram::rebuildAll();
    // Sent last, so listeners find the new context current and the programs already rebuilt.
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_renderer_recreated");
}

} // namespace engine
