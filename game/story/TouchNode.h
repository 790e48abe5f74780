#pragma once

#include "engine/scene/LayerColor.h"

#include <string>
#include <vector>

// An invisible region of a story page that runs actions when tapped, under the rules
// its author wrote into the page.
class TouchNode : public engine::LayerColor {
public:
    // Blue at alpha 100 (the loader makes it fully transparent); null when the base
    // cannot be initialised.
    static TouchNode* createNode();

    // The action sequence and the position of the next action in it.
    std::vector<std::string> touches;
    int sequencePosition = 0;

    bool loop = false;
    bool runOnly = false;
    bool singleplay = false;
    bool reset = false;
    bool setAsRelativeAction = false;
    bool removeRelativeAction = false;

    std::string enableIFActionIsRuning;
    std::string disableAtRunAction;
    std::string runAnimationAtEnd;
    std::string runAfterActionText;
    std::vector<std::string> runAfterAction;
    std::string disableAfterActionText;
    std::vector<std::string> disableAfterAction;
    std::vector<std::string> disableIFActionIsRuning;
    std::vector<std::string> removeTheAction;

    // Kept with the region; nothing depends on them.
    bool toggle = false;
    std::string firstAction;
    std::string secondAction;
    std::string action;
    std::string regionName;
    bool moveable = false;
    std::string sound;
    int enableInOrder = 1;
};
