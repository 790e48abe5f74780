#pragma once

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <cstdint>
#include <vector>

namespace engine {

// An offscreen picture to draw nodes into: begin(), visit the nodes with
// visit(renderer, transform), end(). It shows its picture through its sprite, centred
// on its position.
class RenderTexture : public Node {
public:
    // Null when the size is empty.
    static RenderTexture* create(int width, int height);

    // Starts drawing into the picture, cleared to transparent.
    void begin();
    void beginWithClear(const Color4F& color);
    void end();

    Texture2D* getTexture() const { return texture_.get(); }
    Sprite* getSprite() const { return sprite_; }
    // RGBA rows from the top down.
    std::vector<std::uint8_t> readPixels();

protected:
    ~RenderTexture() override;

private:
    bool init(int width, int height);

    RefPtr<Texture2D> texture_;
    Sprite* sprite_ = nullptr;
    unsigned int framebuffer_ = 0;
    int previousFramebuffer_ = 0;
    int previousViewport_[4] = {};
    bool drawing_ = false;
};

} // namespace engine
