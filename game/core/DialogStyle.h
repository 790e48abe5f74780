#pragma once

#include "engine/scene/Node.h"

// The three kinds of dialog and the screens that use parts of their conventions.
enum class DialogFamily {
    // Opened from the main menu onto the stage layer: the account, profile, settings
    // and quick-access dialogs.
    Menu,
    // Opened from the account dialog: medals, messenger, ranking.
    AccountSubDialog,
    // Opened by a story page or the stage map onto the running scene: question, result.
    Story,
    // Screens that take input like a dialog but move in their own way: the main menu
    // and the story intro.
    Overlay,
};

// What sets one dialog apart from the others of its family: its row in the opening
// and closing tables.
struct DialogStyle {
    DialogFamily family = DialogFamily::Menu;
    // Seconds for the backdrop to fade in to opacity 150.
    float backdropFade = 1.0f;
    bool backdropCascades = false;
    // The backdrop's node name and tag, where others look for it.
    const char* backdropName = "";
    int backdropTag = engine::Node::INVALID_TAG;
    // Hidden until the opening motion ends (menu dialogs, the ranking, the result).
    bool backdropHiddenAtFirst = true;
    // Story dialogs: the wait after growing and after shrinking.
    float storyPause = 0.2f;
    // The quick-access dialog gives input back to whichever layer opened it.
    bool returnsInputToOpener = false;
    // Account sub-dialogs: the account dialog is the parent's child "AccountLayer"
    // (the ranking) rather than the parent itself.
    bool accountIsSibling = false;
};
