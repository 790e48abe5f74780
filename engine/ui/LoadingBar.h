#pragma once

#include "engine/scene/Sprite.h"

namespace engine::ui {

// A progress bar: the picture shown up to a percentage of its width, filling from
// the left or from the right.
class LoadingBar : public Sprite {
public:
    enum class Direction { Left, Right };

    // Null when the picture is missing.
    static LoadingBar* create(const std::string& textureFile, float percent = 0);

    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    // Clamped to 0 .. 100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

private:
    Direction direction_ = Direction::Left;
    float percent_ = 0;
};

} // namespace engine::ui
