// Included before every source of the browser build. Debian's emscripten brings the
// C++ library of LLVM 14, which lacks parts of C++20 and C++17 that the code uses
// and that newer libraries (and libstdc++, the native build's) have; until the
// toolchain is newer, the browser build fills them in here. Nothing of the native
// build depends on this file.
#pragma once

#ifdef __cplusplus

#include <limits.h>
// musl's limits.h names the memory page size PAGE_SIZE, a name the game uses.
#undef PAGE_SIZE

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

namespace std {

// Floating-point text, C locale: the shortest form that reads back the same.
inline to_chars_result to_chars(char* first, char* last, double value) {
    char text[40];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, value);
        if (precision == 17 || std::strtod(text, nullptr) == value) break;
    }
    const std::size_t length = std::char_traits<char>::length(text);
    if (static_cast<std::size_t>(last - first) < length) return {last, errc::value_too_large};
    std::copy(text, text + length, first);
    return {first + length, errc()};
}

inline to_chars_result to_chars(char* first, char* last, float value) {
    char text[40];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (precision == 9 || std::strtof(text, nullptr) == value) break;
    }
    const std::size_t length = std::char_traits<char>::length(text);
    if (static_cast<std::size_t>(last - first) < length) return {last, errc::value_too_large};
    std::copy(text, text + length, first);
    return {first + length, errc()};
}

// As from_chars reads: no leading "+" or white space, no hexadecimal without its format.
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    const std::string text(first, last);
    if (text.empty() || text[0] == '+' || text[0] == ' ' || text[0] == '\t' || text[0] == '\n' ||
        text.find_first_of("xX") != std::string::npos)
        return {first, errc::invalid_argument};
    char* end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    value = read;
    return {first + (end - text.c_str()), errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    double wide = 0;
    const auto result = from_chars(first, last, wide);
    if (result.ec == errc()) value = static_cast<float>(wide);
    return result;
}

namespace ranges {

template <typename Range, typename Value, typename Projection = std::identity>
auto find(Range&& range, const Value& value, Projection projection = {}) {
    return std::find_if(std::begin(range), std::end(range),
                        [&](auto&& item) { return std::invoke(projection, item) == value; });
}

template <typename Range, typename Test>
auto find_if(Range&& range, Test test) {
    return std::find_if(std::begin(range), std::end(range), test);
}

template <typename Range, typename Test>
bool any_of(Range&& range, Test test) {
    return std::any_of(std::begin(range), std::end(range), test);
}

template <typename Range, typename Compare = std::less<>>
void sort(Range&& range, Compare compare = {}) {
    std::sort(std::begin(range), std::end(range), compare);
}

template <typename Range, typename Compare = std::less<>>
bool is_sorted(Range&& range, Compare compare = {}) {
    return std::is_sorted(std::begin(range), std::end(range), compare);
}

template <typename Range, typename Out, typename Operation>
void transform(Range&& range, Out out, Operation operation) {
    std::transform(std::begin(range), std::end(range), out, operation);
}

} // namespace ranges

} // namespace std

#endif
