#pragma once

#include "engine/base/Value.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cmath>
#include <string>

// The reports' JSON writer, and the few shapes of value every report writes.
using JsonOut = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

inline void writeString(JsonOut& out, const std::string& text) {
    out.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

// JSON has no infinities or NaN: such a number is written as null.
inline void writeNumber(JsonOut& out, double number) {
    if (std::isfinite(number)) out.Double(number);
    else out.Null();
}

inline void writeValue(JsonOut& out, const engine::Value& value) {
    switch (value.getType()) {
    case engine::Value::Type::None: out.Null(); break;
    case engine::Value::Type::Bool: out.Bool(value.asBool()); break;
    case engine::Value::Type::Int: out.Int(value.asInt()); break;
    case engine::Value::Type::Float: writeNumber(out, value.asDouble()); break;
    case engine::Value::Type::String: writeString(out, value.asString()); break;
    }
}

inline void writeMap(JsonOut& out, const engine::ValueMap& map) {
    out.StartObject();
    for (const auto& [key, value] : map) {
        writeString(out, key);
        writeValue(out, value);
    }
    out.EndObject();
}
