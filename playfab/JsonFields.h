#pragma once

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

// Reading and writing the models' fields; a field that is absent or of another type
// reads as empty or zero.
namespace playfab::json {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

std::string getString(const rapidjson::Value& object, const char* key);
int getInt(const rapidjson::Value& object, const char* key);
bool getBool(const rapidjson::Value& object, const char* key);
// The member when it is an array or an object, else null.
const rapidjson::Value* getArray(const rapidjson::Value& object, const char* key);
const rapidjson::Value* getObject(const rapidjson::Value& object, const char* key);

void write(Writer& out, const char* key, const std::string& value);

} // namespace playfab::json
