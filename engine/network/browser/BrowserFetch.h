#pragma once

#include "engine/network/HttpRequest.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine::network {

// One request through the browser's fetch, its answer streamed back in pieces. The
// browser runs it beside the page's own work and calls back between frames, on the
// one thread the game has; a transfer counts as in flight until ended() has run.
class BrowserFetch {
public:
    class Transfer {
    public:
        virtual ~Transfer() = default;
        // The status and headers have come. Returning false aborts the transfer.
        virtual bool started(int status, const std::string& contentRange, std::int64_t contentLength) = 0;
        // Returning false aborts the transfer.
        virtual bool received(const std::uint8_t* data, std::size_t size) = 0;
        // Last: error is empty when the whole answer came.
        virtual void ended(const std::string& error) = 0;
    };

    // Connect timeout 10 s (no answer), 30 s without a byte fails the transfer.
    static void start(const HttpRequest& request, std::unique_ptr<Transfer> transfer);
    static int inFlight();
};

} // namespace engine::network
