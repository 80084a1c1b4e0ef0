/*
 * Checks how text is made printable for the log: control bytes and bytes that are not well-formed
 * UTF-8 become escapes, and the rest passes unchanged. A table drives Escaped, and Quoted is
 * checked once.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EscapeCase {
    const char* name;
    std::string text;
    std::string escaped;
};

// The nul case gives its length, 4, because a string built from the bare literal would end at the
// nul.
const EscapeCase ESCAPE_CASES[] = {
    {"plain text", "Wheat Loader", "Wheat Loader"},
    {"line breaks and tabs", "a\nb\tc\rd", "a\\nb\\tc\\rd"},
    {"a terminal control sequence", "\x1b[2J", "\\x1b[2J"},
    {"a nul and a delete", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
    {"well-formed UTF-8 kept", "Gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x8c\xbe",
     "Gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x8c\xbe"},
    {"a stray continuation byte", "a\x80z", "a\\x80z"},
    {"an overlong form", "\xc0\xaf", "\\xc0\\xaf"},
    {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
    {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
    {"a sequence cut short at the end", "ok\xe2\x82", "ok\\xe2\\x82"},
    {"backslashes and quotes stay", "C:\\x \"y\"", "C:\\x \"y\""},
};

TEST(EscapedTest, EscapesControlBytesAndBrokenUtf8AndNothingElse) {
    for (const EscapeCase& c : ESCAPE_CASES) {
        EXPECT_EQ(engine::Escaped(c.text), c.escaped) << c.name;
        // This holds because Escaped leaves backslashes alone, so its own output has nothing left
        // to escape.
        EXPECT_EQ(engine::Escaped(c.escaped), c.escaped) << c.name << ": escaping twice changes nothing";
    }
}

TEST(EscapedTest, QuotedTextEscapesItsQuotesAndBackslashesToo) {
    // Unlike Escaped, Quoted must double a backslash, or the one before the line break could not
    // be told from an escape.
    EXPECT_EQ(engine::Quoted("say \"hi\"\\\n"), "\"say \\\"hi\\\"\\\\\\n\"");
}

} // namespace
