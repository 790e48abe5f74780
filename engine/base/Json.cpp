/*
 * Parses JSON text into a rapidjson document, after a plain scan has refused text that is nested
 * too deeply. Both kinds of failure share one ending: a null document and a message for the caller
 * or the log.
 */
#include "engine/base/Json.h"

#include "engine/base/Log.h"

#include <rapidjson/error/en.h>

namespace engine {

namespace {

// The deepest nesting of arrays and objects, counted outside strings.
int nestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // A backslash covers just the character after it, so an escaped quote does not end the
            // string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Kinds of bracket are not matched here, as the parser reports such errors. The text
            // [[1]] counts as 2.
            if (++depth > deepest) deepest = depth;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

} // namespace

bool parseJson(std::string_view text, rapidjson::Document& document, const char* source, std::string* fault) {
    // Drops earlier content, so that a refusal for depth leaves the document null too.
    document.SetNull();
    std::string problem;
    if (nestingDepth(text) > MAX_JSON_DEPTH) {
        problem = "JSON nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
    } else {
        // The length is passed along because a string_view need not end in a null character.
        document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
        if (!document.HasParseError()) return true;
        problem = std::string("not valid JSON (") + rapidjson::GetParseError_En(document.GetParseError()) +
                  " at offset " + std::to_string(document.GetErrorOffset()) + ")";
        document.SetNull();
    }
    if (fault) *fault = problem;
    else log("%s: %s; not read", source, problem.c_str());
    return false;
}

} // namespace engine
