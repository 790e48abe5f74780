#pragma once

#include "story/PageDefinition.h"

#include "engine/scene/LayerColor.h"

#include <vector>

// An invisible region of a story page that runs actions when tapped, under the rules
// its author wrote into the page (TouchRule, read by TapRules).
class TouchNode : public engine::LayerColor, public TouchRule {
public:
    // Blue at alpha 100 (the loader makes it fully transparent); null when the base
    // cannot be initialised.
    static TouchNode* createNode();

    // Whether a point of the parent's space falls in the region: in its box and, when
    // it has an outline, inside that polygon.
    bool containsPoint(const engine::Vec2& point) const;

    // The position of the next action in the sequence.
    int sequencePosition = 0;
    // A polygon region's corners in the node's space; empty: the whole box.
    std::vector<engine::Vec2> outline;
};
