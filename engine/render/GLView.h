#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/render/FrameFence.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

// The GL ES 2 surface the game draws on: a resizable window on a desktop, or an
// offscreen surface (SDL's offscreen video driver) when headless. The design space is
// stretched over the whole surface on each axis.
class GLView : public Ref {
public:
    // Colour, depth and stencil bits asked for before the surface exists. Only the
    // colour bits are used: nothing draws with depth or stencil, so the surface has none.
    struct ContextAttributes {
        int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
    };
    static void setContextAttributes(const ContextAttributes& attributes);

    // Null (and a log line) when no GL ES 2 context can be made.
    static GLView* create(const std::string& title, int width, int height, bool headless);

    bool isHeadless() const { return headless_; }
    // The drawable size in pixels.
    Size getFrameSize() const;
    void setFrameSize(int width, int height);

    // Handles the window's events: the mouse is one finger, Escape or Backspace is the
    // back key. Returns false once the window was closed.
    bool pollEvents();
    void makeCurrent();
    void swapBuffers();
    // What the current framebuffer shows, RGBA rows from the top down.
    std::vector<std::uint8_t> readPixels() const;

    // Drops the GL context and makes a new one, as a mobile platform does when the app
    // comes back; textures and programs are made again and "event_renderer_recreated"
    // is dispatched.
    void recreateContext();

protected:
    ~GLView() override;

private:
    GLView() = default;
    bool init(const std::string& title, int width, int height, bool headless);
    bool createContext();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    // Offscreen only: a screen's swap already keeps frames from piling up.
    std::unique_ptr<FrameFence> frameFence_;
    bool headless_ = false;
    bool mouseDown_ = false;
};

} // namespace engine
