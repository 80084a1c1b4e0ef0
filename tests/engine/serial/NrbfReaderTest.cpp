/*
 * Checks that the NRBF reader refuses damaged input with a fitting reason and accepts the same
 * input undamaged. A sample record is encoded by the writer, and each damage case changes a few of
 * its bytes before decoding it against the sample schema. The byte patterns depend on the sample's
 * values, member order and object ids, so a change to the sample means changing the patterns too.
 */
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Names and types match the record in SampleBytes in the same order; the type bytes in DamageCases
// follow that order as well.
constexpr NrbfMemberSchema SAMPLE_MEMBERS[] = {
    {"_count", NrbfType::Int32},   {"_ratio", NrbfType::Single},    {"_flag", NrbfType::Boolean},
    {"_when", NrbfType::DateTime}, {"_items", NrbfType::Int32List}, {"_none", NrbfType::Int32List},
};
constexpr NrbfSchema SAMPLE_SCHEMA{"Test.Sample", SAMPLE_MEMBERS};

// The values are chosen to be easy to find in the encoded bytes. The list in _items holds three
// entries, while _none is an absent list, not an empty one.
Bytes SampleBytes() {
    NrbfRecord record{"Test.Sample",
                      "Lib",
                      {{"_count", 0x11223344},
                       {"_ratio", 0.5f},
                       {"_flag", true},
                       {"_when", DateTimeValue(123456789, DateTimeKind::Local)},
                       {"_items", NrbfList(std::in_place, {7, 8, 9})},
                       {"_none", NrbfList{}}}};
    return NrbfWriter::Encode(record);
}

Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The bytes with the first occurrence of `from` replaced by `to`.
Bytes Replaced(Bytes bytes, const Bytes& from, const Bytes& to) {
    // Replaces just the first match, so a pattern must be long enough not to occur earlier in the
    // stream by chance.
    auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    // A pattern that no longer occurs would leave the sample undamaged, so it is reported here as
    // the cause instead of only as an unexpected successful decode.
    EXPECT_NE(at, bytes.end()) << "the pattern to replace is missing";
    if (at == bytes.end()) {
        return bytes;
    }
    // Erasing returns the position after the gap, and inserting there allows a replacement of
    // another length.
    at = bytes.erase(at, at + static_cast<std::ptrdiff_t>(from.size()));
    bytes.insert(at, to.begin(), to.end());
    return bytes;
}

// The last byte is the end marker, so the inserted record stands where the reader still expects
// either another record or the end.
Bytes BeforeEnd(Bytes bytes, const Bytes& inserted) {
    bytes.insert(bytes.end() - 1, inserted.begin(), inserted.end());
    return bytes;
}

struct DamageCase {
    const char* name;
    std::function<Bytes(Bytes)> damage;
    // A part of the expected error text, so a case passes only if the input is refused for this
    // cause and not for some other one.
    const char* reason;
};

// Builds the table of damages. Each one starts from a fresh sample and alters one thing, mostly
// keeping the length, so that everything before the damaged place still decodes and the intended
// check is the one that answers.
std::vector<DamageCase> DamageCases() {
    // The name is 11 bytes long, hence the prefix 0x0B. The member count follows it directly,
    // which the "fewer members" case uses to turn 6 into 5.
    const Bytes className = Join({0x0B}, Text("Test.Sample"));
    // Six bytes give the kind of each member, 0 for a primitive and 3 for a system class. Then
    // come the primitive types of the first four: Int32, Single, Boolean and DateTime.
    const Bytes memberTypes = {0x00, 0x00, 0x00, 0x00, 0x03, 0x03, 0x08, 0x0B, 0x01, 0x0D};
    // A reference record, type 9, followed by the little-endian id 3 of the list object.
    const Bytes listReference = {0x09, 0x03, 0x00, 0x00, 0x00};
    // The list's reference to its item array, id 4, and directly after it the list size of 3.
    const Bytes listSize = {0x09, 0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00};
    // An array record, type 0x0F, with id 4, length 3 and item type 8 for Int32.
    const Bytes array = {0x0F, 0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x08};
    // The ticks 123456789 are 0x075BCD15, stored lowest byte first; the final 0x80 is the bit for
    // a local date.
    const Bytes date = {0x15, 0xCD, 0x5B, 0x07, 0x00, 0x00, 0x00, 0x80};
    // The returned function captures by value, because the patterns passed in are gone by the time
    // the damage is applied.
    auto replace = [](Bytes from, Bytes to) { return [=](Bytes b) { return Replaced(b, from, to); }; };
    // Meant for the fixed-size header: the record type is byte 0, the major version starts at byte
    // 9 after two four-byte ids, and the library record begins at byte 17.
    auto at = [](std::size_t index, std::uint8_t value) {
        return [=](Bytes b) {
            b.at(index) = value;
            return b;
        };
    };
    auto beforeEnd = [](Bytes inserted) { return [=](Bytes b) { return BeforeEnd(b, inserted); }; };
    // Some patterns carry extra bytes to find the right place. The library id 2 occurs first in
    // the library record, so its pattern adds 0x44 0x33, the start of _count, to reach the class
    // record. Giving the array id 3 instead of 4 collides with the list's id. Lengths are signed,
    // so 0xFE 0xFF 0xFF 0xFF reads as -2.
    return {
        {"not a header", at(0, 0x07), "header record type"},
        {"other major version", at(9, 0x02), "major version"},
        {"no library", at(17, 0x05), "library record type"},
        {"object is not the root", replace({0x05, 0x01, 0x00, 0x00, 0x00}, {0x05, 0x07, 0x00, 0x00, 0x00}),
         "object id"},
        {"other class", replace(Text("Test.Sample"), Text("Test.Simple")), "not a \"Test.Sample\""},
        {"fewer members", replace(Join(className, {0x06}), Join(className, {0x05})), "members, expected 6"},
        {"unknown member", replace(Text("_ratio"), Text("_ratiX")), "unexpected member \"_ratiX\""},
        {"member twice", replace(Text("_ratio"), Text("_count")), "\"_count\" appears twice"},
        {"member of another type", replace(memberTypes, {0, 0, 0, 0, 3, 3, 0x0B, 0x0B, 1, 0x0D}),
         "\"_count\" is Single, expected Int32"},
        {"unsupported primitive", replace(memberTypes, {0, 0, 0, 0, 3, 3, 0x06, 0x0B, 1, 0x0D}),
         "unsupported primitive type 6"},
        {"object member", replace(memberTypes, {2, 0, 0, 0, 3, 3, 0x08, 0x0B, 1, 0x0D}),
         "unsupported binary type 2"},
        {"list of another item type", replace(Text("System.Int32"), Text("System.Int64")), "class of member"},
        {"other library id",
         replace({0x02, 0x00, 0x00, 0x00, 0x44, 0x33}, {0x09, 0x00, 0x00, 0x00, 0x44, 0x33}), "library id"},
        {"date beyond the calendar", replace(date, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xBF}),
         "beyond the last"},
        {"inline string instead of a list", replace(listReference, {0x06, 0x03, 0x00, 0x00, 0x00}),
         "has record type 6"},
        {"list refers to nothing", replace(listReference, {0x09, 0x05, 0x00, 0x00, 0x00}), "missing object"},
        {"list member misnamed", replace(Text("_size"), Text("_sise")), "second list member"},
        {"list items not a reference",
         replace(listSize, {0x0A, 0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00}),
         "list items' record type"},
        {"list longer than its items",
         replace(listSize, {0x09, 0x04, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00}),
         "size 4 beyond its 3 items"},
        {"negative list size", replace(listSize, {0x09, 0x04, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}),
         "size -1"},
        {"array of floats", replace(array, {0x0F, 0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x0B}),
         "array item type"},
        {"huge array", replace(array, {0x0F, 0x04, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x7F, 0x08}),
         "claims 2147483647 entries"},
        {"negative array length",
         replace(array, {0x0F, 0x04, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0x08}), "claims -2 entries"},
        {"object id used twice", replace({0x0F, 0x04}, {0x0F, 0x03}), "used twice"},
        {"huge string", replace(className, Join({0xFF, 0xFF, 0xFF, 0xFF, 0x07}, Text("Test.Sample"))),
         "claims 2147483647 bytes"},
        {"second library", beforeEnd(Join({0x0C, 0x05, 0x00, 0x00, 0x00, 0x01}, Text("X"))),
         "unexpected record type 12"},
        {"string object", beforeEnd(Join({0x06, 0x09, 0x00, 0x00, 0x00, 0x01}, Text("x"))),
         "unexpected record type 6"},
        {"trailing bytes", [](Bytes b) { return Join(b, {0x00}); }, "1 bytes follow the end marker"},
        {"no end marker", [](Bytes b) { return Bytes(b.begin(), b.end() - 1); }, "cut short"},
    };
}

// The baseline for the damage cases: if the sample itself were refused, their failures would prove
// nothing.
TEST(NrbfReaderTest, TheUndamagedSampleDecodes) {
    NrbfResult<NrbfRecord> decoded = NrbfReader::Decode(SampleBytes(), SAMPLE_SCHEMA);
    ASSERT_TRUE(decoded.Ok()) << decoded.Error();
    EXPECT_EQ(decoded.Value().members[4].value, NrbfValue(NrbfList(std::in_place, {7, 8, 9})));
}

TEST(NrbfReaderTest, DamageIsRefusedWithItsReason) {
    for (const DamageCase& c : DamageCases()) {
        SCOPED_TRACE(c.name);
        NrbfResult<NrbfRecord> decoded = NrbfReader::Decode(c.damage(SampleBytes()), SAMPLE_SCHEMA);
        ASSERT_FALSE(decoded.Ok());
        EXPECT_NE(decoded.Error().find(c.reason), std::string::npos) << decoded.Error();
    }
}

TEST(NrbfReaderTest, EveryCutIsRefused) {
    const Bytes bytes = SampleBytes();
    // Starts with no bytes at all and stops one byte short of the whole, so the missing end marker
    // is covered too.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        NrbfResult<NrbfRecord> decoded = NrbfReader::Decode(cut, SAMPLE_SCHEMA);
        ASSERT_FALSE(decoded.Ok());
        EXPECT_FALSE(decoded.Error().empty());
    }
}

TEST(NrbfReaderTest, ClassNameIsReadWithoutTheRest) {
    const Bytes bytes = SampleBytes();
    // The cut falls just before the text "_count", which leaves the class name, the four-byte
    // member count and the length prefix of the first member name.
    Bytes head(bytes.begin(), std::search(bytes.begin(), bytes.end(), SAMPLE_MEMBERS[0].name.begin(),
                                          SAMPLE_MEMBERS[0].name.end()));
    NrbfResult<std::string> className = NrbfReader::ReadClassName(head);
    ASSERT_TRUE(className.Ok()) << className.Error();
    EXPECT_EQ(className.Value(), "Test.Sample");
    // Removing 6 bytes takes that prefix, the member count and the last letter of the class name,
    // so the name is incomplete and must be refused.
    EXPECT_FALSE(NrbfReader::ReadClassName(Bytes(head.begin(), head.end() - 6)).Ok());
}

} // namespace
} // namespace engine
