#pragma once

#include "story/PageDefinition.h"

#include "engine/scene/LayerColor.h"

// An invisible region of a story page that runs actions when tapped, under the rules
// its author wrote into the page (TouchRule, read by TapRules).
class TouchNode : public engine::LayerColor, public TouchRule {
public:
    // Blue at alpha 100 (the loader makes it fully transparent); null when the base
    // cannot be initialised.
    static TouchNode* createNode();

    // The position of the next action in the sequence.
    int sequencePosition = 0;
};
