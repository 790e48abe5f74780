#pragma once

#include "game/support/GameTest.h"
#include "support/EmptyScene.h"

#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

#include <string>

class GrownUpGate;
class MenuGame;
class SettingLayer;

namespace testing_support {

// The menus over a bare stage layer (an empty scene's layer named as the map's), in
// the demo content's pictures and texts, with the grown-up gate switched off unless a
// test switches it on.
class MenuTest : public WithEmptyScene<GameTest> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores the language and loads its fonts, as the map does when it is built.
    void useLanguage(const std::string& code);
    static void switchGate(bool on);

    // Opens the side menu as the map's menu button does, and lets it slide in.
    MenuGame* openMenu();
    // The settings dialog from the menu's row 3 (or 4), fully open.
    SettingLayer* openSettings(int row = 3);
    // Taps a node's middle.
    void tapOn(const engine::Node* node);
    static engine::Vec2 centreOf(const engine::Node* node);
    // The open gate's right answer typed and confirmed, or a wrong one.
    void answerGate(bool right);
    GrownUpGate* gate() const;

    engine::Layer* stage = nullptr;
};

} // namespace testing_support
