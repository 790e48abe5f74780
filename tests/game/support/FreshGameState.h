#pragma once

#include "app/Config.h"
#include "app/GameSession.h"
#include "core/Language.h"

#include <memory>

namespace testing_support {

// Base (an engine test) with a fresh game session, as after a restart: session()
// is what the test hands to the scenes and dialogs it makes.
template <typename Base>
class FreshGameState : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        forget();
        own_ = std::make_unique<GameSession>();
        session_ = own_.get();
    }
    void TearDown() override {
        Base::TearDown();
        session_ = nullptr;
        own_.reset();
        forget();
    }

    GameSession& session() { return *session_; }
    // From now on session() is the one given (the application's, once launched).
    void useSession(GameSession& session) { session_ = &session; }

private:
    static void forget() {
        Config::destroyInstance();
        Language::destroyInstance();
    }

    std::unique_ptr<GameSession> own_;
    GameSession* session_ = nullptr;
};

} // namespace testing_support
