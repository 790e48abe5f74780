#pragma once

#include "engine/base/Color.h"

// The colours the game writes its texts in, one place for all screens. Each is chosen to
// read at 4.5:1 or better against the grounds named beside it; the screen audit measures
// every text against the pixels behind it.
namespace palette {

// Titles on the coloured buttons and plates (teal, orange, blue, purple, green, the
// orange score plate, the blue ribbons, the ranking's grey list), whose middle tones leave white below 3:1 and
// need all the dark there is: a near-black blue.
constexpr engine::Color3B ON_BUTTON{0, 6, 20};
// Titles on a disabled button, whose picture is dimmed to a dark ground.
constexpr engine::Color3B ON_DIMMED{245, 247, 250};
// Text and captions on the cream and white pages and panels.
constexpr engine::Color3B INK{96, 98, 102};
// A little darker, for what stands out from the text around it: the ranking's rows, a
// prophet's card the child has earned.
constexpr engine::Color3B INK_STRONG{88, 89, 92};
// Names, the chosen item and the points: the game's teal, as dark as it stays teal.
constexpr engine::Color3B TEAL{0, 115, 105};
// The same teal, light, on the intro's dark plate of references.
constexpr engine::Color3B TEAL_ON_DARK{140, 240, 228};
// Dialog titles on cream.
constexpr engine::Color3B TITLE{118, 77, 38};

constexpr engine::Color4B opaque(engine::Color3B colour) { return {colour.r, colour.g, colour.b, 255}; }

}  // namespace palette
