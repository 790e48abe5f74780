#pragma once

#include <string>

namespace engine {

// Hands a web link to the system, which opens it in the browser or the store app.
// Only http and https links are handed on; anything else is refused and logged. In
// the headless runner the link is logged ("openURL (headless): LINK") and never opened.
// True when the link was handed on (or, headless, would have been).
bool openURL(const std::string& url);

} // namespace engine
