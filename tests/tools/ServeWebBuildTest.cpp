// tamberly-serve serving a browser build: index pages, types, compressed copies,
// revalidation and the isolation headers, over real HTTP on loopback.
#include "support/ServedFolder.h"

#include <gtest/gtest.h>

#include <curl/curl.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace {

struct Answer {
    long status = 0;
    std::string body;
    std::map<std::string, std::string> headers;  // lower-case names
};

size_t keep(char* data, size_t size, size_t count, void* into) {
    static_cast<std::string*>(into)->append(data, size * count);
    return size * count;
}

// Lines without a colon, such as the status line and the blank line at the end, are skipped. In
// "Cache-Control: no-cache" the colon is at 13, the value runs from 15 to 22, and 22 - 15 + 1 = 8
// characters are stored. A header sent twice keeps its last value.
size_t header(char* data, size_t size, size_t count, void* into) {
    const std::string line(data, size * count);
    const auto colon = line.find(':');
    if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        // tolower is undefined for negative values, which a plain char can hold, hence the cast to
        // unsigned char first.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto start = line.find_first_not_of(' ', colon + 1);
        const auto end = line.find_last_not_of("\r\n");
        (*static_cast<std::map<std::string, std::string>*>(into))[name] = line.substr(start, end - start + 1);
    }
    return size * count;
}

Answer get(const std::string& url, const std::vector<std::string>& requestHeaders = {}) {
    Answer answer;
    CURL* handle = curl_easy_init();
    curl_slist* list = nullptr;
    for (const auto& line : requestHeaders) list = curl_slist_append(list, line.c_str());
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // curl does not copy this list, so it must live until the transfer is over and is freed only
    // afterwards. A null list, when no headers are given, leaves curl's defaults.
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, keep);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &answer.body);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, header);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &answer.headers);
    curl_easy_perform(handle);
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &answer.status);
    curl_slist_free_all(list);
    curl_easy_cleanup(handle);
    return answer;
}

} // namespace

TEST(ServeWebBuildTest, PagesTypesCompressedCopiesAndRevalidation) {
    testing_support::ServedFolder served;
    ASSERT_TRUE(served.service().ready());
    served.files().write("index.html", "<html>page</html>");
    served.files().write("tamberly.wasm", "plain wasm");
    // This is not real gzip data. It can be compared as it is because get() sends Accept-Encoding
    // as a plain header and never asks curl to decompress.
    served.files().write("tamberly.wasm.gz", "gzip bytes");
    served.files().write("story2.zip", "0123456789");

    // The address ends in a slash and names no file, so index.html has to be found by the server.
    // The answer is not const because looking up a header with [] inserts an empty value when it
    // is absent.
    Answer page = get(served.url());
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.body, "<html>page</html>");
    EXPECT_EQ(page.headers["content-type"], "text/html; charset=utf-8");
    // Shared memory (a build with threads) needs the page isolated.
    EXPECT_EQ(page.headers["cross-origin-opener-policy"], "same-origin");
    EXPECT_EQ(page.headers["cross-origin-embedder-policy"], "require-corp");
    EXPECT_EQ(page.headers["cache-control"], "no-cache");

    struct Case {
        const char* name;
        std::vector<std::string> request;
        std::string body;
        std::string encoding;
    };
    // The two files have different texts, so the body tells which was sent. From offset 6, "plain
    // wasm" gives "wasm", while the compressed copy would have given "ytes".
    const Case cases[] = {
        {"a client without gzip gets the file", {}, "plain wasm", ""},
        {"a client with gzip gets the copy", {"Accept-Encoding: gzip, deflate"}, "gzip bytes", "gzip"},
        {"a range is of the file itself", {"Accept-Encoding: gzip", "Range: bytes=6-"}, "wasm", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer wasm = get(served.url() + "tamberly.wasm", c.request);
        EXPECT_EQ(wasm.body, c.body);
        // The type stays that of the wasm file even when the body comes from the .gz copy; only
        // the encoding tells them apart.
        EXPECT_EQ(wasm.headers["content-type"], "application/wasm");
        // An absent header reads as an empty string, so "" here means that no encoding was
        // announced.
        EXPECT_EQ(wasm.headers["content-encoding"], c.encoding);
    }

    Answer archive = get(served.url() + "story2.zip");
    EXPECT_EQ(archive.headers["content-type"], "application/octet-stream");
    const std::string tag = archive.headers["etag"];
    ASSERT_FALSE(tag.empty());
    // Sending the tag back asks for the body only if the file has changed. It has not, so the
    // answer is a 304 without one.
    const Answer again = get(served.url() + "story2.zip", {"If-None-Match: " + tag});
    EXPECT_EQ(again.status, 304);
    EXPECT_TRUE(again.body.empty());
    // The new text has 21 bytes instead of 10, so the file differs in length as well as content.
    // The old tag must no longer match, and the whole new body is sent.
    served.files().write("story2.zip", "another story, longer");
    EXPECT_EQ(get(served.url() + "story2.zip", {"If-None-Match: " + tag}).body, "another story, longer");
}
