#pragma once

#include "app/GameSession.h"
#include "online/MyPlayFabStatistics.h"
#include "online/OnlineSharing.h"

#include "support/LoopbackLeaderboard.h"

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Settings.h"
#include "playfab/PlayFabClientAPI.h"
#include "playfab/PlayFabHttp.h"
#include "playfab/PlayFabSettings.h"
#include "playfab/SecretKey.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// Base (a game test, with its fresh session) with the leaderboard client's sign-in and
// calls forgotten as after a restart, a grown-up's
// agreement to share already given (tests of the asking take it back), and the
// settings pointing at a real tamberly-leaderboard started by useService().
template <typename Base>
class OnlineTest : public Base {
protected:
    static constexpr const char* CONTACT_EMAIL = "grown.ups@example.com";
    static constexpr const char* SECRET_KEY = "TESTKEYTESTKEYTESTKEYTESTKEYTESTKEYTESTKEYTESTKEY7";

    void SetUp() override {
        Base::SetUp();
        forget();
        engine::KeyValueStore::getInstance()->setIntegerForKey(OnlineSharing::CHOICE_KEY, OnlineSharing::SHARING);
        useOwnTitleFile();
    }
    // The game as after a restart: a new session, and a client that has forgotten its
    // sign-in and its calls.
    void startOver() {
        this->restartSession();
        playfab::PlayFabClientAPI::ForgetAllCredentials();
        playfab::PlayFabHttp::Reset();
        useOwnTitleFile();
    }
    void TearDown() override {
        Base::TearDown();
        forget();
    }

    // Starts the service (its players, faults...) and points the settings at it.
    void useService(const std::vector<std::string>& arguments = {}) {
        service_ = std::make_unique<LoopbackLeaderboard>(arguments);
        ASSERT_TRUE(service_->ready());
        auto* settings = engine::Settings::getInstance();
        settings->setString(engine::Settings::PLAYFAB_TITLE_ID, LoopbackLeaderboard::TITLE_ID);
        settings->setString(engine::Settings::PLAYFAB_BASE_URL, service_->url());
        settings->setString(engine::Settings::PLAYFAB_TITLE_INFO_EMAIL, "title@example.com");
        settings->setString(engine::Settings::PLAYFAB_CONTACT_EMAIL, CONTACT_EMAIL);
        settings->setString(engine::Settings::PLAYFAB_SEGMENT_ID, LoopbackLeaderboard::SEGMENT_ID);
    }
    // The service and the game share the secret key through the environment.
    void useServiceWithKey(std::vector<std::string> arguments = {}) {
        setenv(playfab::SecretKey::ENVIRONMENT_VARIABLE, SECRET_KEY, 1);
        useService(arguments);
    }

    static void setPlayer(const std::string& name, int score) {
        auto* store = engine::KeyValueStore::getInstance();
        store->setStringForKey("User", name);
        store->setIntegerForKey("score", score);
    }

    std::unique_ptr<LoopbackLeaderboard> service_;

private:
    // No title-info file unless the test writes one: the settings give the title.
    void useOwnTitleFile() {
        this->session().online().TEST_TITLE_DATA_LOC = this->writable().str() + "testTitleData.json";
    }
    static void forget() {
        playfab::PlayFabClientAPI::ForgetAllCredentials();
        playfab::PlayFabHttp::Reset();
        unsetenv(playfab::SecretKey::ENVIRONMENT_VARIABLE);
        engine::Settings::getInstance()->clear();
        playfab::PlayFabSettings::titleId.clear();
        playfab::PlayFabSettings::baseUrl.clear();
        playfab::PlayFabSettings::developerSecretKey.clear();
    }
};

} // namespace testing_support
