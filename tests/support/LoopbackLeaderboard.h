#pragma once

#include "support/LoopbackService.h"
#include "support/TempDir.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// A real tamberly-leaderboard on loopback with its state in a fresh folder, and a
// look straight into that state to check what arrived.
class LoopbackLeaderboard {
public:
    static constexpr const char* TITLE_ID = "7A3B";
    static constexpr const char* SEGMENT_ID = "00000000000000A1";

    // Title and segment as above; more arguments such as "--seed", "40" or "--fault", "500".
    explicit LoopbackLeaderboard(const std::vector<std::string>& extraArguments = {});

    bool ready() const { return service_->ready(); }
    std::string url() const { return service_->url(); }
    const TempDir& data() const { return data_; }
    void stop() { service_->stop(); }

    // What the service holds for the player with the custom id.
    std::optional<std::int64_t> statistic(const std::string& customId, const std::string& name) const;
    std::optional<std::string> displayName(const std::string& customId) const;
    std::optional<std::string> contactEmail(const std::string& customId) const;
    int playerCount() const;
    // The requests the service has answered so far, one line each ("POST /Client/... 200").
    std::vector<std::string> requests() const { return service_->outputLines(); }

private:
    std::optional<std::string> query(const std::string& sql, const std::string& customId,
                                     const std::string& second = "") const;

    TempDir data_;
    std::unique_ptr<LoopbackService> service_;
};

} // namespace testing_support
