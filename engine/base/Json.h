#pragma once

#include <rapidjson/document.h>

#include <string>
#include <string_view>

namespace engine {

// Nesting deeper than this is refused: no content the game reads comes near it, and
// readers that walk a document recursively stay far from the end of the stack.
constexpr int MAX_JSON_DEPTH = 64;

// Parses a JSON text without recursion (rapidjson's iterative mode) after checking its
// nesting depth. False, with a log line naming `source` and the fault, when the text
// is too deep or does not parse; the document is then left empty (null). A caller that
// reports faults its own way passes `fault`, which then takes the text instead of the log.
bool parseJson(std::string_view text, rapidjson::Document& document, const char* source,
               std::string* fault = nullptr);

} // namespace engine
