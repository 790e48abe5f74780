// tamberly-serve run as developers and tests run it: on a folder of files, over real
// HTTP on loopback.
#include "support/LoopbackService.h"
#include "support/RunTool.h"
#include "support/ServedFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The HTTP status and curl's own result are kept apart because a transfer can break after a good
// status line. contentRange stays empty when the server sends no such header.
struct Answer {
    long status = 0;
    CURLcode result = CURLE_OK;
    std::string body;
    std::string contentRange;
};

// curl may deliver a body in several pieces, so each is appended. Returning anything but the full
// count makes curl abort the transfer.
size_t keep(char* data, size_t size, size_t count, void* into) {
    static_cast<std::string*>(into)->append(data, size * count);
    return size * count;
}

// curl calls this once for each header line, with the line end included and no terminating zero.
// The value starts at index 15, after the name, colon and space. For "Content-Range: bytes 4-9/10"
// the last character is at 26, so 26 - 14 = 12 characters are kept.
size_t header(char* data, size_t size, size_t count, void* into) {
    const std::string line(data, size * count);
    if (line.rfind("Content-Range:", 0) == 0 || line.rfind("content-range:", 0) == 0)
        *static_cast<std::string*>(into) = line.substr(15, line.find_last_not_of("\r\n") - 14);
    return size * count;
}

Answer get(const std::string& url, const std::string& range = "") {
    Answer answer;
    CURL* handle = curl_easy_init();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // Without this curl resolves "../" itself before sending, and the requests that try to leave
    // the folder would never reach the server in that form.
    curl_easy_setopt(handle, CURLOPT_PATH_AS_IS, 1L);
    // curl puts "bytes=" in front, so "4-" is sent as "Range: bytes=4-".
    if (!range.empty()) curl_easy_setopt(handle, CURLOPT_RANGE, range.c_str());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, keep);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &answer.body);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, header);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &answer.contentRange);
    answer.result = curl_easy_perform(handle);
    // The status must be read before the handle is cleaned up. It stays 0 if no response arrived.
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &answer.status);
    curl_easy_cleanup(handle);
    return answer;
}

// The exit status and what the tool printed, for a run that ends by itself.
std::pair<int, std::string> run(const std::string& arguments) {
    return testing_support::runTool("tamberly-serve", arguments);
}

TEST(ServeTest, HelpAndBadCommandLines) {
    const auto [helpStatus, help] = run("--help");
    EXPECT_EQ(helpStatus, 0);
    EXPECT_NE(help.find("usage: tamberly-serve DIR"), std::string::npos);

    testing_support::TempDir folder;
    // Each of these must make the tool exit. A command line wrongly accepted would start a server,
    // and the run would not end by itself. 70000 lies above 65535, the highest port.
    for (const std::string& bad : std::vector<std::string>{"", "/no/such/folder", folder.str() + " --port x", folder.str() + " --port 70000",
                                  folder.str() + " --fault a.zip=melt", folder.str() + " --fault a.zip",
                                  folder.str() + " --rate 0", folder.str() + " --rate fast", folder.str() + " --bogus", folder.str() + " " + folder.str()}) {
        const auto [status, output] = run(bad);
        EXPECT_EQ(status, 2) << bad;
        EXPECT_NE(output.find("tamberly-serve: "), std::string::npos) << bad;
    }
}

TEST(ServeTest, ServesFilesWholeAndByRangeAndNothingOutsideItsFolder) {
    testing_support::ServedFolder served;
    ASSERT_TRUE(served.service().ready());
    served.files().write("story2.zip", "0123456789");
    served.files().write("sub/info.json", "{}");

    const Answer whole = get(served.url() + "story2.zip");
    EXPECT_EQ(whole.status, 200);
    EXPECT_EQ(whole.body, "0123456789");

    // From offset 4 to the end of ten bytes: six bytes, 4 to 9 inclusive, with the full length
    // after the slash.
    const Answer tail = get(served.url() + "story2.zip", "4-");
    EXPECT_EQ(tail.status, 206);
    EXPECT_EQ(tail.body, "456789");
    EXPECT_EQ(tail.contentRange, "bytes 4-9/10");

    EXPECT_EQ(get(served.url() + "sub/info.json").body, "{}");
    EXPECT_EQ(get(served.url() + "missing.zip").status, 404);
    // This path leaves the folder and comes back by its name, so it leads to a file that does
    // exist. The 404 therefore comes from the way the path is written, not from a missing file.
    EXPECT_EQ(get(served.url() + "../" + served.files().path().filename().string() + "/story2.zip").status, 404);
    EXPECT_EQ(get(served.url() + "sub/../../etc/passwd").status, 404);

    const std::vector<std::string> requests = served.requests();
    // Stops the test before the two lookups below if the log is shorter than they need. The
    // requests were made one after another, so their order is fixed.
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0], "GET /story2.zip");
    EXPECT_EQ(requests[1], "GET /story2.zip Range: bytes=4-");
}

TEST(ServeTest, FaultsFromTheCommandLineAndWhileServing) {
    // One name is given with a leading slash and one without; both forms must match the requested
    // path.
    testing_support::ServedFolder served({"--fault", "a.zip=404", "--fault", "/b.zip=truncate"});
    ASSERT_TRUE(served.service().ready());
    const std::string body(100000, 'x');
    served.files().write("a.zip", body);
    served.files().write("b.zip", body);
    served.files().write("c.zip", body);

    EXPECT_EQ(get(served.url() + "a.zip").status, 404);
    const Answer truncated = get(served.url() + "b.zip");
    // curl reports a partial file when fewer bytes arrive than the Content-Length announced, here
    // 50000 of 100000.
    EXPECT_EQ(truncated.result, CURLE_PARTIAL_FILE);
    EXPECT_EQ(truncated.body.size(), body.size() / 2);

    served.setFault("c.zip", "reset");
    const Answer reset = get(served.url() + "c.zip");
    EXPECT_NE(reset.result, CURLE_OK);
    EXPECT_LT(reset.body.size(), body.size());

    served.setFault("c.zip", "wrong-length");
    const Answer shortened = get(served.url() + "c.zip");
    // The same half of the body as with truncate, but the transfer counts as complete for curl. A
    // client can notice this fault only by comparing the size or digest with what it expected.
    EXPECT_EQ(shortened.result, CURLE_OK);
    EXPECT_EQ(shortened.body.size(), body.size() / 2);

    served.setFault("c.zip", "500");
    EXPECT_EQ(get(served.url() + "c.zip").status, 500);
    // An empty fault restores normal serving.
    served.setFault("c.zip", "");
    EXPECT_EQ(get(served.url() + "c.zip").body, body);
}

// A connection that has sent the start of a request and then nothing more.
int halfSentConnection(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
    // The text breaks off inside a header name and lacks the blank line that ends a request, so
    // the server has to keep waiting for more. The send below leaves out the terminating zero.
    const char start[] = "GET /a.zip HTTP/1.1\r\nHo";
    if (send(fd, start, sizeof start - 1, 0) != static_cast<ssize_t>(sizeof start - 1)) return -1;
    return fd;
}

// On an open connection with nothing to read, a receive that does not wait fails with EAGAIN or
// EWOULDBLOCK. A connection closed by the server gives 0 and one that was answered gives 1, and
// both count as no longer open.
bool stillOpen(int fd) {
    char byte;
    return recv(fd, &byte, 1, MSG_DONTWAIT) < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

TEST(ServeTest, OtherClientsAreAnsweredWhileIdleConnectionsAreHeld) {
    testing_support::ServedFolder served;
    ASSERT_TRUE(served.service().ready());
    served.files().write("a.zip", "0123456789");
    const std::string url = served.url();
    // The last colon in the address stands before the port, and stoi stops at the slash that
    // follows the digits.
    const int port = std::stoi(url.substr(url.rfind(':') + 1));

    std::vector<int> idle;
    // All 64 connections must be in place before the timed request, or it would not compete with
    // them.
    for (int i = 0; i < 64; ++i) {
        idle.push_back(halfSentConnection(port));
        ASSERT_GE(idle.back(), 0);
    }
    const auto start = std::chrono::steady_clock::now();
    const Answer answer = get(url + "a.zip");
    const auto waited = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(answer.body, "0123456789");
    // The answer came while every idle connection was still being held, not after the
    // server gave up on them.
    for (const int fd : idle) EXPECT_TRUE(stillOpen(fd));
    // The time is only printed, not checked, so a slow machine does not fail the test.
    std::printf("answered in %.1f ms beside 64 half-sent connections\n", waited);
    for (const int fd : idle) close(fd);
}

} // namespace
