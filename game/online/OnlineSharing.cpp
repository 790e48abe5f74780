/*
 * Keeps the sharing choice, the nickname and the published flag in the key-value store, and works
 * out nickname suggestions from the device id. A suggestion depends on the id, an index and the
 * current language's words, so nothing but the index is needed to continue the sequence. The
 * object caches nothing: each call reads or writes the store, so short-lived instances made in
 * different places agree with each other.
 */
#include "online/OnlineSharing.h"

#include "core/Language.h"

#include "engine/platform/DeviceId.h"
#include "engine/platform/KeyValueStore.h"

#include <cstdint>

namespace {

// FNV-1a, then a splitmix64 step: a stable spread of the device id (std::hash is not
// the same from one library to the next, and the sequence must not change).
std::uint64_t mixed(const std::string& text, std::uint64_t salt) {
    std::uint64_t hash = 1469598103934665603ull;
    // Reading the bytes as unsigned gives the same hash whether plain char is signed or not.
    for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    std::uint64_t z = hash + 0x9E3779B97F4A7C15ull * (salt + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::string replaced(std::string text, const std::string& mark, const std::string& with) {
    // Replaces the first occurrence only; a text without the mark comes back unchanged.
    if (const std::size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), with);
    return text;
}

} // namespace

OnlineSharing::Choice OnlineSharing::choice() const {
    const int stored = store_.getIntegerForKey(CHOICE_KEY, NOT_ASKED);
    // A stored number outside the two answers counts as not asked, so it can never pass for
    // consent.
    return stored == SHARING || stored == NOT_SHARING ? static_cast<Choice>(stored) : NOT_ASKED;
}

void OnlineSharing::agree() {
    // Comes first so that a nickname is already stored when the choice reads as sharing.
    nickname();
    store_.setIntegerForKey(CHOICE_KEY, SHARING);
}

void OnlineSharing::decline() {
    store_.setIntegerForKey(CHOICE_KEY, NOT_SHARING);
}

std::string OnlineSharing::suggestion(const std::string& deviceId, int index) {
    const std::uint64_t bits = mixed(deviceId, static_cast<std::uint64_t>(index));
    // The three parts are peeled off one number like digits. With bits 1000: 1000 % 24 = 16 gives
    // animal 17, 1000 / 24 = 41 and 41 % 12 = 5 gives colour 6, and 41 / 12 = 3 gives number 103.
    const int animal = static_cast<int>(bits % ANIMALS) + 1;
    const int colour = static_cast<int>((bits / ANIMALS) % COLOURS) + 1;
    const int number = static_cast<int>((bits / ANIMALS / COLOURS) % 900) + 100;
    std::string name = language_.ui_getTranslate("nickname_pattern");
    name = replaced(name, "%1", language_.ui_getTranslate("nickname_animal_" + std::to_string(animal)));
    name = replaced(name, "%2", language_.ui_getTranslate("nickname_colour_" + std::to_string(colour)));
    return replaced(name, "%3", language_.convertCharToPersian(number));
}

std::string OnlineSharing::anonymousName(const std::string& playFabId) {
    return replaced(language_.ui_getTranslate("anonymous_name"), "%1", playFabId);
}

std::string OnlineSharing::nickname() {
    std::string name = store_.getStringForKey(NICKNAME_KEY, "");
    if (name.empty()) {
        name = suggestion(engine::DeviceId::get(), 0);
        chooseNickname(0, name);
    }
    return name;
}

std::string OnlineSharing::nextNickname() {
    const int index = store_.getIntegerForKey(NICKNAME_INDEX_KEY, 0) + 1;
    const std::string name = suggestion(engine::DeviceId::get(), index);
    chooseNickname(index, name);
    return name;
}

std::vector<std::pair<int, std::string>> OnlineSharing::offers(int count) {
    const int current = store_.getIntegerForKey(NICKNAME_INDEX_KEY, 0);
    const std::string device = engine::DeviceId::get();
    std::vector<std::pair<int, std::string>> result;
    // Starts one past the current index: with index 4 and count 3 the offers are 5, 6 and 7.
    // Nothing is stored until one is chosen.
    for (int i = 1; i <= count; ++i) result.emplace_back(current + i, suggestion(device, current + i));
    return result;
}

void OnlineSharing::chooseNickname(int index, const std::string& name) {
    // Spans both writes: the index must belong to the stored name, because later suggestions count
    // on from it.
    engine::KeyValueStore::Transaction change(&store_);
    store_.setIntegerForKey(NICKNAME_INDEX_KEY, index);
    store_.setStringForKey(NICKNAME_KEY, name);
}

bool OnlineSharing::isPublished() const {
    return store_.getBoolForKey(PUBLISHED_KEY, false);
}

void OnlineSharing::setPublished(bool published) {
    store_.setBoolForKey(PUBLISHED_KEY, published);
}
