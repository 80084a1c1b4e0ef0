/*
 * Checks that the byte reader decodes length-prefixed strings and little-endian numbers, and that
 * its first failure sticks. Failures are reported through Failed and Error instead of exceptions,
 * so each read is followed by a check of that state.
 */
#include "engine/serial/ByteReader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

struct StringCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    // No value means that the read must fail, which differs from an expected empty string.
    std::optional<std::string> expected;
};

std::vector<std::uint8_t> WithText(std::vector<std::uint8_t> prefix, std::size_t count) {
    prefix.insert(prefix.end(), count, 'x');
    return prefix;
}

TEST(ByteReaderTest, ReadsLengthPrefixedStringsWithinTheirBytes) {
    // Lengths are stored in groups of seven bits, lowest first, with the top bit marking that
    // another group follows. So 0xC8 0x01 is 72 + 1 * 128 = 200, and 0x80 0x80 0x01 is 1 * 16384.
    // A fifth group of 0x07 completes 2147483647, while 0x08 would set bit 31.
    const std::vector<StringCase> cases = {
        {"empty", {0x00}, ""},
        {"one-group length", {0x03, 'a', 'b', 'c'}, "abc"},
        {"two-group length", WithText({0xC8, 0x01}, 200), std::string(200, 'x')},
        {"three-group length", WithText({0x80, 0x80, 0x01}, 16384), std::string(16384, 'x')},
        {"length beyond the bytes", {0x05, 'a', 'b'}, std::nullopt},
        {"length cut short", {0x80}, std::nullopt},
        {"largest length, few bytes", {0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a'}, std::nullopt},
        {"length over 31 bits", {0xFF, 0xFF, 0xFF, 0xFF, 0x08}, std::nullopt},
        {"length over five groups", {0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, std::nullopt},
    };
    for (const StringCase& c : cases) {
        SCOPED_TRACE(c.name);
        ByteReader reader(c.bytes);
        std::string text = reader.ReadString();
        if (c.expected) {
            EXPECT_FALSE(reader.Failed()) << reader.Error();
            EXPECT_EQ(text, *c.expected);
            EXPECT_EQ(reader.Remaining(), 0u);
        } else {
            EXPECT_TRUE(reader.Failed());
            EXPECT_TRUE(text.empty());
        }
    }
}

TEST(ByteReaderTest, ReadsLittleEndianAndKeepsTheFirstFailure) {
    const std::vector<std::uint8_t> bytes = {0x44, 0x33, 0x22, 0x11, 0x00, 0x00, 0x80, 0x3F, 0x7F};
    ByteReader reader(bytes);
    EXPECT_EQ(reader.ReadInt32(), 0x11223344);
    EXPECT_EQ(reader.ReadSingle(), 1.0f);
    // Two four-byte reads have used bytes 0 to 7, so this one fails at byte 8, the position that
    // the message must name.
    EXPECT_EQ(reader.ReadInt32(), 0) << "only one byte remains";
    ASSERT_TRUE(reader.Failed());
    std::string first = reader.Error();
    EXPECT_NE(first.find("byte 8"), std::string::npos) << first;

    // The byte 0x7F is still unread, so a result of 0 shows that the failure blocks even a read
    // that would fit.
    EXPECT_EQ(reader.ReadByte(), 0) << "reads after a failure give nothing";
    reader.Fail("later failure");
    EXPECT_EQ(reader.Error(), first);
}

} // namespace
} // namespace engine
