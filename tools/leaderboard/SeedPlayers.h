#pragma once

namespace leaderboard {

class LeaderboardStore;

// Fills the store with `count` plausible players: Persian, Arabic and English names,
// each with a "score". The same count gives the same players and scores every time,
// and seeding a store again adds only the players it lacks.
void seedPlayers(LeaderboardStore& store, int count);

} // namespace leaderboard
