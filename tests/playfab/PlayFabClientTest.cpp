/*
 * Runs the client, server and admin calls against a leaderboard service on the local machine and
 * checks the results, the error reports and the order of callbacks. A test first calls
 * useService(), which starts a service and points the static PlayFabSettings at it. run() then
 * makes one call, pumps frames until its callback has come and hands back an Outcome, so the tests
 * read as if the calls were synchronous. Sign-in and settings are shared by the whole process, so
 * the fixture clears the credentials and the secret key around each test.
 */
#include "playfab/PlayFabAdminAPI.h"
#include "playfab/PlayFabClientAPI.h"
#include "playfab/PlayFabHttp.h"
#include "playfab/PlayFabServerAPI.h"
#include "playfab/PlayFabSettings.h"

#include "support/EngineTest.h"
#include "support/LoopbackLeaderboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace playfab;
using testing_support::LoopbackLeaderboard;

constexpr const char* KEY = "SECRETSECRETSECRETSECRETSECRETSECRETSECRETSECRET00";

// What one call ended with.
template <typename Result>
struct Outcome {
    // Both stay empty until a callback runs, so a test asserts the one it expects before reading
    // through it.
    std::optional<Result> result;
    std::optional<PlayFabError> error;
    bool done() const { return result || error; }
};

class PlayFabClientTest : public testing_support::EngineTest {
protected:
    // The client's state is static and outlives a test, so it is cleared before as well as after:
    // a sign-in or secret key left by another test would turn the refusals checked here into
    // successes.
    void SetUp() override {
        EngineTest::SetUp();
        PlayFabHttp::Reset();
        PlayFabClientAPI::ForgetAllCredentials();
        PlayFabSettings::developerSecretKey.clear();
    }
    // The service is a member and goes only with the fixture, after this has run, so it is still
    // there while the engine and the client shut down.
    void TearDown() override {
        EngineTest::TearDown();
        PlayFabHttp::Reset();
        PlayFabClientAPI::ForgetAllCredentials();
        PlayFabSettings::developerSecretKey.clear();
    }

    // May be called again within a test: the new service is made before the old one is destroyed,
    // and baseUrl then moves to it. The sign-in is not cleared, so a test signs in again before it
    // makes signed-in calls to the new service.
    void useService(const std::vector<std::string>& arguments = {}) {
        service_ = std::make_unique<LoopbackLeaderboard>(arguments);
        ASSERT_TRUE(service_->ready());
        PlayFabSettings::titleId = LoopbackLeaderboard::TITLE_ID;
        PlayFabSettings::baseUrl = service_->url();
    }

    // Result has to be named by the caller, since it can't be deduced from the generic lambdas the
    // tests pass as Call.
    template <typename Result, typename Call>
    Outcome<Result> run(Call call) {
        // The callbacks share ownership of the outcome, so one that arrives after the wait has
        // given up still writes to live memory.
        auto outcome = std::make_shared<Outcome<Result>>();
        call([outcome](const Result& r) { outcome->result = r; }, [outcome](const PlayFabError& e) { outcome->error = e; });
        // Waiting for the pending count as well as the outcome matters because a call still counts
        // while its callback runs; without it the next call could start with this one not yet
        // finished.
        EXPECT_TRUE(runFramesUntil([&] { return outcome->done() && PlayFabHttp::GetPendingCalls() == 0; }));
        return *outcome;
    }

    // The true asks for an account to be made when the custom id has none, which is why a first
    // sign-in succeeds on an empty service.
    Outcome<ClientModels::LoginResult> login(const std::string& customId) {
        return run<ClientModels::LoginResult>([&](auto onResult, auto onError) {
            PlayFabClientAPI::LoginWithCustomID({"", customId, true}, onResult, onError);
        });
    }

    Outcome<ClientModels::UpdateUserTitleDisplayNameResult> setName(const std::string& name) {
        return run<ClientModels::UpdateUserTitleDisplayNameResult>([&](auto onResult, auto onError) {
            PlayFabClientAPI::UpdateUserTitleDisplayName({name}, onResult, onError);
        });
    }

    std::unique_ptr<LoopbackLeaderboard> service_;
};

TEST_F(PlayFabClientTest, SignInMakesTheAccountOnceAndLaterSignInsFindIt) {
    useService();
    const auto first = login("device-a");
    ASSERT_TRUE(first.result);
    EXPECT_TRUE(first.result->NewlyCreated);
    EXPECT_EQ(first.result->PlayFabId.size(), 16u);
    EXPECT_TRUE(PlayFabClientAPI::IsClientLoggedIn());

    // The same custom id has to lead to the same account under a fresh ticket: the PlayFabId
    // stays, the SessionTicket changes and the service still counts one player.
    const auto second = login("device-a");
    ASSERT_TRUE(second.result);
    EXPECT_FALSE(second.result->NewlyCreated);
    EXPECT_EQ(second.result->PlayFabId, first.result->PlayFabId);
    EXPECT_NE(second.result->SessionTicket, first.result->SessionTicket);
    EXPECT_EQ(service_->playerCount(), 1);
}

TEST_F(PlayFabClientTest, ACallCountsAsPendingUntilItsCallbackHasRun) {
    useService();
    // Starts at -1, a count that can't occur, so a callback that did not run can't pass for one
    // that saw 0 or 1.
    int pendingInCallback = -1;
    PlayFabClientAPI::LoginWithCustomID(
        {"", "device-a", true}, [&](const ClientModels::LoginResult&) { pendingInCallback = PlayFabHttp::GetPendingCalls(); },
        {});
    // Counted as soon as the call returns, before any frame has run.
    EXPECT_EQ(PlayFabHttp::GetPendingCalls(), 1);
    ASSERT_TRUE(runFramesUntil([&] { return PlayFabHttp::GetPendingCalls() == 0; }));
    EXPECT_EQ(pendingInCallback, 1);
}

TEST_F(PlayFabClientTest, CallbacksArriveOnTheMainThreadInTheOrderTheCallsWereMade) {
    useService();
    ASSERT_TRUE(login("device-a").result);
    std::vector<std::string> order;
    const auto mainThread = std::this_thread::get_id();
    bool allOnMain = true;
    auto note = [&](const std::string& what) {
        order.push_back(what);
        allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
    };
    // The three calls are made back to back without waiting. The read can give 1234 only if the
    // service handled the update first, so this checks the order of the requests as well as that
    // of the callbacks.
    PlayFabClientAPI::UpdatePlayerStatistics({{{"score", 1234, std::nullopt}}},
                                             [&](const auto&) { note("update"); }, {});
    PlayFabClientAPI::GetPlayerStatistics({}, [&](const ClientModels::GetPlayerStatisticsResult& r) {
        // An empty list is noted as "read -1", so a read that overtook the update shows up in the
        // comparison instead of indexing an empty vector.
        note("read " + std::to_string(r.Statistics.empty() ? -1 : r.Statistics[0].Value));
    }, {});
    PlayFabClientAPI::AddOrUpdateContactEmail({"grown.up@example.com"}, [&](const auto&) { note("email"); }, {});
    ASSERT_TRUE(runFramesUntil([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<std::string>{"update", "read 1234", "email"}));
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(service_->statistic("device-a", "score"), 1234);
    EXPECT_EQ(service_->contactEmail("device-a"), "grown.up@example.com");
}

TEST_F(PlayFabClientTest, ServiceErrorsReportTheirMessageAndDetails) {
    useService({"--seed", "3"});
    ASSERT_TRUE(login("device-a").result);

    const auto taken = setName("آرش");  // the first seeded player's name
    ASSERT_TRUE(taken.error);
    EXPECT_EQ(taken.error->HttpCode, 400);
    EXPECT_EQ(taken.error->ErrorCode, 1058);
    EXPECT_EQ(taken.error->ErrorName, "NameNotAvailable");
    EXPECT_EQ(taken.error->GenerateErrorReport(), "Name not available");

    // Two characters, one below the minimum of 3. The report puts the field and its message on a
    // line of their own under the general message.
    const auto shortName = setName("ab");
    ASSERT_TRUE(shortName.error);
    EXPECT_EQ(shortName.error->ErrorCode, 1000);
    EXPECT_EQ(shortName.error->GenerateErrorReport(),
              "Invalid input parameters\nDisplayName: String length must be between 3 and 25.");

    // A name outside ASCII has to reach the service unchanged, so it is compared with what the
    // service stored and not with the reply.
    const auto persian = setName("کودک کنجکاو");
    ASSERT_TRUE(persian.result);
    EXPECT_EQ(service_->displayName("device-a"), "کودک کنجکاو");

    const auto email = run<ClientModels::AddOrUpdateContactEmailResult>([&](auto onResult, auto onError) {
        PlayFabClientAPI::AddOrUpdateContactEmail({"not an address"}, onResult, onError);
    });
    ASSERT_TRUE(email.error);
    EXPECT_EQ(email.error->ErrorCode, 1005);
    EXPECT_EQ(email.error->GenerateErrorReport(), "Email address is not valid.\nEmailAddress: Email address is not valid.");
}

TEST_F(PlayFabClientTest, FaultsAndSilenceEndInTheReferenceReports) {
    struct FaultCase {
        std::vector<std::string> arguments;
        std::string report;
    };
    const std::vector<FaultCase> cases{
        {{"--fault", "500"}, "An internal server error occurred."},
        {{"--fault", "not-json"}, "Failed to parse PlayFab response"},
        {{"--fault", "drop"}, "Failed to contact server"},
    };
    // Each fault gets a service of its own, and arguments[1], the fault's name, labels a failure.
    // A failed sign-in leaves nothing behind that the next round needs.
    for (const auto& c : cases) {
        useService(c.arguments);
        const auto outcome = login("device-a");
        ASSERT_TRUE(outcome.error) << c.arguments[1];
        EXPECT_EQ(outcome.error->GenerateErrorReport(), c.report) << c.arguments[1];
    }

    // Nobody listening at all: no status came, so 408.
    useService();
    // baseUrl still names the stopped service, so the request goes to an address where nothing
    // answers.
    service_->stop();
    const auto refused = login("device-a");
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->HttpCode, 408);
    EXPECT_EQ(refused.error->GenerateErrorReport(), "Failed to contact server");
}

TEST_F(PlayFabClientTest, SignedInCallsNeedATicketTheServiceKnows) {
    useService();
    // No ticket is held yet, so the error is 1074, and the player count of 0 shows that the
    // refused call made no account.
    const auto before = setName("Someone");
    ASSERT_TRUE(before.error);
    EXPECT_EQ(before.error->ErrorCode, 1074);
    EXPECT_EQ(service_->playerCount(), 0);

    ASSERT_TRUE(login("device-a").result);
    // Only the address changes; the client keeps the ticket from the first service. The error is
    // therefore 1100, for a ticket that is not known, and not the 1074 of a call without one.
    service_ = std::make_unique<LoopbackLeaderboard>(std::vector<std::string>{});  // a service that never saw it
    PlayFabSettings::baseUrl = service_->url();
    const auto unknown = setName("Someone");
    ASSERT_TRUE(unknown.error);
    EXPECT_EQ(unknown.error->ErrorCode, 1100);
}

TEST_F(PlayFabClientTest, ServerCallsNeedTheSecretKeyAndListTheSegment) {
    // The variable is set only while the service is being started. The client takes its key from
    // developerSecretKey, which is still empty, so the first call below goes out without one.
    setenv("TAMBERLY_PLAYFAB_SECRET_KEY", KEY, 1);
    useService({"--seed", "5"});
    unsetenv("TAMBERLY_PLAYFAB_SECRET_KEY");
    auto segment = [&] {
        return run<ServerModels::GetPlayersInSegmentResult>([&](auto onResult, auto onError) {
            PlayFabServerAPI::GetPlayersInSegment({LoopbackLeaderboard::SEGMENT_ID, {}, "", {}}, onResult, onError);
        });
    };

    const auto withoutKey = segment();
    ASSERT_TRUE(withoutKey.error);
    EXPECT_EQ(withoutKey.error->ErrorCode, 1074);

    // A wrong key is told apart from a missing one: here the HTTP status is 401, while the missing
    // key gave error code 1074.
    PlayFabSettings::developerSecretKey = "WRONG";
    const auto wrongKey = segment();
    ASSERT_TRUE(wrongKey.error);
    EXPECT_EQ(wrongKey.error->HttpCode, 401);

    PlayFabSettings::developerSecretKey = KEY;
    const auto listed = segment();
    ASSERT_TRUE(listed.result);
    ASSERT_EQ(listed.result->PlayerProfiles.size(), 5u);
    EXPECT_EQ(listed.result->ProfilesInSegment, 5);
    EXPECT_TRUE(listed.result->ContinuationToken.empty());
    // 1 << 30 is 1073741824, meant to lie above any seeded score, so the first profile passes and
    // each later one is held against the score before it.
    int previous = 1 << 30;
    for (const auto& profile : listed.result->PlayerProfiles) {
        ASSERT_EQ(profile.LinkedAccounts.size(), 1u);
        EXPECT_EQ(profile.LinkedAccounts[0].Platform, "Custom");
        ASSERT_EQ(profile.PlayerStatistics.size(), 1u);
        EXPECT_EQ(profile.PlayerStatistics[0].Name, "score");
        EXPECT_LE(profile.PlayerStatistics[0].StatisticValue, previous);
        previous = profile.PlayerStatistics[0].StatisticValue;
        // The same score is offered twice, as a list entry and in a map by name; previous already
        // holds the list's value here.
        EXPECT_EQ(profile.Statistics.at("score"), previous);
    }

    // Signed in only after the listing, so the 5 players counted above are the seeded ones alone.
    const auto signedIn = login("device-a");
    ASSERT_TRUE(signedIn.result);
    // The admin call names the player by PlayFabId, while the service's own lookup below goes by
    // custom id; both have to reach the same account.
    auto rename = [&](const std::string& playFabId) {
        return run<AdminModels::UpdateUserTitleDisplayNameResult>([&](auto onResult, auto onError) {
            PlayFabAdminAPI::UpdateUserTitleDisplayName({playFabId, "Admin Named"}, onResult, onError);
        });
    };
    EXPECT_TRUE(rename(signedIn.result->PlayFabId).result);
    EXPECT_EQ(service_->displayName("device-a"), "Admin Named");
    const auto unknown = rename("0000000000000000");
    ASSERT_TRUE(unknown.error);
    EXPECT_EQ(unknown.error->ErrorCode, 1001);
}

TEST_F(PlayFabClientTest, TheLeaderboardIsOrderedByValueWithTheProfileFieldsAskedFor) {
    // The service holds 12 seeded players and the board asks for 10 from position 0, so the result
    // has to be cut to the number asked for. The profile option lets clients see the three kinds
    // of field requested below.
    useService({"--seed", "12", "--client-profile", "DisplayName,LinkedAccounts,Statistics"});
    ASSERT_TRUE(login("device-a").result);
    const auto board = run<ClientModels::GetLeaderboardResult>([&](auto onResult, auto onError) {
        PlayFabClientAPI::GetLeaderboard({"score", 0, 10, ClientModels::PlayerProfileViewConstraints{true, true, true}},
                                         onResult, onError);
    });
    ASSERT_TRUE(board.result);
    ASSERT_EQ(board.result->Leaderboard.size(), 10u);
    for (std::size_t i = 0; i < board.result->Leaderboard.size(); ++i) {
        const auto& entry = board.result->Leaderboard[i];
        // Positions count from 0, so with a start of 0 they match the index.
        EXPECT_EQ(entry.Position, static_cast<int>(i));
        if (i > 0) {
            EXPECT_LE(entry.StatValue, board.result->Leaderboard[i - 1].StatValue);
        }
        ASSERT_TRUE(entry.Profile);
        ASSERT_EQ(entry.Profile->LinkedAccounts.size(), 1u);
        // rfind with position 0 looks only at the start, so this is a prefix test: each entry has
        // to be a seeded player and not device-a, which has no score.
        EXPECT_EQ(entry.Profile->LinkedAccounts[0].PlatformUserId.rfind("seed-", 0), 0u);
        ASSERT_EQ(entry.Profile->Statistics.size(), 1u);
        // The score and the name each come twice, in the entry and in its profile, and the two
        // have to agree.
        EXPECT_EQ(entry.Profile->Statistics[0].Value, entry.StatValue);
        EXPECT_FALSE(entry.DisplayName.empty());
        EXPECT_EQ(entry.Profile->DisplayName, entry.DisplayName);
    }

    // A title that lets clients see only display names refuses to show more.
    useService({"--seed", "3"});
    // The new service doesn't know the earlier ticket; without this sign-in the call would fail
    // for that reason and not reach the check of profile fields.
    ASSERT_TRUE(login("device-a").result);
    const auto refused = run<ClientModels::GetLeaderboardResult>([&](auto onResult, auto onError) {
        PlayFabClientAPI::GetLeaderboard({"score", 0, 10, ClientModels::PlayerProfileViewConstraints{true, true, false}},
                                         onResult, onError);
    });
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->ErrorCode, 1303);
}

} // namespace
