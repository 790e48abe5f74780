#include "SeedPlayers.h"

#include "LeaderboardStore.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace leaderboard {

namespace {

// Taken in turn from the three languages the game speaks.
constexpr std::array PERSIAN{"آرش",  "مریم", "سارا", "نیما", "کیان",  "پریا", "رها",  "امیر",
                             "یاسمن", "هستی", "بردیا", "ترانه", "آوا",  "سینا", "نگار", "پارسا"};
constexpr std::array ARABIC{"ليلى", "عمر", "يوسف", "مريم", "نور", "سلمى", "كريم", "هدى",
                            "زينب", "علي", "فاطمة", "حسن", "رنا", "سامي", "جنى", "ياسر"};
constexpr std::array ENGLISH{"Oliver", "Amelia", "Noah", "Isla", "Leo",   "Ava",    "Jack",  "Mia",
                             "Harry",  "Lily",   "Oscar", "Grace", "Ethan", "Sophie", "Alfie", "Ruby"};

std::string nameFor(int index) {
    const int round = index / 3;
    const int slot = round % static_cast<int>(PERSIAN.size());
    const int repeat = round / static_cast<int>(PERSIAN.size());
    std::string name;
    switch (index % 3) {
    case 0: name = PERSIAN[slot]; break;
    case 1: name = ARABIC[slot]; break;
    default: name = ENGLISH[slot]; break;
    }
    // Display names are unique; later rounds get a number.
    if (repeat > 0) name += " " + std::to_string(repeat + 1);
    return name;
}

} // namespace

void seedPlayers(LeaderboardStore& store, int count) {
    std::mt19937 random(20261230);
    for (int i = 0; i < count; ++i) {
        // Scores a child reaches after a few stories: tens to a few thousand points.
        const std::int64_t score = 10 * static_cast<std::int64_t>(random() % 300 + 1);
        store.addSeedPlayer("seed-" + std::to_string(i + 1), nameFor(i), score);
    }
}

} // namespace leaderboard
