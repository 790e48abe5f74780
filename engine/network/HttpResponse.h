#pragma once

#include <string>

namespace engine::network {

struct HttpResponse {
    std::string tag;
    long responseCode = 0;   // HTTP status; 0 when no answer came
    bool succeeded = false;  // a whole answer arrived (any status)
    std::string body;
    std::string error;  // transport error text when !succeeded
};

} // namespace engine::network
