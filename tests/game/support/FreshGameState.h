#pragma once

#include "app/Config.h"
#include "core/Language.h"

namespace testing_support {

// Base (an engine test) with the game state and the language forgotten before and
// after the test, as after a restart.
template <typename Base>
class FreshGameState : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        forget();
    }
    void TearDown() override {
        Base::TearDown();
        forget();
    }

private:
    static void forget() {
        Config::destroyInstance();
        Language::destroyInstance();
    }
};

} // namespace testing_support
