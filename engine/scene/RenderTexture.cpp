/*
 * Redirects drawing into a texture through a framebuffer object and shows the result with a child
 * sprite. beginWithClear() saves the current framebuffer and viewport, binds its own and pushes
 * the renderer's commands; end() flushes into the texture, pops them and restores what was saved.
 * The two calls must come in pairs, and drawing_ makes a repeated begin or a stray end do nothing.
 */
#include "engine/scene/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/render/FramebufferPixels.h"
#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
    return createAutoreleased(new RenderTexture(), &RenderTexture::init, width, height);
}

bool RenderTexture::init(int width, int height) {
    if (!Node::init()) return false;
    // The texture comes first because the sprite and the content size are both taken from it.
    texture_ = Texture2D::createRenderTarget(width, height);
    if (!texture_) return false;
    sprite_ = Sprite::createWithTexture(texture_.get());
    addChild(sprite_);
    setContentSize(texture_->getContentSize());
    setAnchorPoint({0.5f, 0.5f});
    sprite_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    return true;
}

RenderTexture::~RenderTexture() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
}

void RenderTexture::begin() {
    beginWithClear({0, 0, 0, 0});
}

void RenderTexture::beginWithClear(const Color4F& color) {
    // A second begin would save this object's own framebuffer as the previous one, and end() could
    // no longer go back.
    if (drawing_) return;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
    glGetIntegerv(GL_VIEWPORT, previousViewport_);
    // The framebuffer is made on first use, and again after the context was lost.
    if (!framebuffer_ || !glIsFramebuffer(framebuffer_)) glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Attached at each begin, since a framebuffer that was just generated has no attachment yet.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->getName(), 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log("RenderTexture: the framebuffer of %d x %d is not complete", texture_->getPixelsWide(),
            texture_->getPixelsHigh());
    }
    glViewport(0, 0, texture_->getPixelsWide(), texture_->getPixelsHigh());
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
    Renderer::getInstance()->pushCommands();
    drawing_ = true;
}

void RenderTexture::end() {
    if (!drawing_) return;
    drawing_ = false;
    Renderer* renderer = Renderer::getInstance();
    // The flush has to come before the old framebuffer is bound again, or the queued drawing would
    // land there instead of in the texture.
    renderer->flush(texture_->getContentSize());
    renderer->popCommands();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
    glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2], previousViewport_[3]);
}

std::vector<std::uint8_t> RenderTexture::readPixels() {
    // Before the first begin there is no framebuffer, and the result is empty.
    if (!framebuffer_) return {};
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    auto pixels = readFramebufferPixels(texture_->getPixelsWide(), texture_->getPixelsHigh());
    // The caller's binding is put back, whichever framebuffer it was.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return pixels;
}

} // namespace engine
