#pragma once

#include "online/PfTestContext.h"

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
// Everything here runs on the main thread; callbacks of a run that has been replaced
// are dropped, so a late answer never reaches the next run's rows.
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

    static MyPlayFabStatistics* getInstance();
    // Forgets every run and the sign-in, as a restart would.
    static void destroyInstance();

    // Starts a new run; true when the title set-up found a title id and an e-mail.
    static bool InitializeStatistic();
    static bool ClassSetup();
    static void SetTitleInfo(const rapidjson::Value& titleInfo);
    // Appends a waiting step to the run.
    static void AddTest(const std::string& name, PfTestContext::StepFunction function);
    // Advances the run by at most one step action; true when nothing is left to do.
    static bool TickTestSuite();
    static void StartTest(PfTestContext& context);
    static void TickTest(PfTestContext& context);
    static void EndTest(PfTestContext& context, PlayFabApiTestFinishState outcome, const std::string& message);

    // The steps.
    static void LoginOrRegister(PfTestContext& context);
    static void UpdateUserDisplay(PfTestContext& context);
    static void UpdateEmailContact(PfTestContext& context);
    static void PlayerStatisticsApi(PfTestContext& context);
    static void getPlayers(PfTestContext& context);

    // Their callbacks.
    static void OnLoginOrRegister(const playfab::ClientModels::LoginResult& result, PfTestContext& context);
    static void OnUpdateUserDisplay(PfTestContext& context);
    static void OnUpdateEmailContact(PfTestContext& context);
    static void OnPlayerStatisticsApiGet1(const playfab::ClientModels::GetPlayerStatisticsResult& result,
                                          PfTestContext& context);
    static void OnPlayerStatisticsApiUpdate(PfTestContext& context);
    static void OnPlayerStatisticsApiGet2(const playfab::ClientModels::GetPlayerStatisticsResult& result,
                                          PfTestContext& context);
    static void OnGetPlayers(const playfab::ServerModels::GetPlayersInSegmentResult& result, PfTestContext& context);
    static void OnGetLeaderboard(const playfab::ClientModels::GetLeaderboardResult& result, PfTestContext& context);
    static void OnSharedError(const playfab::PlayFabError& error, PfTestContext& context);

    // After sharing has stopped: signs in and replaces the public name with the
    // anonymous one, then nothing more. `done` (may be empty) learns whether the service
    // now shows no nickname of this device; a failure is kept and tried again later.
    static void withdraw(std::function<void(bool)> done);

    // The steps of the current run, in order.
    inline static std::vector<std::shared_ptr<PfTestContext>> testContexts;
    inline static int suiteState = SUITE_RUNNING;
    inline static std::clock_t suiteStartTime = 0;
    inline static std::string playFabId;
    inline static std::string userEmail;
    inline static std::int32_t testMessageInt = 0;
    // The players of the last answer, until the ranking takes them.
    inline static std::vector<playfab::ServerModels::PlayerProfile> _Players;
    inline static bool getPlayer = false;
    // The optional title-info file, relative to the working directory.
    inline static std::string TEST_TITLE_DATA_LOC = "testTitleData.json";
    // The processor clock the step runner reads.
    inline static std::function<std::clock_t()> processorClock = [] { return std::clock(); };

private:
    MyPlayFabStatistics() = default;
    static MyPlayFabStatistics* instance_;
};
