#include "support/LoopbackService.h"
#include "support/RunTool.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <curl/curl.h>
#include <sqlite3.h>

#include <map>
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

Answer post(const std::string& url, const std::string& body, const std::vector<std::string>& headers = {}) {
    Answer answer;
    CURL* handle = curl_easy_init();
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

} // namespace
