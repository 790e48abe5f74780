#include "support/LoopbackService.h"
#include "support/RunTool.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <curl/curl.h>
#include <sqlite3.h>

#include "engine/base/Json.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>
#include <string>
#include <vector>

namespace {

using testing_support::runTool;

// Display name and score of every player in a state folder.
std::map<std::string, long long> playersIn(const testing_support::TempDir& data) {
    std::map<std::string, long long> players;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((data.str() + "leaderboard.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT p.display_name, s.value FROM players p JOIN statistics s ON s.player_id = p.id "
                           "AND s.name = 'score'",
                           -1, &statement, nullptr);
        while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            players[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] = sqlite3_column_int64(statement, 1);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return players;
}

struct Answer {
    long status = 0;
    std::string body;
    std::string headers;
};

// A POST, or with `method` another request with that body.
Answer post(const std::string& url, const std::string& body, const std::vector<std::string>& headers = {},
            const char* method = nullptr) {
    Answer answer;
    CURL* handle = curl_easy_init();
    if (method) curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, method);
    curl_slist* list = nullptr;
    for (const auto& header : headers) list = curl_slist_append(list, header.c_str());
    auto append = +[](char* data, size_t size, size_t count, void* out) {
        static_cast<std::string*>(out)->append(data, size * count);
        return size * count;
    };
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &answer.body);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, append);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &answer.headers);
    curl_easy_perform(handle);
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &answer.status);
    curl_slist_free_all(list);
    curl_easy_cleanup(handle);
    return answer;
}

TEST(LeaderboardTest, HelpAndBadCommandLines) {
    const auto [helpStatus, help] = runTool("tamberly-leaderboard", "--help");
    EXPECT_EQ(helpStatus, 0);
    EXPECT_NE(help.find("usage: tamberly-leaderboard"), std::string::npos);
    for (const std::string bad : {"--port x", "--port 70000", "--seed -1", "--seed many", "--fault melt",
                                  "--fault Client/LoginWithCustomID=melt", "--slow-seconds soon", "--bogus 1", "--port"}) {
        const auto [status, output] = runTool("tamberly-leaderboard", bad);
        EXPECT_EQ(status, 2) << bad;
        EXPECT_NE(output.find("tamberly-leaderboard: "), std::string::npos) << bad;
    }
}

TEST(LeaderboardTest, SeededPlayersAreTheSameEachTimeAndKeptAcrossRestarts) {
    testing_support::TempDir data;
    testing_support::TempDir other;
    {
        testing_support::LoopbackService service("tamberly-leaderboard", {"--data", data.str(), "--seed", "40"});
        ASSERT_TRUE(service.ready());
    }
    const auto first = playersIn(data);
    ASSERT_EQ(first.size(), 40u);
    int persian = 0, arabic = 0, english = 0;
    for (const auto& [name, score] : first) {
        EXPECT_GE(name.size(), 3u);
        EXPECT_GT(score, 0);
        // Latin letters, then the letters only Persian writes (its own yeh, peh, gaf).
        if (static_cast<unsigned char>(name[0]) < 0x80) {
            ++english;
        } else if (name.find("ی") != std::string::npos || name.find("پ") != std::string::npos ||
                   name.find("گ") != std::string::npos) {
            ++persian;
        } else {
            ++arabic;
        }
    }
    EXPECT_GT(persian, 5);
    EXPECT_GT(arabic, 5);
    EXPECT_GT(english, 5);

    {
        testing_support::LoopbackService again("tamberly-leaderboard", {"--data", data.str(), "--seed", "40"});
        ASSERT_TRUE(again.ready());
        testing_support::LoopbackService elsewhere("tamberly-leaderboard", {"--data", other.str(), "--seed", "40"});
        ASSERT_TRUE(elsewhere.ready());
    }
    EXPECT_EQ(playersIn(data), first) << "seeding again adds nobody";
    EXPECT_EQ(playersIn(other), first) << "the same seed gives the same players";
}

TEST(LeaderboardTest, AnswersInTheServiceEnvelopeWithARequestId) {
    testing_support::TempDir data;
    testing_support::LoopbackService service("tamberly-leaderboard", {"--data", data.str(), "--title", "7A3B"});
    ASSERT_TRUE(service.ready());
    struct EnvelopeCase {
        std::string call;
        std::string body;
        std::vector<std::string> headers;
        long status;
        std::string contains;
    };
    const std::vector<EnvelopeCase> cases{
        {"Client/LoginWithCustomID", R"({"TitleId":"7A3B","CustomId":"kid","CreateAccount":true})", {}, 200,
         R"("code":200,"status":"OK","data":{"PlayFabId":")"},
        {"Client/LoginWithCustomID", R"({"TitleId":"7A3B","CustomId":"nobody","CreateAccount":false})", {}, 400,
         R"("error":"AccountNotFound","errorCode":1001)"},
        {"Client/LoginWithCustomID", R"({"TitleId":"FFFF","CustomId":"kid","CreateAccount":true})", {}, 400,
         R"("errorCode":1000)"},
        {"Client/LoginWithCustomID", "not json", {}, 400, R"("error":"InvalidParams")"},
        {"Client/GetPlayerStatistics", "{}", {}, 401, R"("errorCode":1074)"},
        {"Client/GetPlayerStatistics", "{}", {"X-Authorization: made-up"}, 401, R"("errorCode":1100)"},
        {"Server/GetPlayersInSegment", R"({"SegmentId":"0000000000000001"})", {}, 401, R"("errorCode":1074)"},
        {"Client/DeleteEverything", "{}", {}, 404, R"("code":404)"},
    };
    for (const auto& c : cases) {
        const Answer answer = post(service.url() + c.call, c.body, c.headers);
        EXPECT_EQ(answer.status, c.status) << c.call << " " << c.body;
        EXPECT_NE(answer.body.find(c.contains), std::string::npos) << answer.body;
        EXPECT_NE(answer.headers.find("X-RequestId: "), std::string::npos) << c.call;
    }
}

// The game's page calls from its own origin, which the browser checks with a preflight
// first: any origin may make a call with the headers the client sends, and read the
// request id; no page may send the secret key.
TEST(LeaderboardTest, BrowsersMayCallFromAnyPageButNotWithTheSecretKey) {
    testing_support::TempDir data;
    testing_support::LoopbackService service("tamberly-leaderboard",
                                             {"--data", data.str(), "--fault", "Client/GetLeaderboard=500"});
    ASSERT_TRUE(service.ready());
    const std::vector<std::string> browser{"Origin: http://127.0.0.1:8080"};
    for (const std::string call : {"Client/GetLeaderboard", "Client/LoginWithCustomID", "Server/GetPlayersInSegment"}) {
        std::vector<std::string> headers = browser;
        headers.push_back("Access-Control-Request-Method: POST");
        headers.push_back("Access-Control-Request-Headers: content-type,x-authorization,x-playfabsdk");
        const Answer preflight = post(service.url() + call, "", headers, "OPTIONS");
        EXPECT_EQ(preflight.status, 204) << call;
        EXPECT_NE(preflight.headers.find("Access-Control-Allow-Origin: *\r\n"), std::string::npos) << preflight.headers;
        EXPECT_NE(preflight.headers.find("Access-Control-Allow-Methods: POST\r\n"), std::string::npos) << preflight.headers;
        EXPECT_NE(preflight.headers.find("Access-Control-Allow-Headers: Content-Type, X-Authorization, X-EntityToken, "
                                         "X-PlayFabSDK, X-ReportErrorAsSuccess\r\n"),
                  std::string::npos)
            << preflight.headers;
        EXPECT_EQ(preflight.headers.find("X-SecretKey"), std::string::npos) << preflight.headers;
    }
    // The calls' own answers, successes, refusals and faults alike.
    const std::vector<std::pair<std::string, long>> calls{
        {"Client/LoginWithCustomID", 200}, {"Client/GetPlayerStatistics", 401}, {"Client/GetLeaderboard", 500}};
    for (const auto& [call, status] : calls) {
        const Answer answer = post(service.url() + call, R"({"TitleId":"7A3B","CustomId":"kid","CreateAccount":true})", browser);
        EXPECT_EQ(answer.status, status) << call;
        EXPECT_NE(answer.headers.find("Access-Control-Allow-Origin: *\r\n"), std::string::npos) << call;
        EXPECT_NE(answer.headers.find("Access-Control-Expose-Headers: X-RequestId\r\n"), std::string::npos) << call;
    }
}

// Signs in a player with a custom id and a score; its session ticket.
std::string playerWithScore(const std::string& base, const std::string& customId, int score) {
    const Answer login = post(base + "Client/LoginWithCustomID",
                              R"({"TitleId":"7A3B","CreateAccount":true,"CustomId":")" + customId + "\"}");
    const auto at = login.body.find(R"("SessionTicket":")");
    if (at == std::string::npos) return "";
    const auto start = at + 17;
    const std::string ticket = login.body.substr(start, login.body.find('"', start) - start);
    post(base + "Client/UpdatePlayerStatistics",
         R"({"Statistics":[{"StatisticName":"score","Value":)" + std::to_string(score) + "}]}",
         {"X-Authorization: " + ticket});
    return ticket;
}

// What other players' profiles show a client, by the title's client profile options and
// the constraints asked for: nothing beyond what the title allows, and a constraint it
// does not allow refuses the call instead of being dropped without a word.
TEST(LeaderboardTest, ProfileConstraintsShowOnlyWhatTheTitleLetsClientsSee) {
    struct ConstraintCase {
        const char* what;
        std::vector<std::string> title;  // --client-profile, when given
        std::string constraints;         // the request's ProfileConstraints, or none
        long status;
        bool displayName, linkedAccounts, statistics;
    };
    const std::vector<ConstraintCase> cases{
        {"no constraints: ids only", {}, "", 200, false, false, false},
        {"display name, allowed on a new title", {}, R"({"ShowDisplayName":true})", 200, true, false, false},
        {"linked accounts on a new title: refused", {}, R"({"ShowDisplayName":true,"ShowLinkedAccounts":true})", 400,
         false, false, false},
        {"statistics on a new title: refused", {}, R"({"ShowStatistics":true})", 400, false, false, false},
        {"a field the service never shows: refused", {}, R"({"ShowLocations":true})", 400, false, false, false},
        {"false flags ask for nothing", {}, R"({"ShowLinkedAccounts":false,"ShowDisplayName":false})", 200, false,
         false, false},
        {"the title allows accounts and statistics", {"--client-profile", "DisplayName,LinkedAccounts,Statistics"},
         R"({"ShowDisplayName":true,"ShowLinkedAccounts":true,"ShowStatistics":true})", 200, true, true, true},
        {"allowed but not asked", {"--client-profile", "LinkedAccounts"}, "{}", 200, false, false, false},
        {"the title allows nothing", {"--client-profile", ""}, R"({"ShowDisplayName":true})", 400, false, false,
         false},
    };
    for (const auto& c : cases) {
        testing_support::TempDir data;
        std::vector<std::string> arguments{"--data", data.str(), "--title", "7A3B"};
        arguments.insert(arguments.end(), c.title.begin(), c.title.end());
        testing_support::LoopbackService service("tamberly-leaderboard", arguments);
        ASSERT_TRUE(service.ready()) << c.what;
        const std::string first = playerWithScore(service.url(), "first-device-id", 70);
        post(service.url() + "Client/UpdateUserTitleDisplayName", R"({"DisplayName":"Blue Fox 12"})",
             {"X-Authorization: " + first});
        const std::string second = playerWithScore(service.url(), "second-device-id", 40);
        ASSERT_FALSE(second.empty()) << c.what;

        std::string request = R"({"StatisticName":"score","MaxResultsCount":10)";
        if (!c.constraints.empty()) request += R"(,"ProfileConstraints":)" + c.constraints;
        request += "}";
        const Answer answer = post(service.url() + "Client/GetLeaderboard", request, {"X-Authorization: " + second});
        EXPECT_EQ(answer.status, c.status) << c.what << ": " << answer.body;
        if (c.status != 200) {
            EXPECT_NE(answer.body.find(R"("error":"RequestViewConstraintParamsNotAllowed","errorCode":1303)"),
                      std::string::npos)
                << c.what << ": " << answer.body;
            continue;
        }
        rapidjson::Document document;
        ASSERT_TRUE(engine::parseJson(answer.body, document, "answer")) << c.what;
        const auto& board = document["data"]["Leaderboard"];
        ASSERT_EQ(board.Size(), 2u) << c.what;
        const auto& top = board[0];
        EXPECT_STREQ(top["DisplayName"].GetString(), "Blue Fox 12") << c.what << ": the entry names the player";
        const auto& profile = top["Profile"];
        EXPECT_TRUE(profile.HasMember("PlayerId")) << c.what;
        EXPECT_EQ(profile.HasMember("DisplayName"), c.displayName) << c.what;
        EXPECT_EQ(profile.HasMember("LinkedAccounts"), c.linkedAccounts) << c.what;
        EXPECT_EQ(profile.HasMember("Statistics"), c.statistics) << c.what;
        EXPECT_EQ(answer.body.find("first-device-id") != std::string::npos, c.linkedAccounts)
            << c.what << ": another player's sign-in";
    }
}

TEST(LeaderboardTest, TextThatIsNotUtf8IsRefusedAsInvalidParameters) {
    testing_support::TempDir data;
    testing_support::LoopbackService service("tamberly-leaderboard", {"--data", data.str(), "--title", "7A3B"});
    ASSERT_TRUE(service.ready());
    const std::string ticket = playerWithScore(service.url(), "device-a", 10);
    ASSERT_FALSE(ticket.empty());
    struct TextCase {
        const char* what;
        std::string name;  // the JSON text of a DisplayName
        bool taken;
    };
    const std::vector<TextCase> cases{
        {"Persian", "\"\xd8\xb1\xd9\x88\xd8\xa8\xd8\xa7\xd9\x87 \xd8\xa2\xd8\xa8\xdb\x8c\"", true},
        {"a stray continuation byte", "\"Fox \x80 12\"", false},
        {"a cut sequence at the end", "\"Fox 12 \xd8\"", false},
        {"an overlong slash", "\"Fox \xc0\xaf 12\"", false},
        {"an encoded surrogate", "\"Fox \xed\xa0\x80 12\"", false},
        {"past U+10FFFF", "\"Fox \xf4\x90\x80\x80 12\"", false},
        {"a lone escaped surrogate", R"("Fox \udc00 12")", false},
        {"an escaped NUL", R"("Fox \u0000 12")", false},
        {"an escaped pair", R"("Fox \ud83e\udd8a 12")", true},
    };
    for (const auto& c : cases) {
        const Answer answer = post(service.url() + "Client/UpdateUserTitleDisplayName",
                                   R"({"DisplayName":)" + c.name + "}", {"X-Authorization: " + ticket});
        EXPECT_EQ(answer.status, c.taken ? 200 : 400) << c.what << ": " << answer.body;
        if (!c.taken) {
            EXPECT_NE(answer.body.find(R"("error":"InvalidParams","errorCode":1000)"), std::string::npos) << c.what;
            EXPECT_NE(answer.body.find(R"("DisplayName":[)"), std::string::npos) << c.what << ": names the field";
        }
        // Whatever was sent, every answer of the service stays valid JSON.
        const Answer board = post(service.url() + "Client/GetLeaderboard",
                                  R"({"StatisticName":"score","ProfileConstraints":{"ShowDisplayName":true}})",
                                  {"X-Authorization: " + ticket});
        rapidjson::Document document;
        document.Parse<rapidjson::kParseValidateEncodingFlag>(board.body.c_str());
        EXPECT_FALSE(document.HasParseError()) << c.what;
    }
    // A bad key or a bad value deeper in the body is refused the same way.
    const Answer deep = post(service.url() + "Client/UpdatePlayerStatistics",
                             "{\"Statistics\":[{\"StatisticName\":\"sc\xffore\",\"Value\":1}]}",
                             {"X-Authorization: " + ticket});
    EXPECT_EQ(deep.status, 400);
    EXPECT_NE(deep.body.find(R"("Statistics":[)"), std::string::npos) << deep.body;
}

TEST(LeaderboardTest, LogsEachRequestWithoutItsBodyOrCredentials) {
    testing_support::TempDir data;
    testing_support::LoopbackService service("tamberly-leaderboard", {"--data", data.str(), "--title", "7A3B"});
    ASSERT_TRUE(service.ready());
    const std::string ticket = playerWithScore(service.url(), "device-a", 10);
    post(service.url() + "Client/GetPlayerStatistics", "{}", {"X-Authorization: made-up"});
    std::vector<std::string> expected{"POST /Client/LoginWithCustomID 200", "POST /Client/UpdatePlayerStatistics 200",
                                      "POST /Client/GetPlayerStatistics 401"};
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> lines;
    // A line is written once its answer has gone out, so two calls in a row may be
    // logged either way round, and a moment later.
    for (int tries = 0; tries < 250 && lines != expected; ++tries) {
        lines = service.outputLines();
        std::sort(lines.begin(), lines.end());
        if (lines != expected) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(lines, expected);
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("device-a"), std::string::npos) << line;
        EXPECT_EQ(line.find(ticket), std::string::npos) << line;
    }
}

// Calls that arrive together are served together and still answer as one at a time
// would: one account for one device however many sign-ins race, one owner for a name.
TEST(LeaderboardTest, CallsServedSideBySideAnswerAsOneAtATime) {
    testing_support::TempDir data;
    testing_support::LoopbackService service("tamberly-leaderboard", {"--data", data.str(), "--title", "7A3B"});
    ASSERT_TRUE(service.ready());
    constexpr int RACERS = 16;
    std::vector<std::string> playerIds(RACERS), tickets(RACERS);
    std::vector<long> nameStatus(RACERS);
    {
        std::vector<std::thread> racers;
        for (int i = 0; i < RACERS; ++i) {
            racers.emplace_back([&, i] {
                const Answer login = post(service.url() + "Client/LoginWithCustomID",
                                          R"({"TitleId":"7A3B","CreateAccount":true,"CustomId":"same-device"})");
                rapidjson::Document document;
                if (!engine::parseJson(login.body, document, "login") || !document.HasMember("data")) return;
                playerIds[i] = document["data"]["PlayFabId"].GetString();
                tickets[i] = document["data"]["SessionTicket"].GetString();
            });
        }
        for (auto& racer : racers) racer.join();
    }
    for (const auto& id : playerIds) EXPECT_EQ(id, playerIds[0]) << "one account for one device";
    EXPECT_FALSE(playerIds[0].empty());

    // Different devices claim one name at once: exactly one gets it.
    std::vector<std::string> others(RACERS);
    for (int i = 0; i < RACERS; ++i) others[i] = playerWithScore(service.url(), "device-" + std::to_string(i), i);
    {
        std::vector<std::thread> racers;
        for (int i = 0; i < RACERS; ++i) {
            racers.emplace_back([&, i] {
                nameStatus[i] = post(service.url() + "Client/UpdateUserTitleDisplayName", R"({"DisplayName":"Red Owl 321"})",
                                     {"X-Authorization: " + others[i]})
                                    .status;
            });
        }
        for (auto& racer : racers) racer.join();
    }
    EXPECT_EQ(std::count(nameStatus.begin(), nameStatus.end(), 200L), 1);
    EXPECT_EQ(std::count(nameStatus.begin(), nameStatus.end(), 400L), RACERS - 1);
}

} // namespace
