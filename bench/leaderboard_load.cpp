// tamberly-leaderboard under load: 2,000 sign-in + score upload + leaderboard
// sequences from 50 concurrent clients, each on its own kept-alive connection. Prints
// requests per second, the median, 99th-percentile and slowest answers, failed
// requests, and how many stored scores differ from what was uploaded (must be 0).

#include "support/LoopbackService.h"
#include "support/Measure.h"
#include "support/TempDir.h"

#include "engine/base/Json.h"

#include <curl/curl.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// The run is a pool of threads sharing one counter: each thread takes the next sequence number,
// signs in a player named after it, uploads a score computed from it and asks for the leaderboard.
// Because the number fixes both the player and the score, the check at the end needs no record of
// what was sent: it reads the service's database and computes the scores again. That check must
// come after the threads have joined. This count also sizes the check, so the two stay in step.
constexpr int SEQUENCES = 2000;
constexpr int CLIENTS = 50;

// Distinct for every sequence, since 7919 shares no factor with 50000, so a score stored under the
// wrong player shows up. Sequence 7 gives 55433 % 50000 = 5433, so 6433; the range is 1000 to
// 50999.
int expectedScore(int sequence) {
    return 1000 + (sequence * 7919) % 50000;
}

// Used by one thread only. Reusing the handle is what keeps the connection alive between calls,
// and `body` holds the last answer until the next post clears it.
struct Client {
    CURL* handle = curl_easy_init();
    std::string base;
    std::string body;
    curl_slist* headers = nullptr;

    explicit Client(std::string url) : base(std::move(url)) {}
    ~Client() {
        curl_slist_free_all(headers);
        curl_easy_cleanup(handle);
    }

    // One call; true when the envelope says 200. `seconds` is how long the answer took.
    bool post(const std::string& call, const std::string& request, const std::string& ticket, double& seconds) {
        // libcurl keeps only a pointer to the list, so the previous one is freed here, just before
        // its replacement is set, and the last one in the destructor.
        curl_slist_free_all(headers);
        headers = curl_slist_append(nullptr, "Content-Type: application/json; charset=utf-8");
        if (!ticket.empty()) headers = curl_slist_append(headers, ("X-Authorization: " + ticket).c_str());
        body.clear();
        curl_easy_setopt(handle, CURLOPT_URL, (base + call).c_str());
        // libcurl does not copy this text, so `request` has to outlive the perform below; the URL
        // above it is copied and may be a temporary.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.c_str());
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
        // The plus turns the lambda into a plain function pointer, which a variadic call needs in
        // place of a closure object.
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* out) {
            static_cast<std::string*>(out)->append(data, size * count);
            return size * count;
        });
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
        const auto start = std::chrono::steady_clock::now();
        const CURLcode result = curl_easy_perform(handle);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        long status = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        // The match is on exact text, so an answer with a space after the colon counts as failed.
        return result == CURLE_OK && status == 200 && body.find(R"("code":200)") != std::string::npos;
    }
};

// An empty result makes the next post leave out the X-Authorization header.
std::string ticketOf(const std::string& answer) {
    rapidjson::Document document;
    if (!engine::parseJson(answer, document, "login") || !document.IsObject() || !document.HasMember("data")) return "";
    const auto& data = document["data"];
    return data.HasMember("SessionTicket") && data["SessionTicket"].IsString() ? data["SessionTicket"].GetString() : "";
}

// Stored scores that differ from the uploaded ones, and sequences missing altogether.
int wrongScores(const std::string& stateFile) {
    sqlite3* db = nullptr;
    // A database that cannot be opened counts every sequence as wrong; read-only mode also keeps a
    // missing file from being created empty.
    if (sqlite3_open_v2(stateFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return SEQUENCES;
    // -1 lies below every expected score, so a player without a row counts as wrong.
    std::vector<int> stored(SEQUENCES, -1);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT p.custom_id, s.value FROM players p JOIN statistics s ON s.player_id = p.id "
                       "WHERE s.name = 'score'",
                       -1, &statement, nullptr);
    // A failed prepare leaves the statement null: no rows are read and every sequence counts as
    // wrong.
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        const std::string id = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const int sequence = std::atoi(id.c_str() + 5);  // "load-N"
        if (sequence >= 0 && sequence < SEQUENCES) stored[sequence] = sqlite3_column_int(statement, 1);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    int wrong = 0;
    for (int i = 0; i < SEQUENCES; ++i) wrong += stored[i] != expectedScore(i);
    return wrong;
}

} // namespace

int main() {
    // Done before any thread starts, as libcurl's global set-up is not safe to run beside other
    // threads in every build.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const testing_support::TempDir data;
    const std::string folder = data.path().string();
    int status = 0;
    {
        // Declared in an inner block so that the service is destroyed before the data folder it
        // was given and before libcurl's global clean-up.
        testing_support::LoopbackService service("tamberly-leaderboard", {"--data", folder, "--title", "7A3B"});
        if (!service.ready()) {
            std::fprintf(stderr, "bench_leaderboard_load: tamberly-leaderboard did not start\n");
            return 1;
        }
        const std::string base = service.url();

        std::atomic<int> next{0};
        std::atomic<int> failed{0};
        std::mutex timesMutex;
        std::vector<double> times;
        times.reserve(SEQUENCES * 3);

        const double start = bench::wallSeconds();
        std::vector<std::thread> clients;
        for (int c = 0; c < CLIENTS; ++c) {
            clients.emplace_back([&] {
                Client client(base);
                std::vector<double> mine;
                // The atomic increment hands each number to one thread only; a thread stops at its
                // first number past the end.
                for (int i = next++; i < SEQUENCES; i = next++) {
                    double seconds = 0;
                    const std::string id = "load-" + std::to_string(i);
                    if (!client.post("Client/LoginWithCustomID",
                                     R"({"TitleId":"7A3B","CreateAccount":true,"CustomId":")" + id + "\"}", "", seconds)) {
                        ++failed;
                        // Without a ticket the other two calls are skipped, so a failed sign-in
                        // counts as one failed request, adds no times, and its score later shows
                        // as missing.
                        continue;
                    }
                    mine.push_back(seconds);
                    const std::string ticket = ticketOf(client.body);
                    const std::string update = R"({"Statistics":[{"StatisticName":"score","Value":)" +
                                               std::to_string(expectedScore(i)) + "}]}";
                    // Unlike a failed sign-in, a failed call here still has its time recorded.
                    failed += !client.post("Client/UpdatePlayerStatistics", update, ticket, seconds);
                    mine.push_back(seconds);
                    failed += !client.post("Client/GetLeaderboard", R"({"StatisticName":"score","MaxResultsCount":100})",
                                           ticket, seconds);
                    mine.push_back(seconds);
                }
                // Each thread gathers its times privately and takes the lock once, so the clients
                // do not wait on each other while measuring.
                std::lock_guard lock(timesMutex);
                times.insert(times.end(), mine.begin(), mine.end());
            });
        }
        for (auto& client : clients) client.join();
        const double elapsed = bench::wallSeconds() - start;

        std::sort(times.begin(), times.end());
        const auto at = [&](double fraction) {
            // With 6000 times, 0.5 picks index 3000 of the sorted list; the min keeps a fraction
            // of 1 inside it.
            return times.empty() ? 0 : times[std::min(times.size() - 1, static_cast<std::size_t>(fraction * times.size()))];
        };
        // Read over a separate connection while the service object still exists, so only scores
        // already committed to the database are seen.
        const int wrong = wrongScores(folder + "/leaderboard.sqlite");
        // Written out by hand, so it has to change along with SEQUENCES and CLIENTS.
        const std::string name = "2000 sequences, 50 clients";
        bench::row("leaderboard_load", name, "requests per second", static_cast<double>(times.size()) / elapsed, "req/s");
        bench::row("leaderboard_load", name, "median answer", at(0.5) * 1000, "ms");
        bench::row("leaderboard_load", name, "99th percentile answer", at(0.99) * 1000, "ms");
        bench::row("leaderboard_load", name, "slowest answer", times.empty() ? 0 : times.back() * 1000, "ms");
        bench::row("leaderboard_load", name, "failed requests", failed, "requests");
        bench::row("leaderboard_load", name, "wrong or missing scores", wrong, "players");
        // Only failures and wrong scores decide the exit status; slow answers do not.
        status = failed == 0 && wrong == 0 ? 0 : 1;
    }
    curl_global_cleanup();
    return status;
}
