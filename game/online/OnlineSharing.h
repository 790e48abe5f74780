#pragma once

#include "app/StoreKeys.h"

#include <string>
#include <utility>
#include <vector>

class Language;

namespace engine {
class KeyValueStore;
}

// What this device shares on the leaderboard, as a grown-up chose it, and the public
// name it shares under. Nothing leaves the device for the leaderboard unless the
// choice is Sharing; the profile's name never leaves it at all.
//
// The public name is a nickname in the language of the day it was chosen: an animal,
// a colour and a number from 100 to 999 ("Blue Fox 412"), the first of a sequence of
// suggestions that the device id alone decides, so two devices start from different
// places of about 260,000 names. The service keeps names unique: a taken one moves
// this device to its next suggestion. A grown-up may pick another from a few offered;
// no typed text is ever published. When sharing stops, the service's copy of the name
// is replaced by an anonymous one made from the account's PlayFabId (unique, as the
// id is).
//
// Keys (new, beside the game's others): "onlineSharing" (0 not asked, 1 sharing,
// 2 not sharing), "onlineNickname" and "onlineNicknameIndex" (the chosen suggestion),
// "onlinePublished" (the service may still hold the nickname: a withdrawal is due
// while not sharing).
class OnlineSharing {
public:
    enum Choice { NOT_ASKED = 0, SHARING = 1, NOT_SHARING = 2 };

    static constexpr const char* CHOICE_KEY = StoreKeys::ONLINE_SHARING;
    static constexpr const char* NICKNAME_KEY = StoreKeys::ONLINE_NICKNAME;
    static constexpr const char* NICKNAME_INDEX_KEY = StoreKeys::ONLINE_NICKNAME_INDEX;
    static constexpr const char* PUBLISHED_KEY = StoreKeys::ONLINE_PUBLISHED;

    static constexpr int ANIMALS = 24;
    static constexpr int COLOURS = 12;
    // Suggestions tried for one sign-in before giving up on the name for this run.
    static constexpr int NAME_TRIES = 8;

    OnlineSharing(engine::KeyValueStore& store, Language& language) : store_(store), language_(language) {}

    Choice choice() const;
    bool isSharing() const { return choice() == SHARING; }
    // The grown-up agreed: the nickname is chosen now if it has not been.
    void agree();
    void decline();

    // The nickname, chosen (suggestion 0, in the current language) on first use.
    std::string nickname();
    // The suggestion after the current one becomes the nickname; returns it.
    std::string nextNickname();
    // `count` suggestions after the current one, with their places in the sequence.
    std::vector<std::pair<int, std::string>> offers(int count);
    void chooseNickname(int index, const std::string& name);

    bool isPublished() const;
    void setPublished(bool published);
    // Sharing has stopped but the service may still show the nickname.
    bool withdrawalDue() const { return choice() == NOT_SHARING && isPublished(); }

    // Suggestion `index` of the device, in the current language.
    std::string suggestion(const std::string& deviceId, int index);
    // The anonymous name of an account ("Player 3F09A1C2B7E4D6A0").
    std::string anonymousName(const std::string& playFabId);

private:
    engine::KeyValueStore& store_;
    Language& language_;
};
