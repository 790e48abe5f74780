#pragma once

#include "engine/ui/Button.h"

#include <string>

// A collectable gem on a story page: silver ("simin") and bronze ("blorin") gems give
// points and a reward, question gems open a quiz. A gem collected once is never placed
// again: its key (the answer text, or the question text for question gems) is stored.
class Gem : public engine::ui::Button {
public:
    // Null when the gem's picture cannot be loaded.
    static Gem* initGem(const std::string& type);

    // The touch handler installed by the page loader.
    void onTouched(engine::ui::Widget::TouchEventType event);
    // The key stored once the gem is taken.
    const std::string& persistedKey() const;

    std::string type;
    std::string qustion;
    std::string level;
    std::string answer;
    int choices = 0;
    std::string choice1;
    std::string choice2;
    std::string choice3;
};
