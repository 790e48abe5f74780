#pragma once

#include "spine/Color.h"

#include <rapidjson/document.h>

#include <optional>
#include <string>
#include <vector>

// Lenient reads of members of a JSON object: a member that is missing or of the wrong
// kind gives the fallback.
namespace spine::json {

// Null when `object` is not an object or has no such member.
const rapidjson::Value* member(const rapidjson::Value& object, const char* key);
// The member when it is an array, else null.
const rapidjson::Value* array(const rapidjson::Value& object, const char* key);
// The member when it is an object, else null.
const rapidjson::Value* object(const rapidjson::Value& object, const char* key);
float number(const rapidjson::Value& object, const char* key, float fallback);
int integer(const rapidjson::Value& object, const char* key, int fallback);
bool boolean(const rapidjson::Value& object, const char* key, bool fallback);
std::string string(const rapidjson::Value& object, const char* key, const std::string& fallback);
// An array of numbers; nothing when it is missing or holds anything else.
std::optional<std::vector<float>> numbers(const rapidjson::Value& object, const char* key);
// A colour written "RRGGBBAA" or "RRGGBB".
Color color(const rapidjson::Value& object, const char* key, Color fallback);

} // namespace spine::json
