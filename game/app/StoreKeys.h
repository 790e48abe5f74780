#pragma once

#include <string>

// Every key the game keeps in the key-value store, declared here once. Names, spelling
// and the meaning of their values are those the game has always written, so that a
// data folder from an earlier version opens with its progress as it was: a key is
// never renamed. Besides these, a gem's text marks the gem as taken and an end-of-story
// question's text marks it as asked (both true once stored).
namespace StoreKeys {

// The score ledger: total points and the gems counted by kind.
inline constexpr const char* SCORE = "score";
inline constexpr const char* GOLD_GEMS = "Gold_Gem";
inline constexpr const char* SILVER_GEMS = "Silver_Gem";
inline constexpr const char* BRONZE_GEMS = "Bronz_Gem";

// On/off settings: 1 on, any other value off.
inline constexpr const char* MUSIC = "Music";
inline constexpr const char* SOUND = "Sound";
// Reading along with the narration; on when absent.
inline constexpr const char* READ_ALONG = "ReadAlong";

// The language: its code ("fa", "ar", "en"), its direction, and the settings page's
// choice among them (1 to 3).
inline constexpr const char* LANGUAGE = "lang";
inline constexpr const char* RIGHT_TO_LEFT = "isRTL";
inline constexpr const char* LANGUAGE_CHOICE = "Language";

// Start-up: true until the map has been shown once; the newest version the content
// server has announced.
inline constexpr const char* FIRST_LAUNCH = "FirstLunch";
inline constexpr const char* CURRENT_VERSION = "currentversion";

// The player's profile.
inline constexpr const char* BOY_PROFILE = "isBoyProfile";
inline constexpr const char* GIRL_PROFILE = "isGirlProfile";
inline constexpr const char* USER = "User";
inline constexpr const char* EMAIL = "Email";
inline constexpr const char* TEL = "Tel";
inline constexpr const char* REGISTERED_USER = "registrationUser";

// Sharing with the leaderboard: the grown-up's choice, the device's nickname, the
// place in the nickname list, and whether the nickname is published.
inline constexpr const char* ONLINE_SHARING = "onlineSharing";
inline constexpr const char* ONLINE_NICKNAME = "onlineNickname";
inline constexpr const char* ONLINE_NICKNAME_INDEX = "onlineNicknameIndex";
inline constexpr const char* ONLINE_PUBLISHED = "onlinePublished";

// The story catalogue: the archive table, and the state of each story
// ("catalogue_story%d") and of each of its language packs ("catalogue_story%d_%s").
inline constexpr const char* CATALOGUE_ARCHIVES = "catalogue_archives";
inline constexpr const char* CATALOGUE_STORY_PREFIX = "catalogue_story";

// How often the reader has come back to the map from story n (the first returns earn
// points).
inline std::string review(int story) {
    return "review_" + std::to_string(story);
}
// Story n released by the content server (stories after the first six wait for it).
inline std::string storyRelease(int story) {
    return "story" + std::to_string(story);
}
// Medal n (1 to 18) earned.
inline std::string medal(int n) {
    return "medal_" + std::to_string(n);
}

} // namespace StoreKeys
