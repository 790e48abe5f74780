/*
 * Runs a queue of online steps against PlayFab, one at a time: sign in, publish the nickname, set
 * the contact address, upload and verify the score, and fetch the ranked players.
 * InitializeStatistic must come first because it empties the queue; AddTest then fills it, and
 * TickTestSuite is called repeatedly until it returns true. A step starts a call and returns; the
 * callback closes the step through EndTest, and a later tick retires it. Callbacks carry a shared
 * record of their step and a weak reference to this object, so answers that outlive either are
 * ignored. Withdrawing the public name runs outside the queue.
 */
#include "online/MyPlayFabStatistics.h"

#include "app/GameSession.h"
#include "app/StoreKeys.h"

#include "online/OnlineSharing.h"

#include "core/Language.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/platform/DeviceId.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Settings.h"

#include "playfab/PlayFabClientAPI.h"
#include "playfab/PlayFabHttp.h"
#include "playfab/PlayFabServerAPI.h"
#include "playfab/PlayFabSettings.h"
#include "playfab/SecretKey.h"

#include <fstream>
#include <sstream>

using playfab::PlayFabClientAPI;
namespace ClientModels = playfab::ClientModels;
namespace ServerModels = playfab::ServerModels;

namespace {

std::string setting(const char* key) {
    return engine::Settings::getInstance()->getString(key);
}

// Errors that a different name would not have.
bool nameRefused(const playfab::PlayFabError& error) {
    constexpr int NAME_NOT_AVAILABLE = 1058, PROFANE_DISPLAY_NAME = 1234, INVALID_PARAMS = 1000;
    if (error.ErrorCode == NAME_NOT_AVAILABLE || error.ErrorCode == PROFANE_DISPLAY_NAME) return true;
    if (error.ErrorCode != INVALID_PARAMS) return false;
    // Invalid parameters can concern any field, so this code counts as a refused name only if the
    // details mention the display name.
    for (const auto& [field, messages] : error.ErrorDetails) {
        if (field == "DisplayName") return true;
    }
    return false;
}

} // namespace

MyPlayFabStatistics::MyPlayFabStatistics(GameSession& session) : session_(session) {}

// Finds the owning pointer for a step that is known only by reference, so that a callback can keep
// the record alive after the queue is cleared. A record outside the queue gets a non-owning
// pointer: it does not extend the record's life, and dropLate will not find it.
MyPlayFabStatistics::ContextPtr MyPlayFabStatistics::shared(PfTestContext& context) const {
    for (const auto& step : testContexts) {
        if (step.get() == &context) return step;
    }
    return ContextPtr(ContextPtr(), &context);
}

// An answer counts only while its record is in the present queue and not yet FINISHED. Records are
// compared by address, not by name, so an answer from a previous run cannot close the step of the
// same name in this one. An answer that arrives after its step has timed out is dropped too.
bool MyPlayFabStatistics::dropLate(const ContextPtr& context) const {
    for (const auto& step : testContexts) {
        if (step == context && step->state != PfTestContext::FINISHED) return false;
    }
    engine::log("online: a late answer for \"%s\" of an earlier run is dropped", context->name.c_str());
    return true;
}

// Turns a member function into a service callback. The liveness check must stay first, because
// dropLate already reads members of this object. The captured record is an owning pointer, so it
// remains valid even when the queue has been emptied meanwhile.
template <typename Result>
playfab::ResultCallback<Result> MyPlayFabStatistics::reporting(
    const ContextPtr& context, void (MyPlayFabStatistics::*onResult)(const Result&, PfTestContext&)) {
    return [this, alive = std::weak_ptr<int>(alive_), context, onResult](const Result& result) {
        if (!alive.expired() && !dropLate(context)) (this->*onResult)(result, *context);
    };
}

// Variant for handlers that need no result data. Result does not appear in the handler's signature
// here, so callers have to name it explicitly.
template <typename Result>
playfab::ResultCallback<Result> MyPlayFabStatistics::reporting(const ContextPtr& context,
                                                               void (MyPlayFabStatistics::*onResult)(PfTestContext&)) {
    return [this, alive = std::weak_ptr<int>(alive_), context, onResult](const Result&) {
        if (!alive.expired() && !dropLate(context)) (this->*onResult)(*context);
    };
}

playfab::ErrorCallback MyPlayFabStatistics::sharedError(const ContextPtr& context) {
    return [this, alive = std::weak_ptr<int>(alive_), context](const playfab::PlayFabError& error) {
        if (!alive.expired() && !dropLate(context)) OnSharedError(error, *context);
    };
}

// Built afresh on each call, so a check made inside a callback works from the session's store and
// language at that moment, not from when the request was sent.
OnlineSharing MyPlayFabStatistics::sharing() const {
    return OnlineSharing(session_.store(), session_.language());
}

// On false the step has already been closed as SKIPPED, so the caller only has to return. Steps
// check this for themselves, so switching sharing off during a run skips the ones that have not
// started yet.
bool MyPlayFabStatistics::mayShare(PfTestContext& context) {
    if (sharing().isSharing()) return true;
    EndTest(context, SKIPPED, "Sharing is off");
    return false;
}

// Asks for a name and, if it is refused, calls itself with the next nickname. triesLeft counts
// requests including this one: with 3, the first refusal leads to a call with 2, the second to a
// call with 1, and a third refusal ends the step as FAILED. The same record is passed along, so
// all the attempts belong to one step.
void MyPlayFabStatistics::publishNickname(const ContextPtr& record, const std::string& name, int triesLeft) {
    ClientModels::UpdateUserTitleDisplayNameRequest request;
    request.DisplayName = name;
    PlayFabClientAPI::UpdateUserTitleDisplayName(
        request,
        [this, alive = std::weak_ptr<int>(alive_), record](const ClientModels::UpdateUserTitleDisplayNameResult&) {
            if (alive.expired() || dropLate(record)) return;
            sharing().setPublished(true);
            OnUpdateUserDisplay(*record);
        },
        [this, alive = std::weak_ptr<int>(alive_), record, name, triesLeft](const playfab::PlayFabError& error) {
            if (alive.expired() || dropLate(record)) return;
            // Sharing is checked again because the player may have switched it off while the
            // request was under way; no further name is sent then. Errors unrelated to the name
            // are not retried, since another name would meet them as well.
            if (!nameRefused(error) || triesLeft <= 1 || !sharing().isSharing()) {
                OnSharedError(error, *record);
                return;
            }
            const std::string next = sharing().nextNickname();
            engine::log("online: the nickname \"%s\" is not available; trying \"%s\"", name.c_str(), next.c_str());
            publishNickname(record, next, triesLeft - 1);
        });
}

// Starts a new run and returns false if the title id or e-mail is missing. The queue is emptied in
// either case, so steps must be added after this call.
bool MyPlayFabStatistics::InitializeStatistic() {
    suiteState = SUITE_RUNNING;
    suiteStartTime = processorClock();
    getPlayer = false;
    const bool ready = ClassSetup();
    // Removing the old records is also what makes dropLate reject answers still on their way from
    // the previous run.
    testContexts.clear();
    return ready;
}

// Loads the service settings without touching the queue, which lets withdraw use it as well. The
// title id and e-mail come either from the title file or from the settings, never a mix: once the
// file opens, the settings are not consulted for these two, and a value the file does not supply
// stays as it was.
bool MyPlayFabStatistics::ClassSetup() {
    playfab::PlayFabSettings::baseUrl = setting(engine::Settings::PLAYFAB_BASE_URL);
    playfab::PlayFabSettings::developerSecretKey =
        playfab::SecretKey::load(setting(engine::Settings::PLAYFAB_SECRET_KEY_FILE));

    std::ifstream titleInfo;
    if (!TEST_TITLE_DATA_LOC.empty()) titleInfo.open(TEST_TITLE_DATA_LOC, std::ios::binary);
    if (titleInfo.is_open()) {
        std::ostringstream text;
        text << titleInfo.rdbuf();
        rapidjson::Document document;
        if (engine::parseJson(text.str(), document, TEST_TITLE_DATA_LOC.c_str())) SetTitleInfo(document);
    } else {
        playfab::PlayFabSettings::titleId = setting(engine::Settings::PLAYFAB_TITLE_ID);
        userEmail = setting(engine::Settings::PLAYFAB_TITLE_INFO_EMAIL);
    }
    return !playfab::PlayFabSettings::titleId.empty() && !userEmail.empty();
}

// Each member is optional. One that is absent or not a string leaves the current value in place.
void MyPlayFabStatistics::SetTitleInfo(const rapidjson::Value& titleInfo) {
    if (!titleInfo.IsObject()) return;
    if (const auto titleId = titleInfo.FindMember("titleId");
        titleId != titleInfo.MemberEnd() && titleId->value.IsString()) {
        playfab::PlayFabSettings::titleId = titleId->value.GetString();
    }
    if (const auto email = titleInfo.FindMember("userEmail"); email != titleInfo.MemberEnd() && email->value.IsString()) {
        userEmail = email->value.GetString();
    }
}

// Steps run in the order they are added.
void MyPlayFabStatistics::AddTest(const std::string& name, PfTestContext::StepFunction function) {
    testContexts.push_back(std::make_shared<PfTestContext>(name, std::move(function)));
}

void MyPlayFabStatistics::AddTest(const std::string& name, void (MyPlayFabStatistics::*step)(PfTestContext&)) {
    AddTest(name, [this, step](PfTestContext& context) { (this->*step)(context); });
}

// Does at most one thing per call: start a step or retire one. Nothing moves while a service call
// is pending, and that includes the timeout check. The unfinished count is taken before the
// action, so the tick that retires the last step still returns false. Two steps that are skipped
// at once take four ticks to start and retire, and the fifth returns true. An empty queue returns
// true as soon as no call is pending.
bool MyPlayFabStatistics::TickTestSuite() {
    if (playfab::PlayFabHttp::GetPendingCalls() > 0) return false;

    PfTestContext* candidate = nullptr;
    PfTestContext* firstWaiting = nullptr;
    int unfinished = 0;
    for (const auto& step : testContexts) {
        if (step->state == PfTestContext::RUNNING || step->state == PfTestContext::ANSWERED) candidate = step.get();
        if (step->state == PfTestContext::WAITING && !firstWaiting) firstWaiting = step.get();
        if (step->state != PfTestContext::FINISHED) ++unfinished;
    }
    // A waiting step is chosen only when none is running or answered, which keeps the steps
    // strictly one after another.
    if (!candidate) candidate = firstWaiting;
    if (candidate) {
        // The record stays alive even if its step function replaces the run.
        const ContextPtr keep = shared(*candidate);
        if (candidate->state == PfTestContext::WAITING) StartTest(*candidate);
        else TickTest(*candidate);
    }
    if (unfinished != 0) return false;
    if (suiteState == SUITE_RUNNING) suiteState = SUITE_FINISHED;
    return true;
}

// The state is set before the step function runs because that function may close the step
// immediately, as mayShare does. Setting RUNNING afterwards would overwrite ANSWERED and leave the
// step waiting for its timeout.
void MyPlayFabStatistics::StartTest(PfTestContext& context) {
    context.state = PfTestContext::RUNNING;
    context.startTime = processorClock();
    if (context.stepFunction) context.stepFunction(context);
}

// Retires a step that has its answer or has used up its time. On a timeout EndTest is not
// involved, so outcome and message keep the values they had.
void MyPlayFabStatistics::TickTest(PfTestContext& context) {
    const std::clock_t now = processorClock();
    if (context.state == PfTestContext::ANSWERED || now - context.startTime >= STEP_TIMEOUT) {
        context.endTime = now;
        context.state = PfTestContext::FINISHED;
    }
}

// Records the result but leaves the step ANSWERED; the next TickTest sets the end time and
// FINISHED. Until then a second call would replace the outcome and message.
void MyPlayFabStatistics::EndTest(PfTestContext& context, PlayFabApiTestFinishState outcome,
                                  const std::string& message) {
    // A step closed by its timeout is not reopened by a late answer.
    if (context.state == PfTestContext::FINISHED) return;
    context.message = message;
    context.outcome = outcome;
    context.state = PfTestContext::ANSWERED;
    if (outcome != PASSED) engine::log("online: step \"%s\" ended %d: %s", context.name.c_str(), outcome, message.c_str());
}

void MyPlayFabStatistics::LoginOrRegister(PfTestContext& context) {
    // A sign-in of an earlier run must not stand in for this run's.
    PlayFabClientAPI::ForgetAllCredentials();
    if (!mayShare(context)) return;
    ClientModels::LoginWithCustomIDRequest request;
    request.CustomId = engine::DeviceId::get();
    // The first sign-in from a device creates its account. withdraw signs in with the same device
    // id and so reaches the same account.
    request.CreateAccount = true;
    const ContextPtr record = shared(context);
    PlayFabClientAPI::LoginWithCustomID(request, reporting(record, &MyPlayFabStatistics::OnLoginOrRegister), sharedError(record));
}

void MyPlayFabStatistics::OnLoginOrRegister(const ClientModels::LoginResult& result, PfTestContext& context) {
    playFabId = result.PlayFabId;
    engine::log("online: signed in as %s%s", playFabId.c_str(), result.NewlyCreated ? " (new account)" : "");
    EndTest(context, PASSED, "");
}

void MyPlayFabStatistics::UpdateUserDisplay(PfTestContext& context) {
    if (!mayShare(context)) return;
    // The public name is the device's nickname, never the profile's name; the player's
    // own session sets it, so the game holds no secret for it.
    publishNickname(shared(context), sharing().nickname(), OnlineSharing::NAME_TRIES);
}

void MyPlayFabStatistics::OnUpdateUserDisplay(PfTestContext& context) {
    EndTest(context, PASSED, "");
}

void MyPlayFabStatistics::UpdateEmailContact(PfTestContext& context) {
    if (!mayShare(context)) return;
    ClientModels::AddOrUpdateContactEmailRequest request;
    // This address comes from the game's settings; it is neither userEmail nor anything the player
    // typed.
    request.EmailAddress = setting(engine::Settings::PLAYFAB_CONTACT_EMAIL);
    const ContextPtr record = shared(context);
    PlayFabClientAPI::AddOrUpdateContactEmail(
        request, reporting<ClientModels::AddOrUpdateContactEmailResult>(record, &MyPlayFabStatistics::OnUpdateEmailContact),
        sharedError(record));
}

void MyPlayFabStatistics::OnUpdateEmailContact(PfTestContext& context) {
    EndTest(context, PASSED, "");
}

// One step made of three calls in a row: read the statistics, upload the score, read them again to
// verify. The step stays RUNNING throughout, so all three share one start time. The login check is
// needed because the queue carries on after a failed sign-in.
void MyPlayFabStatistics::PlayerStatisticsApi(PfTestContext& context) {
    if (!mayShare(context)) return;
    if (!PlayFabClientAPI::IsClientLoggedIn()) {
        EndTest(context, SKIPPED, "Earlier tests failed to log in");
        return;
    }
    const ContextPtr record = shared(context);
    PlayFabClientAPI::GetPlayerStatistics({}, reporting(record, &MyPlayFabStatistics::OnPlayerStatisticsApiGet1), sharedError(record));
}

// The first reading only has to succeed; its content is not used. The score sent is kept in
// testMessageInt for the comparison after the second reading.
void MyPlayFabStatistics::OnPlayerStatisticsApiGet1(const ClientModels::GetPlayerStatisticsResult&,
                                                    PfTestContext& context) {
    // The whole score goes up: the leaderboard ranks by it.
    testMessageInt = session_.store().getIntegerForKey(StoreKeys::SCORE, 0);
    ClientModels::UpdatePlayerStatisticsRequest request;
    request.Statistics.push_back({TEST_STAT_NAME, testMessageInt, std::nullopt});
    const ContextPtr record = shared(context);
    PlayFabClientAPI::UpdatePlayerStatistics(
        request, reporting<ClientModels::UpdatePlayerStatisticsResult>(record, &MyPlayFabStatistics::OnPlayerStatisticsApiUpdate),
        sharedError(record));
}

void MyPlayFabStatistics::OnPlayerStatisticsApiUpdate(PfTestContext& context) {
    const ContextPtr record = shared(context);
    PlayFabClientAPI::GetPlayerStatistics({}, reporting(record, &MyPlayFabStatistics::OnPlayerStatisticsApiGet2), sharedError(record));
}

// Passes only if the value read back equals the one sent: after sending 120, a reading of 120
// passes and 90 fails. A list without the statistic fails too.
void MyPlayFabStatistics::OnPlayerStatisticsApiGet2(const ClientModels::GetPlayerStatisticsResult& result,
                                                    PfTestContext& context) {
    for (const auto& statistic : result.Statistics) {
        if (statistic.StatisticName != TEST_STAT_NAME) continue;
        if (statistic.Value != testMessageInt) {
            EndTest(context, FAILED, "User statistic not updated as expected.");
        } else {
            EndTest(context, PASSED, "");
        }
        return;
    }
    EndTest(context, FAILED, "Expected user statistic not found.");
}

// Uses the client interface, so it relies on the player's session and not on the secret key. It
// takes the record of the step that is already running, which OnGetLeaderboard then closes.
void MyPlayFabStatistics::askLeaderboard(const ContextPtr& record) {
    ClientModels::GetLeaderboardRequest request;
    request.StatisticName = TEST_STAT_NAME;
    request.MaxResultsCount = LEADERBOARD_SIZE;
    request.ProfileConstraints = ClientModels::PlayerProfileViewConstraints{true, false, false};
    PlayFabClientAPI::GetLeaderboard(request, reporting(record, &MyPlayFabStatistics::OnGetLeaderboard),
                                     sharedError(record));
}

namespace {

// The service said no to the secret key itself, not to the request.
bool keyRefused(const playfab::PlayFabError& error) {
    return error.HttpCode == 401 || error.HttpCode == 403 || error.ErrorCode == 1074;
}

} // namespace

// Fills _Players from one of two sources. With a secret key it asks for the whole segment; without
// one, or if the service refuses the key, it falls back to the leaderboard within the same step.
// Any other error fails the step and does not switch sources.
void MyPlayFabStatistics::getPlayers(PfTestContext& context) {
    if (!mayShare(context)) return;
    const ContextPtr record = shared(context);
    if (playfab::PlayFabSettings::developerSecretKey.empty()) {
        askLeaderboard(record);
        return;
    }
    ServerModels::GetPlayersInSegmentRequest request;
    request.SegmentId = setting(engine::Settings::PLAYFAB_SEGMENT_ID);
    playfab::PlayFabServerAPI::GetPlayersInSegment(
        request, reporting(record, &MyPlayFabStatistics::OnGetPlayers),
        [this, alive = std::weak_ptr<int>(alive_), record](const playfab::PlayFabError& error) {
            if (alive.expired() || dropLate(record)) return;
            if (!keyRefused(error)) {
                OnSharedError(error, *record);
                return;
            }
            engine::log("online: the service refused the secret key; the client's leaderboard is shown instead");
            askLeaderboard(record);
        });
}

// getPlayer is set only after _Players has been filled. InitializeStatistic resets the flag but
// not the list, so the flag tells whether the list belongs to the present run.
void MyPlayFabStatistics::OnGetPlayers(const ServerModels::GetPlayersInSegmentResult& result,
                                       PfTestContext& context) {
    _Players = result.PlayerProfiles;
    // A segment lists every player's sign-in; the game keeps none of them.
    for (auto& player : _Players) player.LinkedAccounts.clear();
    getPlayer = true;
    EndTest(context, PASSED, "");
}

// Converts leaderboard rows to the profile type that the segment request delivers, so both sources
// fill the same list. The value goes into both the statistics list and the map by name: a row with
// 50 can be read as 50 from either. The order of the rows is kept.
void MyPlayFabStatistics::OnGetLeaderboard(const ClientModels::GetLeaderboardResult& result,
                                           PfTestContext& context) {
    // Rows are appended below, so without this a repeated run would list the players twice.
    _Players.clear();
    for (const auto& entry : result.Leaderboard) {
        ServerModels::PlayerProfile profile;
        profile.PlayerId = entry.PlayFabId;
        profile.DisplayName = entry.DisplayName;
        profile.PlayerStatistics.push_back({"", TEST_STAT_NAME, entry.StatValue, 0});
        profile.Statistics[TEST_STAT_NAME] = entry.StatValue;
        _Players.push_back(std::move(profile));
    }
    getPlayer = true;
    EndTest(context, PASSED, "");
}

// Replaces the public name with an anonymous one: sign in, rename, then clear the published mark.
// done may be empty, and it may be called before this method returns. It receives true when
// nothing is due, the rename succeeded or no account exists, and false on missing settings or a
// service error. If this object is gone when the sign-in is answered, done is not called.
void MyPlayFabStatistics::withdraw(std::function<void(bool)> done) {
    if (!sharing().withdrawalDue()) {
        if (done) done(true);
        return;
    }
    if (!ClassSetup()) {
        engine::log("online: the leaderboard service has no title id or e-mail; the public name stays for now");
        if (done) done(false);
        return;
    }
    // Several callbacks may have to report the end, so they share one copy of done. The parameter
    // itself has been moved from and must not be used below.
    auto finish = std::make_shared<std::function<void(bool)>>(std::move(done));
    // Uses nothing of this object, so it can serve as the rename's error callback without a
    // liveness check.
    auto fail = [finish](const playfab::PlayFabError& error) {
        engine::log("online: the public name could not be withdrawn yet: %s", error.GenerateErrorReport().c_str());
        if (*finish) (*finish)(false);
    };
    // This also drops a session that a run of the queue had opened.
    PlayFabClientAPI::ForgetAllCredentials();
    ClientModels::LoginWithCustomIDRequest login;
    login.CustomId = engine::DeviceId::get();
    login.CreateAccount = false;  // no account, nothing to withdraw
    PlayFabClientAPI::LoginWithCustomID(
        login,
        [this, alive = std::weak_ptr<int>(alive_), finish, fail](const ClientModels::LoginResult& result) {
            if (alive.expired()) return;
            playFabId = result.PlayFabId;
            ClientModels::UpdateUserTitleDisplayNameRequest rename;
            rename.DisplayName = sharing().anonymousName(result.PlayFabId);
            PlayFabClientAPI::UpdateUserTitleDisplayName(
                rename,
                [this, alive, finish](const ClientModels::UpdateUserTitleDisplayNameResult&) {
                    if (alive.expired()) return;
                    // The mark is cleared only once the service has confirmed the new name. After
                    // a failed attempt it stays set, so the withdrawal can be tried again.
                    sharing().setPublished(false);
                    PlayFabClientAPI::ForgetAllCredentials();
                    engine::log("online: the public name is now anonymous");
                    if (*finish) (*finish)(true);
                },
                fail);
        },
        [this, alive = std::weak_ptr<int>(alive_), finish, fail](const playfab::PlayFabError& error) {
            if (alive.expired()) return;
            constexpr int ACCOUNT_NOT_FOUND = 1001;
            if (error.ErrorCode != ACCOUNT_NOT_FOUND) {
                fail(error);
                return;
            }
            // Without an account there is no public name to replace, so this counts as success.
            sharing().setPublished(false);
            if (*finish) (*finish)(true);
        });
}

// Closes only this step. The queue continues with the next one, which has to check for itself
// whatever it needs from earlier steps.
void MyPlayFabStatistics::OnSharedError(const playfab::PlayFabError& error, PfTestContext& context) {
    EndTest(context, FAILED, "Unexpected error: " + error.GenerateErrorReport());
}
