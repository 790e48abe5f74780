/*
 * Checks UTF-8 validation and repair against one table of byte strings. Valid text must come back
 * unchanged, and in malformed text a bad byte becomes U+FFFD, written EF BF BD. The two functions
 * are also checked against each other.
 */
#include "engine/base/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8Test, MalformedSequencesAreFoundAndReplaced) {
    struct Case {
        std::string text;
        bool valid;
        std::string repaired;
    };
    // Replacement goes byte by byte, not once per sequence: the two bytes C0 AF give two U+FFFD,
    // and the four of F4 90 80 80 give four.
    const Case cases[] = {
        {"", true, ""},
        {"Sara", true, "Sara"},
        {"\xD8\xB3\xD8\xA7\xD8\xB1\xD8\xA7", true, "\xD8\xB3\xD8\xA7\xD8\xB1\xD8\xA7"},  // Persian
        {"\xF0\x9F\x90\xA2", true, "\xF0\x9F\x90\xA2"},                                  // four bytes
        {"a\xFF" "b", false, "a\xEF\xBF\xBD" "b"},                                         // never a lead byte
        {"\x80", false, "\xEF\xBF\xBD"},                                                   // stray continuation
        {"\xC0\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD"},                                   // overlong "/"
        {"\xE0\x80\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                   // overlong, three bytes
        {"\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                   // a surrogate
        {"\xF4\x90\x80\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},   // past U+10FFFF
        {"ab\xD8", false, "ab\xEF\xBF\xBD"},                                               // cut short
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::isValidUtf8(c.text), c.valid) << c.text;
        EXPECT_EQ(engine::withValidUtf8(c.text), c.repaired) << c.text;
        // Repaired text must pass the validator, so repairing it again would change nothing.
        EXPECT_TRUE(engine::isValidUtf8(engine::withValidUtf8(c.text)));
    }
}

} // namespace
