/*
 * Limits how far the CPU runs ahead of the GPU by one fence per presented frame. The constructor
 * looks up the EGL fence functions on the current display, and egl_ stays null unless all of them
 * are found. present() waits on the fence left by the last call, then leaves a new one behind this
 * frame's commands; with egl_ null it calls glFinish instead.
 */
#include "engine/render/FrameFence.h"

#include "engine/base/Log.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

namespace engine {

struct FrameFence::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    PFNEGLCREATESYNCKHRPROC createSync = nullptr;
    PFNEGLCLIENTWAITSYNCKHRPROC clientWaitSync = nullptr;
    PFNEGLDESTROYSYNCKHRPROC destroySync = nullptr;
    EGLSyncKHR previous = EGL_NO_SYNC_KHR;
};

namespace {

// Looks for a whole word in the space-separated list, since a plain substring search would also
// accept a longer name that merely contains this one.
bool hasExtension(EGLDisplay display, const char* name) {
    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    if (!extensions) return false;
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at; at = std::strstr(at + length, name)) {
        const bool starts = at == extensions || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends) return true;
    }
    return false;
}

} // namespace

FrameFence::FrameFence() {
    const EGLDisplay display = eglGetCurrentDisplay();
    if (display == EGL_NO_DISPLAY || !hasExtension(display, "EGL_KHR_fence_sync")) {
        log("FrameFence: the driver has no fences; each presented frame is finished instead");
        return;
    }
    auto egl = std::make_unique<Egl>();
    egl->display = display;
    egl->createSync = reinterpret_cast<PFNEGLCREATESYNCKHRPROC>(eglGetProcAddress("eglCreateSyncKHR"));
    egl->clientWaitSync = reinterpret_cast<PFNEGLCLIENTWAITSYNCKHRPROC>(eglGetProcAddress("eglClientWaitSyncKHR"));
    egl->destroySync = reinterpret_cast<PFNEGLDESTROYSYNCKHRPROC>(eglGetProcAddress("eglDestroySyncKHR"));
    // All three or none: the other methods test only egl_ before calling through these pointers.
    if (egl->createSync && egl->clientWaitSync && egl->destroySync) egl_ = std::move(egl);
}

FrameFence::~FrameFence() {
    if (egl_ && egl_->previous != EGL_NO_SYNC_KHR) egl_->destroySync(egl_->display, egl_->previous);
}

void FrameFence::present() {
    if (!egl_) {
        glFinish();
        return;
    }
    if (egl_->previous != EGL_NO_SYNC_KHR) {
        // No flush flag is needed, as the present() that made this fence also flushed it.
        egl_->clientWaitSync(egl_->display, egl_->previous, 0, EGL_FOREVER_KHR);
        egl_->destroySync(egl_->display, egl_->previous);
    }
    // The fence is created with this frame's commands still unflushed; the flush
    // hands both to the rasteriser.
    egl_->previous = egl_->createSync(egl_->display, EGL_SYNC_FENCE_KHR, nullptr);
    glFlush();
    // With no fence for the next call to wait on, this frame is finished now, which keeps the
    // limit of one frame in flight.
    if (egl_->previous == EGL_NO_SYNC_KHR) glFinish();
}

} // namespace engine
