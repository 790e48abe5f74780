#pragma once

#include "engine/ui/Layout.h"

#include <string>

class Language;

// A square tile: a plate, an icon and a caption under it. It grows a little while
// pressed; what it opens is chosen by its tag, set by its creator.
class myButton : public engine::ui::Layout {
public:
    // The icon path is used as given.
    static myButton* createbutton(const Language& language, const std::string& caption, const std::string& icon);
    void touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
};
