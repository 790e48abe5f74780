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
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

} // namespace

bool parseJson(std::string_view text, rapidjson::Document& document, const char* source) {
    document.SetNull();
    if (nestingDepth(text) > MAX_JSON_DEPTH) {
        log("%s: JSON nested deeper than %d levels; not read", source, MAX_JSON_DEPTH);
        return false;
    }
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        log("%s: not valid JSON (%s at offset %zu)", source, rapidjson::GetParseError_En(document.GetParseError()),
            document.GetErrorOffset());
        document.SetNull();
        return false;
    }
    return true;
}

} // namespace engine
