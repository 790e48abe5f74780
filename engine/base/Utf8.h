#pragma once

#include <string>
#include <string_view>

namespace engine {

// Whether text is well-formed UTF-8: no stray continuation bytes, overlong forms,
// surrogates or code points past U+10FFFF.
bool isValidUtf8(std::string_view text);

// The text with each malformed sequence replaced by U+FFFD, so that it can be written
// where UTF-8 is required (JSON files) without losing what is readable.
std::string withValidUtf8(std::string_view text);

} // namespace engine
