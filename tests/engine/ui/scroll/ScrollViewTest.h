#pragma once

#include "engine/ui/ScrollView.h"

namespace scroll_testing {

// The view's window on screen: 400 x 300 with its lower-left corner at (100, 100).
constexpr engine::Vec2 VIEW_CORNER{100, 100};
constexpr engine::Size VIEW_SIZE{400, 300};

// A scroll view in that window over an inner container of the given size.
inline engine::ui::ScrollView* createView(engine::ui::ScrollView::Direction direction, const engine::Size& inner) {
    engine::ui::ScrollView* view = engine::ui::ScrollView::create();
    view->setDirection(direction);
    view->setContentSize(VIEW_SIZE);
    view->setPosition(VIEW_CORNER);
    view->setInnerContainerSize(inner);
    return view;
}

} // namespace scroll_testing
