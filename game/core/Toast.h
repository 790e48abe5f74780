#pragma once

#include "engine/scene/Scale9Sprite.h"

#include <string>

class Language;

// A one-line message near the bottom of the screen that fades out over 3 s and then
// removes itself. The caller adds it to the running scene or the current screen.
class Toast : public engine::Scale9Sprite {
public:
    // In the language's main font. Null when the toast picture is missing.
    static Toast* initToast(const Language& language, const std::string& text);
    // The end of the toast's own fade.
    void destroyToast(engine::Node* node);
};
