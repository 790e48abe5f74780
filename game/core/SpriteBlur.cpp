/*
 * Draws a sprite through a blur program whose fragment source is read from a file. Both create
 * overloads end in initWithTexture, which builds the program and registers a listener that runs
 * initGLProgram again when the renderer is recreated. The setters write straight into the current
 * program state, and the radius is also stored so that a rebuild can apply it again.
 */
#include "core/SpriteBlur.h"

#include "app/Config.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace {
// A rebuilt program starts again from this count: only the radius is kept.
constexpr float DEFAULT_SAMPLE_NUM = 7;
} // namespace

SpriteBlur* SpriteBlur::create(engine::Texture2D* texture, const engine::Rect& rect) {
    auto* sprite = new SpriteBlur();
    if (!sprite->initWithTexture(texture, rect)) {
        sprite->release();
        return nullptr;
    }
    return engine::autoreleased(sprite);
}

SpriteBlur* SpriteBlur::create(const std::string& fileName) {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(fileName);
    if (!texture) return nullptr;
    return create(texture, engine::Rect(engine::Vec2(), texture->getContentSize()));
}

bool SpriteBlur::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect) {
    // Set before initGLProgram reads it, so a new sprite starts with a radius of 11 and not the
    // field's initial 0.
    blurRadius_ = 11.0f;
    if (!texture || !Sprite::initWithTexture(texture, rect)) return false;
    auto* listener = engine::EventListenerCustom::create("event_renderer_recreated",
                                                         [this](engine::EventCustom*) { initGLProgram(); });
    // Registered against this sprite because the callback holds a bare pointer to it.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    initGLProgram();
    return true;
}

void SpriteBlur::initGLProgram() {
    const std::string file = Config::uiImage("example_Blur.fsh");
    const std::string fragment = engine::FileUtils::getInstance()->getStringFromFile(file);
    // Without source text the sprite keeps the program state it had, and initWithTexture still
    // returns true.
    if (fragment.empty()) {
        engine::log("SpriteBlur: no blur program %s; the picture is drawn sharp", file.c_str());
        return;
    }
    engine::GLProgram* program =
        engine::GLProgram::createWithSources(engine::GLProgramCache::vertexSource(false), fragment);
    engine::GLProgramState* state = engine::GLProgramState::getOrCreateWithGLProgram(program);
    if (!state) return;
    setGLProgramState(state);
    // A rebuilt program has none of the earlier values, so all three uniforms are written on each
    // run.
    state->setUniformVec2("resolution", getTexture()->getContentSize().toVec2());
    state->setUniformFloat("blurRadius", blurRadius_);
    state->setUniformFloat("sampleNum", DEFAULT_SAMPLE_NUM);
}

void SpriteBlur::setBlurRadius(float radius) {
    blurRadius_ = radius;
    if (engine::GLProgramState* state = getGLProgramState()) state->setUniformFloat("blurRadius", radius);
}

void SpriteBlur::setBlurSampleNum(float number) {
    if (engine::GLProgramState* state = getGLProgramState()) state->setUniformFloat("sampleNum", number);
}
