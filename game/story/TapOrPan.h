#pragma once

#include "engine/base/Vec2.h"

#include <cmath>

// The one place that tells a tap from a pan. A finger that ends more than TRAVEL
// design pixels away from where it went down pans; any other finger taps. The page
// pans sideways only, so there only travel along x counts (a vertical drag of any
// length is a tap); a panel that scrolls counts travel along either axis.
class TapOrPan {
public:
    static constexpr float TRAVEL = 20;

    static bool isTapOnPage(const engine::Vec2& began, const engine::Vec2& ended) {
        return std::fabs(ended.x - began.x) <= TRAVEL;
    }
    static bool isTapOnPanel(const engine::Vec2& began, const engine::Vec2& ended) {
        return isTapOnPage(began, ended) && std::fabs(ended.y - began.y) <= TRAVEL;
    }
};
