/*
 * Looks up one member of a JSON object at a time and checks its type before reading it, so callers
 * need no checks of their own. The readers first make sure the value is an object, because
 * RapidJSON's FindMember asserts on anything else.
 */
#include "playfab/JsonFields.h"

#include <limits>

namespace playfab::json {

std::string getString(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) return "";
    const auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsString() ? found->value.GetString() : "";
}

// Numbers that fit an int are returned as they are; the rest go through double, which drops the
// fraction: 2.9 gives 2, and 3000000000 gives 2147483647.
int getInt(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) return 0;
    const auto found = object.FindMember(key);
    if (found == object.MemberEnd() || !found->value.IsNumber()) return 0;
    if (found->value.IsInt()) return found->value.GetInt();
    // Statistics are 32-bit; anything wider is clamped rather than wrapped.
    const double value = found->value.GetDouble();
    // Both limits are tested before the cast, since casting a double outside int's range is
    // undefined behaviour.
    if (value >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Nothing is converted: 1 or "true" reads as false.
bool getBool(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) return false;
    const auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsBool() && found->value.GetBool();
}

// The pointer leads into the caller's document and is good only while that document lives
// unchanged; the same holds for getObject.
const rapidjson::Value* getArray(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) return nullptr;
    const auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsArray() ? &found->value : nullptr;
}

const rapidjson::Value* getObject(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) return nullptr;
    const auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsObject() ? &found->value : nullptr;
}

void write(Writer& out, const char* key, const std::string& value) {
    out.Key(key);
    // Passing the length keeps text after an embedded NUL, which a plain C string would cut off.
    out.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

} // namespace playfab::json
