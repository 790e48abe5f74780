#pragma once

#include "engine/scene/Sprite.h"

// A sprite drawn through a blur program ("example_Blur.fsh" in the interface pictures).
// The program is built again, with the stored radius, whenever the GL context is.
class SpriteBlur : public engine::Sprite {
public:
    static SpriteBlur* create(engine::Texture2D* texture, const engine::Rect& rect);
    static SpriteBlur* create(const std::string& fileName);

    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect) override;
    void initGLProgram();

    void setBlurRadius(float radius);
    // Lasts until the GL context is rebuilt.
    void setBlurSampleNum(float number);

private:
    float blurRadius_ = 0;
};
