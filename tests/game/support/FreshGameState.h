#pragma once

#include "app/GameSession.h"

#include <memory>

namespace testing_support {

// Base (an engine test) with a fresh game session, as after a restart: session()
// is what the test hands to the scenes and dialogs it makes. The session goes after
// the engine has let go of the scenes that were handed it.
template <typename Base>
class FreshGameState : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        restartSession();
    }
    void TearDown() override {
        Base::TearDown();
        session_ = nullptr;
        own_.reset();
    }

    GameSession& session() { return *session_; }
    // From now on session() is the one given (the application's, once launched).
    void useSession(GameSession& session) { session_ = &session; }
    // A new session in place of the test's own, as a restart of the game makes.
    void restartSession() {
        session_ = nullptr;
        own_.reset();
        own_ = std::make_unique<GameSession>();
        session_ = own_.get();
    }

private:
    std::unique_ptr<GameSession> own_;
    GameSession* session_ = nullptr;
};

} // namespace testing_support
