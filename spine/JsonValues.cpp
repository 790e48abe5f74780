/*
 * The typed reads all go through member, which turns a non-object or an absent key into null, so
 * each one only has to test the kind before it converts. Numbers also pass a range check while
 * still doubles.
 */
#include "spine/JsonValues.h"

#include <cmath>
#include <limits>

namespace spine::json {

const rapidjson::Value* member(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) return nullptr;
    const auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

const rapidjson::Value* array(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* value = member(object, key);
    return value && value->IsArray() ? value : nullptr;
}

const rapidjson::Value* object(const rapidjson::Value& parent, const char* key) {
    const rapidjson::Value* value = member(parent, key);
    return value && value->IsObject() ? value : nullptr;
}

namespace {

// The member as a number within the range of T, or nothing.
template <typename T>
const rapidjson::Value* numberIn(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* value = member(object, key);
    if (!value || !value->IsNumber()) return nullptr;
    const double d = value->GetDouble();
    // The check comes before any cast because converting a double that is out of range is
    // undefined: 3e9 read as an int gives the fallback. It uses lowest, since min of a float is
    // the smallest positive normal number and would turn away 0 and negatives.
    return d >= std::numeric_limits<T>::lowest() && d <= std::numeric_limits<T>::max() ? value : nullptr;
}

} // namespace

float number(const rapidjson::Value& object, const char* key, float fallback) {
    const rapidjson::Value* value = numberIn<float>(object, key);
    return value ? static_cast<float>(value->GetDouble()) : fallback;
}

int integer(const rapidjson::Value& object, const char* key, int fallback) {
    const rapidjson::Value* value = numberIn<int>(object, key);
    // Fractions are accepted and cut towards zero: 2.9 gives 2.
    return value ? static_cast<int>(value->GetDouble()) : fallback;
}

bool boolean(const rapidjson::Value& object, const char* key, bool fallback) {
    const rapidjson::Value* value = member(object, key);
    return value && value->IsBool() ? value->GetBool() : fallback;
}

std::string string(const rapidjson::Value& object, const char* key, const std::string& fallback) {
    const rapidjson::Value* value = member(object, key);
    // Passing the length keeps a string whole even when it contains a null character.
    return value && value->IsString() ? std::string(value->GetString(), value->GetStringLength()) : fallback;
}

std::optional<std::vector<float>> numbers(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* values = array(object, key);
    if (!values) return std::nullopt;
    std::vector<float> result;
    result.reserve(values->Size());
    for (const rapidjson::Value& value : values->GetArray()) {
        // One bad element rejects the whole list, so a result matches the array index for index;
        // an empty array gives an empty list, not nothing.
        if (!value.IsNumber() || std::fabs(value.GetDouble()) > std::numeric_limits<float>::max()) return std::nullopt;
        result.push_back(static_cast<float>(value.GetDouble()));
    }
    return result;
}

Color color(const rapidjson::Value& object, const char* key, Color fallback) {
    return Color::fromHex(string(object, key, "")).value_or(fallback);
}

} // namespace spine::json
