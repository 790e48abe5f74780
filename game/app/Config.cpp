#include "app/Config.h"

#include "app/GameSession.h"
#include "app/ResourceProfile.h"
#include "app/StoreKeys.h"

#include "engine/platform/KeyValueStore.h"

#include <array>
#include <limits>

namespace {

struct Award {
    int points;
    const char* gemCounter;
};

// Points and counts stop at the largest int rather than wrapping round to negative.
int saturatingAdd(int value, int increment) {
    return value > std::numeric_limits<int>::max() - increment ? std::numeric_limits<int>::max() : value + increment;
}

constexpr std::array<Award, 10> kAwards{{
    {100, StoreKeys::GOLD_GEMS},
    {20, StoreKeys::SILVER_GEMS},
    {10, StoreKeys::BRONZE_GEMS},
    {10, nullptr},
    {20, nullptr},
    {50, nullptr},
    {20, nullptr},
    {100, nullptr},
    {100, nullptr},
    {500, nullptr},
}};

} // namespace

void Config::setScore(ScoreSource source) {
    engine::KeyValueStore* store = &session_.store();
    // The points and the gem they count for are one change: a kill cannot keep one.
    engine::KeyValueStore::Transaction award(store);
    int score = store->getIntegerForKey(StoreKeys::SCORE, 0);
    const auto index = static_cast<std::size_t>(source);
    if (index < kAwards.size()) {
        const Award& entry = kAwards[index];
        if (entry.gemCounter) {
            store->setIntegerForKey(entry.gemCounter, saturatingAdd(store->getIntegerForKey(entry.gemCounter, 0), 1));
        }
        score = saturatingAdd(score, entry.points);
    }
    // Written even when unchanged, so that the key exists from the first award on.
    store->setIntegerForKey(StoreKeys::SCORE, score);
}

int Config::getCurrentScore() const {
    return session_.store().getIntegerForKey(StoreKeys::SCORE, 0);
}

std::string Config::uiImage(const std::string& file) {
    return std::string("UI/") + currentResource.directory + "/" + file;
}
