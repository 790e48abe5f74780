#pragma once

#include "online/PfTestContext.h"

#include "playfab/ApiCall.h"
#include "playfab/ClientModels.h"
#include "playfab/PlayFabError.h"
#include "playfab/ServerModels.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameSession;
class OnlineSharing;

// The game's client of the leaderboard service. Each time the ranking opens, once a
// grown-up has agreed to share (OnlineSharing), it runs five steps one after another:
// sign the device in (making the account on first use), publish the device's nickname
// (never the profile's name), attach the studio's contact address, upload the score,
// and fetch the players with their scores. Without that agreement every step ends at
// once without a request. The ranking drives the run once a frame
// (TickTestSuite) and builds its rows from `_Players` once `getPlayer` is set.
//
// Step runner, one tick:
//   requests in flight                   -> nothing happens
//   a step running or answered (the last) -> it is ticked: answered, or started 3000
//                                           processor-clock units ago -> finished
//   else the first waiting step          -> it is started
//   every step finished                  -> the run is over (suiteState 2)
// Outcomes never change which step runs next: "getPlayers" runs after a failed sign-in.
//
// Part of the game session. Everything here runs on the main thread; callbacks of a
// run that has been replaced, or that come after the session has ended, are dropped,
// so a late answer never reaches the next run's rows.
class MyPlayFabStatistics {
public:
    static constexpr int SUITE_RUNNING = 1;
    static constexpr int SUITE_FINISHED = 2;
    // A step left without an answer this long on the processor clock is closed.
    static constexpr std::clock_t STEP_TIMEOUT = 3000;
    // The statistic the leaderboard ranks by.
    inline static const std::string TEST_STAT_NAME = "score";
    // The fallback leaderboard's length when no secret key is configured.
    static constexpr int LEADERBOARD_SIZE = 100;

    explicit MyPlayFabStatistics(GameSession& session);

    MyPlayFabStatistics(const MyPlayFabStatistics&) = delete;
    MyPlayFabStatistics& operator=(const MyPlayFabStatistics&) = delete;

    // Starts a new run; true when the title set-up found a title id and an e-mail.
    bool InitializeStatistic();
    bool ClassSetup();
    void SetTitleInfo(const rapidjson::Value& titleInfo);
    // Appends a waiting step to the run.
    void AddTest(const std::string& name, PfTestContext::StepFunction function);
    void AddTest(const std::string& name, void (MyPlayFabStatistics::*step)(PfTestContext&));
    // Advances the run by at most one step action; true when nothing is left to do.
    bool TickTestSuite();
    void StartTest(PfTestContext& context);
    void TickTest(PfTestContext& context);
    void EndTest(PfTestContext& context, PlayFabApiTestFinishState outcome, const std::string& message);

    // The steps.
    void LoginOrRegister(PfTestContext& context);
    void UpdateUserDisplay(PfTestContext& context);
    void UpdateEmailContact(PfTestContext& context);
    void PlayerStatisticsApi(PfTestContext& context);
    void getPlayers(PfTestContext& context);

    // Their callbacks.
    void OnLoginOrRegister(const playfab::ClientModels::LoginResult& result, PfTestContext& context);
    void OnUpdateUserDisplay(PfTestContext& context);
    void OnUpdateEmailContact(PfTestContext& context);
    void OnPlayerStatisticsApiGet1(const playfab::ClientModels::GetPlayerStatisticsResult& result,
                                          PfTestContext& context);
    void OnPlayerStatisticsApiUpdate(PfTestContext& context);
    void OnPlayerStatisticsApiGet2(const playfab::ClientModels::GetPlayerStatisticsResult& result,
                                          PfTestContext& context);
    void OnGetPlayers(const playfab::ServerModels::GetPlayersInSegmentResult& result, PfTestContext& context);
    void OnGetLeaderboard(const playfab::ClientModels::GetLeaderboardResult& result, PfTestContext& context);
    void OnSharedError(const playfab::PlayFabError& error, PfTestContext& context);

    // After sharing has stopped: signs in and replaces the public name with the
    // anonymous one, then nothing more. `done` (may be empty) learns whether the service
    // now shows no nickname of this device; a failure is kept and tried again later.
    void withdraw(std::function<void(bool)> done);

    // The steps of the current run, in order.
    std::vector<std::shared_ptr<PfTestContext>> testContexts;
    int suiteState = SUITE_RUNNING;
    std::clock_t suiteStartTime = 0;
    std::string playFabId;
    std::string userEmail;
    std::int32_t testMessageInt = 0;
    // The players of the last answer, until the ranking takes them.
    std::vector<playfab::ServerModels::PlayerProfile> _Players;
    bool getPlayer = false;
    // The optional title-info file, relative to the working directory.
    std::string TEST_TITLE_DATA_LOC = "testTitleData.json";
    // The processor clock the step runner reads.
    std::function<std::clock_t()> processorClock = [] { return std::clock(); };

private:
    using ContextPtr = std::shared_ptr<PfTestContext>;

    // The record as the run holds it, so that callbacks keep it alive. A record that is
    // not part of the run gets a pointer that owns nothing; its callbacks are dropped.
    ContextPtr shared(PfTestContext& context) const;
    // True (and logged) for an answer to a replaced run or to a step already closed.
    bool dropLate(const ContextPtr& context) const;
    // Callbacks that hand an answer on while this client lives and the step is open.
    template <typename Result>
    playfab::ResultCallback<Result> reporting(const ContextPtr& context,
                                              void (MyPlayFabStatistics::*onResult)(const Result&, PfTestContext&));
    template <typename Result>
    playfab::ResultCallback<Result> reporting(const ContextPtr& context,
                                              void (MyPlayFabStatistics::*onResult)(PfTestContext&));
    playfab::ErrorCallback sharedError(const ContextPtr& context);
    // The client's own leaderboard of the score: names and scores of the top players,
    // and nobody's linked accounts (a client never sees another player's sign-in).
    void askLeaderboard(const ContextPtr& record);
    OnlineSharing sharing() const;
    // Each step asks again, so that no step of a run started before sharing stopped
    // sends anything after it.
    bool mayShare(PfTestContext& context);
    // Publishes the nickname; a refused one moves to the next suggestion, a few times.
    void publishNickname(const ContextPtr& record, const std::string& name, int triesLeft);

    GameSession& session_;
    // Answers check it before they touch the client: it goes with the session.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
