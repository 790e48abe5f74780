/*
 * Connects C++ transfers to the browser's fetch by an integer id. start() stores the transfer in a
 * map and calls the JavaScript function, which streams the answer and reports back through three
 * exported C functions: one when the headers are in, one for each piece, and one at the end. These
 * look the id up and forward the call, and the last also takes the transfer out of the map and
 * destroys it. A 0 returned from the first two makes the JavaScript side abort the fetch.
 */
#include "engine/network/browser/BrowserFetch.h"

#include "engine/network/HttpClient.h"

#include <emscripten.h>

#include <map>

namespace engine::network {

namespace {

std::map<int, std::unique_ptr<BrowserFetch::Transfer>>& transfers() {
    static std::map<int, std::unique_ptr<BrowserFetch::Transfer>> running;
    return running;
}

BrowserFetch::Transfer* find(int id) {
    const auto found = transfers().find(id);
    return found == transfers().end() ? nullptr : found->second.get();
}

// Reads the answer as a stream, piece by piece, so that a download never sits whole
// in memory and a broken one keeps what came. Headers are "Name: value" lines.
EM_JS(void, tamberly_fetch, (int id, const char* method, const char* url, const char* headers, const char* body,
                             int bodyLength), {
    const controller = new AbortController();
    let timer = 0;
    let reason = "";
    const arm = (ms, why) => {
        clearTimeout(timer);
        timer = setTimeout(() => { reason = why; controller.abort(); }, ms);
    };
    const init = {method: UTF8ToString(method), headers: new Headers(), cache: "no-store", signal: controller.signal};
    for (const line of UTF8ToString(headers).split("\n")) {
        // The header text ends in a newline, so the last line is empty and is skipped here.
        // Splitting at the first colon keeps later colons inside the value.
        const colon = line.indexOf(":");
        if (colon > 0) init.headers.append(line.slice(0, colon).trim(), line.slice(colon + 1).trim());
    }
    if (bodyLength >= 0) init.body = HEAPU8.slice(body, body + bodyLength);
    const withText = (text, use) => {
        const size = lengthBytesUTF8(text) + 1;
        const pointer = _malloc(size);
        stringToUTF8(text, pointer, size);
        try { return use(pointer); } finally { _free(pointer); }
    };
    const end = (error) => { clearTimeout(timer); withText(error, (text) => _tamberly_fetch_ended(id, text)); };
    arm(10000, "no answer within 10 s");
    fetch(UTF8ToString(url), init).then(async (response) => {
        arm(30000, "no byte for 30 s");
        const length = response.headers.get("Content-Length");
        const range = response.headers.get("Content-Range") || "";
        if (!withText(range, (text) => _tamberly_fetch_started(id, response.status, text, length === null ? -1 : Number(length)))) {
            // The refusal came from the C++ side, so no error text is sent; a transfer must
            // remember its own reason.
            controller.abort();
            end("");
            return;
        }
        const reader = response.body.getReader();
        for (;;) {
            // When the timer aborts the fetch this read rejects, and the catch below prefers the
            // timer's reason to the browser's own text.
            const piece = await reader.read();
            if (piece.done) break;
            arm(30000, "no byte for 30 s");
            const pointer = _malloc(piece.value.length);
            // HEAPU8 is looked up after _malloc, which may grow the memory and replace the view.
            // The copy is freed after the call, so received() must copy what it wants to keep.
            HEAPU8.set(piece.value, pointer);
            const more = _tamberly_fetch_received(id, pointer, piece.value.length);
            _free(pointer);
            if (!more) {
                controller.abort();
                break;
            }
        }
        end("");
    }).catch((error) => end(reason || String(error && error.message || error) || "fetch failed"));
});

} // namespace

void BrowserFetch::start(const HttpRequest& request, std::unique_ptr<Transfer> transfer) {
    static int lastId = 0;
    const int id = ++lastId;
    // Stored before the fetch starts, because the exported functions can reach the transfer only
    // by its id.
    transfers().emplace(id, std::move(transfer));
    std::string headers;
    for (const auto& header : request.headers) headers += header + "\n";
    const bool post = request.type == HttpRequest::Type::Post;
    // A length of -1 means no body, as fetch demands for GET; an empty POST still passes 0. The
    // strings and the body are copied during this call, so the request need not outlive it.
    tamberly_fetch(id, post ? "POST" : "GET", request.url.c_str(), headers.c_str(), request.body.data(),
                   post ? static_cast<int>(request.body.size()) : -1);
}

int BrowserFetch::inFlight() { return static_cast<int>(transfers().size()); }

int transfersInFlight() { return BrowserFetch::inFlight(); }

} // namespace engine::network

using engine::network::find;
using engine::network::transfers;

extern "C" {

// The length comes as a double because JavaScript numbers are doubles; it holds sizes past 2 GiB
// exactly, and is -1 when the header is absent.
EMSCRIPTEN_KEEPALIVE int tamberly_fetch_started(int id, int status, const char* contentRange, double contentLength) {
    auto* transfer = find(id);
    return transfer && transfer->started(status, contentRange, static_cast<std::int64_t>(contentLength));
}

EMSCRIPTEN_KEEPALIVE int tamberly_fetch_received(int id, const std::uint8_t* data, int size) {
    auto* transfer = find(id);
    return transfer && transfer->received(data, static_cast<std::size_t>(size));
}

EMSCRIPTEN_KEEPALIVE void tamberly_fetch_ended(int id, const char* error) {
    const auto found = transfers().find(id);
    if (found == transfers().end()) return;
    // Out of the map first: the transfer's callback may start the next one.
    auto transfer = std::move(found->second);
    transfers().erase(found);
    transfer->ended(error);
}

}
