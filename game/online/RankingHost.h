#pragma once

// The layer the ranking opens on (the stage layer). Its polling flag, set, keeps the
// ranking from driving the online client: the ranking's opener clears it and closing
// the ranking sets it, so no tick reaches the client during the closing motion.
class RankingHost {
public:
    bool rankingPollingStopped = false;

protected:
    ~RankingHost() = default;
};
