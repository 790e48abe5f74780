/*
 * Checks HTTP requests against a local server, from plain answers to stalls, limits and the
 * contact form. A request goes out through the shared client, and its callback runs on the main
 * thread while frames advance; the helper keeps running frames until the answer is there. The
 * answer limit and the stall timeout outlive a single request, so tests that shorten them set them
 * back. An HTTP error status still counts as an answer, while a broken or missing connection does
 * not.
 */
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/ServedFolder.h"

#include "engine/network/HttpClient.h"
#include "engine/network/NetworkWorker.h"

#include <fstream>
#include <optional>
#include <thread>

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

namespace {

class HttpClientTest : public testing_support::EngineTest {
protected:
    std::optional<HttpResponse> sendAndWait(HttpRequest request) {
        // Stays empty when no answer comes in time, so callers check it before reading it.
        std::optional<HttpResponse> answer;
        const auto mainThread = std::this_thread::get_id();
        HttpClient::getInstance()->send(std::move(request), [&answer, mainThread](const HttpResponse& response) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            // Copied, so the answer can be read after the callback has returned.
            answer = response;
        });
        EXPECT_TRUE(runFramesUntil([&] { return answer.has_value(); }));
        return answer;
    }

    static HttpRequest get(const std::string& url, const std::string& tag) {
        HttpRequest request;
        request.url = url;
        request.tag = tag;
        return request;
    }

    testing_support::ServedFolder served;
};

TEST_F(HttpClientTest, AnswersArriveOnTheMainThreadWithTheirStatusAndALogLine) {
    ASSERT_TRUE(served.service().ready());
    served.files().write("info.json", R"({"currentversion": 19})");
    testing_support::LogCapture log;

    struct Case {
        std::string path;
        long status;
        std::string body;
    };
    for (const Case& c : {Case{"info.json", 200, R"({"currentversion": 19})"}, Case{"missing.json", 404, ""}}) {
        const auto answer = sendAndWait(get(served.url() + c.path, "Update"));
        ASSERT_TRUE(answer) << c.path;
        // Holds for the 404 as well: success means the server answered, and the status tells what
        // it said.
        EXPECT_TRUE(answer->succeeded) << c.path;
        EXPECT_EQ(answer->responseCode, c.status) << c.path;
        EXPECT_EQ(answer->tag, "Update");
        // An empty body in a case means the body is not compared, so the wording of the server's
        // 404 page does not matter.
        if (!c.body.empty()) {
            EXPECT_EQ(answer->body, c.body);
        }
    }
    EXPECT_EQ(log.count("HTTP Status Code: 200, tag = Update"), 1);
    EXPECT_EQ(log.count("HTTP Status Code: 404, tag = Update"), 1);
    EXPECT_EQ(engine::network::transfersInFlight(), 0);
}

TEST_F(HttpClientTest, NoServerIsAFailureWithoutStatus) {
    // Read before the stop, so the request goes to the port this server has just given up and
    // finds nobody listening.
    const int port = served.service().port();
    served.service().stop();
    const auto answer = sendAndWait(get("http://127.0.0.1:" + std::to_string(port) + "/info.json", "Update"));
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->succeeded);
    // Status 0 marks that no HTTP answer came; the error text carries the reason.
    EXPECT_EQ(answer->responseCode, 0);
    EXPECT_FALSE(answer->error.empty());
}

TEST_F(HttpClientTest, AStalledAnswerFailsAfterTheStallTime) {
    served.files().write("slow.json", std::string(64 * 1024, 'x'));
    served.setFault("slow.json", "stall");
    engine::network::NetworkWorker::setStallTimeout(1);
    const auto answer = sendAndWait(get(served.url() + "slow.json", "slow"));
    // Put back before the assertions, because a failing ASSERT leaves the test at once and later
    // tests would keep the one-second timeout.
    engine::network::NetworkWorker::setStallTimeout(30);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->succeeded);
    // What arrived before the stall is not handed out as if it were the answer.
    EXPECT_TRUE(answer->body.empty());
}

// Answers a hostile or broken server gives: each fails the request instead of holding
// it open or filling the memory.
TEST_F(HttpClientTest, TooLongTooSlowAndEndlessAnswersFail) {
    served.files().write("big.json", std::string(3 * 1024 * 1024, 'x'));
    // 1 MiB against an answer of 3 MiB. The limit belongs to the shared client and is restored
    // right after the request.
    HttpClient::getInstance()->setAnswerLimit(1024 * 1024);
    const auto tooLong = sendAndWait(get(served.url() + "big.json", "big"));
    HttpClient::getInstance()->setAnswerLimit(HttpClient::DEFAULT_ANSWER_LIMIT);
    ASSERT_TRUE(tooLong);
    EXPECT_FALSE(tooLong->succeeded);
    EXPECT_EQ(tooLong->error, "the answer is longer than 1048576 bytes");
    EXPECT_TRUE(tooLong->body.empty());

    // A byte a second never stalls, but stays under the floor.
    testing_support::ServedFolder drip({"--rate", "1"});
    // At one byte a second the 500 bytes would take over eight minutes, so the request has to fail
    // long before they are all there.
    drip.files().write("info.json", std::string(500, 'x'));
    engine::network::NetworkWorker::setStallTimeout(1);
    const auto dripped = sendAndWait(get(drip.url() + "info.json", "drip"));
    ASSERT_TRUE(dripped);
    EXPECT_FALSE(dripped->succeeded);

    // Fast enough for the floor, but past the request's deadline.
    testing_support::ServedFolder slow({"--rate", "4000"});
    slow.files().write("info.json", std::string(100 * 1000, 'x'));
    auto request = get(slow.url() + "info.json", "slow");
    // 100,000 bytes at 4,000 a second need 25 s, far beyond these 2 s, though data keeps flowing
    // all the time.
    request.deadlineSeconds = 2;
    const auto late = sendAndWait(request);
    engine::network::NetworkWorker::setStallTimeout(30);
    ASSERT_TRUE(late);
    EXPECT_FALSE(late->succeeded);
    EXPECT_TRUE(late->body.empty());
}

TEST_F(HttpClientTest, ContactFormFieldsArriveDecodedAsOneJsonLine) {
    HttpRequest request;
    request.type = HttpRequest::Type::Post;
    request.url = served.url() + "contact";
    // The fields have to be split before they are decoded: %26 and %3D stand for & and = inside
    // the message and must not start a new field. Both %20 and + become a space.
    request.body = "name=Sara&email=s%40x.org&subject=Hi%20there&message=a%26b%3Dc+d";
    request.tag = "POST test1";
    const auto answer = sendAndWait(request);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->responseCode, 200);
    std::ifstream inbox(served.inboxPath());
    std::string line, more;
    ASSERT_TRUE(std::getline(inbox, line));
    EXPECT_EQ(line, R"({"name":"Sara","email":"s@x.org","subject":"Hi there","message":"a&b=c d"})");
    // Exactly one line is written for one form.
    EXPECT_FALSE(std::getline(inbox, more));
}

TEST_F(HttpClientTest, AContactFormThatIsNotTextIsRefusedAndTheInboxStaysJson) {
    HttpRequest request;
    request.type = HttpRequest::Type::Post;
    request.url = served.url() + "contact";
    // The escapes decode to the bytes FF FE, which never occur in UTF-8 and so could not be stored
    // as valid JSON text.
    request.body = "name=a&message=%FF%FE";
    const auto answer = sendAndWait(request);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->responseCode, 400);
    // The inbox cannot be opened, so a refused form has not even created the file.
    EXPECT_FALSE(std::ifstream(served.inboxPath()).good());
}

TEST_F(HttpClientTest, ContactEndpointTakesTheFaultFlags) {
    // A server of its own, since here the fault is given as a start-up flag and not through
    // setFault.
    testing_support::ServedFolder faulty({"--fault", "/contact=500"});
    HttpRequest request;
    request.type = HttpRequest::Type::Post;
    request.url = faulty.url() + "contact";
    request.body = "name=a&email=&subject=s&message=m";
    const auto answer = sendAndWait(request);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->responseCode, 500);
    // A request answered with the fault must not leave an entry behind.
    EXPECT_FALSE(std::ifstream(faulty.inboxPath()).good());
}

TEST_F(HttpClientTest, DestroyingTheClientDropsAnswersNotYetDelivered) {
    served.files().write("info.json", "{}");
    bool called = false;
    HttpClient::getInstance()->send(get(served.url() + "info.json", "Update"), [&](const HttpResponse&) { called = true; });
    // No frame has run since the send, so the callback cannot have been called yet.
    EXPECT_EQ(engine::network::transfersInFlight(), 1);
    // Let the answer reach the main thread's queue, then take the client away.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    HttpClient::destroyInstance();
    // The count must drop with the client, without waiting for further frames.
    EXPECT_EQ(engine::network::transfersInFlight(), 0);
    // Gives a queued answer the frames in which it would have been delivered.
    frames(2);
    EXPECT_FALSE(called);
}

} // namespace
