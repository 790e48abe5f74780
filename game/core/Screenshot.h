#pragma once

#include "engine/scene/Sprite.h"

// A still, blurred picture of what a node shows, to put behind other content. The
// blur runs once, while the picture is made; afterwards it is a plain sprite named
// "blur" covering the visible area.
class Screenshot : public engine::Sprite {
public:
    static Screenshot* createWith(engine::Node* node);
    bool init() override;
    void afterCaptured(engine::Node* node);
};
