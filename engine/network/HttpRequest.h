#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine::network {

struct HttpRequest {
    enum class Type { Get, Post };
    Type type = Type::Get;
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::string body;
    std::string tag;  // for the log line and the caller
    // The whole exchange fails when it has not ended after this many seconds.
    long deadlineSeconds = 60;
};

} // namespace engine::network
