#pragma once

#include "game/support/FreshGameState.h"
#include "support/RenderTest.h"

#include <string>

namespace testing_support {

// A drawing test of the game itself, over the demo content as it ships, with the game
// state and the language forgotten as after a restart. launch() starts the game as the
// program does.
class GameTest : public FreshGameState<RenderTest> {
protected:
    void SetUp() override;
    std::string packageRoot() const override { return TAMBERLY_PACKAGE_DIR; }

    // The native start hook and the launch sequence, then one frame.
    void launch();
    // Makes the page the current one, in the large pictures and with its texts.
    void makeCurrentPage(int story, int page);
};

} // namespace testing_support
