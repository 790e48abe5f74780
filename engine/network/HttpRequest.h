#pragma once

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
};

} // namespace engine::network
