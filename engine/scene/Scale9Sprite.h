#pragma once

#include "engine/scene/Sprite.h"

namespace engine {

// A picture cut into nine parts by a centre rectangle: the corners keep their size,
// the edges stretch along one axis and the centre along both, so a panel can take any
// size without blurring its rounded corners.
class Scale9Sprite : public Sprite {
public:
    // The centre rectangle is in the picture's pixels from its top-left corner; an
    // empty one means the middle third on each axis.
    static Scale9Sprite* create(const std::string& file, const Rect& centre = Rect());
    static Scale9Sprite* createWithTexture(Texture2D* texture, const Rect& centre = Rect());

    void setCapInsets(const Rect& centre);
    const Rect& getCapInsets() const { return centre_; }
    // The size the panel is drawn at (its content size).
    void setPreferredSize(const Size& size) { setContentSize(size); }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

private:
    bool initWithCentre(Texture2D* texture, const Rect& centre);

    Rect centre_;
};

// All of a texture as one picture anchored at its lower-left corner: nine slices round
// the given centre, or a plain sprite. Null without a texture.
Sprite* makePicture(Texture2D* texture, bool scale9, const Rect& centre);

} // namespace engine
