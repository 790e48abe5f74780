/*
 * Converts a loosely typed value to the type a caller asks for. The accessors switch on the held
 * type; strings are read by parseNumber(), and a double on its way to an int passes through
 * truncateToInt(), so unreadable text gives 0 and huge numbers stop at the int limits.
 */
#include "engine/base/Value.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace engine {

namespace {

double parseNumber(const std::string& text) {
    double number = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars takes no leading "+", which some authoring tools write.
    if (begin != end && *begin == '+') ++begin;
    // Parsing stops at the first character that does not fit, and what came before counts: "12px"
    // gives 12. Text that does not start with a number, a leading space included, gives 0, as does
    // a number out of range.
    const auto [ptr, error] = std::from_chars(begin, end, number);
    return error == std::errc() && ptr != begin ? number : 0;
}

} // namespace

int truncateToInt(double number) {
    // NaN fails both comparisons below, so without this line it would reach the cast.
    if (std::isnan(number)) return 0;
    if (number <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (number >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(number);
}

bool Value::asBool() const {
    switch (getType()) {
    case Type::None: return false;
    case Type::Bool: return std::get<bool>(data_);
    case Type::Int: return std::get<int>(data_) != 0;
    case Type::Float: return std::get<double>(data_) != 0;
    case Type::String: {
        const std::string& text = std::get<std::string>(data_);
        // The word must be in lower case: "True" gives false, while "1" and "0.5" give true.
        return text == "true" || parseNumber(text) != 0;
    }
    }
    return false;
}

int Value::asInt() const {
    switch (getType()) {
    case Type::None: return 0;
    case Type::Bool: return std::get<bool>(data_) ? 1 : 0;
    case Type::Int: return std::get<int>(data_);
    case Type::Float: return truncateToInt(std::get<double>(data_));
    case Type::String: return truncateToInt(parseNumber(std::get<std::string>(data_)));
    }
    return 0;
}

double Value::asDouble() const {
    switch (getType()) {
    case Type::None: return 0;
    case Type::Bool: return std::get<bool>(data_) ? 1 : 0;
    case Type::Int: return std::get<int>(data_);
    case Type::Float: return std::get<double>(data_);
    case Type::String: return parseNumber(std::get<std::string>(data_));
    }
    return 0;
}

std::string Value::asString() const {
    switch (getType()) {
    case Type::None: return {};
    case Type::Bool: return std::get<bool>(data_) ? "true" : "false";
    case Type::Int: return std::to_string(std::get<int>(data_));
    case Type::Float: {
        // The shortest form of a double takes at most 24 characters, so the buffer suffices and
        // the error code is not looked at.
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(data_));
        return std::string(buffer, result.ptr);
    }
    case Type::String: return std::get<std::string>(data_);
    }
    return {};
}

} // namespace engine
