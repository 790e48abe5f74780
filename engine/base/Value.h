#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// A number as an int: cut toward zero, held at the int's limits, 0 for NaN (converting
// those directly is undefined).
int truncateToInt(double number);

// One loosely typed value, as content files give them: nothing, a bool, an integer,
// a floating-point number or a string. Each accessor converts from whatever is held,
// so a caller may read "3" or 3.7 as the integer 3.
class Value {
public:
    enum class Type { None, Bool, Int, Float, String };

    Value() = default;
    Value(bool value) : data_(value) {}
    Value(int value) : data_(value) {}
    Value(float value) : data_(static_cast<double>(value)) {}
    Value(double value) : data_(value) {}
    Value(std::string value) : data_(std::move(value)) {}
    // Without it a literal would become a bool.
    Value(const char* value) : data_(std::string(value)) {}

    Type getType() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return getType() == Type::None; }

    // A string is true when it reads "true" or a non-zero number.
    bool asBool() const;
    // Floating-point values are truncated (and clamped to the int range); text that is
    // not a number reads 0.
    int asInt() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    double asDouble() const;
    // Numbers in their shortest exact form ("0.5", "12"); bools as "true"/"false";
    // nothing as "".
    std::string asString() const;

    // Same type and same value.
    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, bool, int, double, std::string> data_;
};

using ValueMap = std::map<std::string, Value>;
using ValueVector = std::vector<Value>;

} // namespace engine
