#include "app/Config.h"

#include "engine/platform/KeyValueStore.h"

#include <array>

namespace {

struct Award {
    int points;
    const char* gemCounter;
};

constexpr std::array<Award, 10> kAwards{{
    {100, "Gold_Gem"},
    {20, "Silver_Gem"},
    {10, "Bronz_Gem"},
    {10, nullptr},
    {20, nullptr},
    {50, nullptr},
    {20, nullptr},
    {100, nullptr},
    {100, nullptr},
    {500, nullptr},
}};

} // namespace

Config* Config::instance_ = nullptr;

Config* Config::getInstance() {
    if (!instance_) instance_ = new Config();
    return instance_;
}

void Config::destroyInstance() {
    delete instance_;
    instance_ = nullptr;
}

void Config::setScore(ScoreSource source) {
    auto* store = engine::KeyValueStore::getInstance();
    int score = store->getIntegerForKey("score", 0);
    const auto index = static_cast<std::size_t>(source);
    if (index < kAwards.size()) {
        const Award& award = kAwards[index];
        if (award.gemCounter) {
            store->setIntegerForKey(award.gemCounter, store->getIntegerForKey(award.gemCounter, 0) + 1);
        }
        score += award.points;
    }
    // Written even when unchanged, so that the key exists from the first award on.
    store->setIntegerForKey("score", score);
}

int Config::getCurrentScore() {
    return engine::KeyValueStore::getInstance()->getIntegerForKey("score", 0);
}

std::string Config::uiImage(const std::string& file) {
    return "UI/" + getInstance()->resourceDir + "/" + file;
}
