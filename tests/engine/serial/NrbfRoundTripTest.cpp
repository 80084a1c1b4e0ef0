/*
 * Checks that encoding a record and decoding it again gives an equal record, for primitives, lists
 * and long names. The schema for each decode is derived from the record itself, so adding a case
 * needs nothing but the record. A final test reverses the schema to show that members are matched
 * by name and returned in schema order.
 */
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "support/NrbfPrint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

namespace engine {
namespace {

std::vector<NrbfMemberSchema> MembersOf(const NrbfRecord& record) {
    std::vector<NrbfMemberSchema> members;
    for (const NrbfMember& member : record.members) {
        // The type comes from the kind of value held, so an absent list still yields a list
        // member.
        members.push_back({member.name, TypeOf(member.value)});
    }
    return members;
}

std::vector<std::int32_t> Count(std::int32_t n) {
    std::vector<std::int32_t> items(static_cast<std::size_t>(n));
    // Starts at half of -n so that both signs occur: Count(5000) runs from -2500 to 2499.
    std::iota(items.begin(), items.end(), -n / 2);
    return items;
}

struct RoundTripCase {
    const char* name;
    NrbfRecord record;
};

std::vector<RoundTripCase> RoundTripCases() {
    constexpr auto INT_MIN32 = std::numeric_limits<std::int32_t>::min();
    constexpr auto INT_MAX32 = std::numeric_limits<std::int32_t>::max();
    // Absent and empty lists are separate cases and must not turn into each other. A plain integer
    // stands between lists, so their references are not all adjacent. The long names cross the
    // limits of the length prefix: 128 is the first length that needs two groups of seven bits,
    // 300 also takes two, and 20000 takes three because it is above 16383.
    return {
        {"no members", {"Empty", "Lib", {}}},
        {"every primitive",
         {"Ns.Every",
          "Lib, Version=1.0.0.0",
          {{"_min", INT_MIN32},
           {"_max", INT_MAX32},
           {"_negativeZero", -0.0f},
           {"_infinity", std::numeric_limits<float>::infinity()},
           {"_tiny", std::numeric_limits<float>::denorm_min()},
           {"_off", false},
           {"_on", true},
           {"_unset", DateTimeValue{}},
           {"_utc", DateTimeValue(638'000'000'000'000'001, DateTimeKind::Utc)},
           {"_local", DateTimeValue(DateTimeValue::MAX_TICKS, DateTimeKind::Local)}}}},
        {"lists of every shape",
         {"Lists",
          "Lib",
          {{"_absent", NrbfList{}},
           {"_empty", NrbfList(std::in_place)},
           {"_one", NrbfList(std::in_place, {INT_MIN32})},
           {"_between", 5},
           {"_long", NrbfList(Count(5000))},
           {"_absentAgain", NrbfList{}},
           {"_last", NrbfList(std::in_place, {1, 2, 3})}}}},
        {"names that need longer length prefixes",
         {std::string(20000, 'C'), std::string(300, 'L'), {{std::string(128, 'm'), 1}, {"_größe", 2.5f}}}},
    };
}

TEST(NrbfRoundTripTest, DecodingWhatWasEncodedGivesTheSameRecord) {
    for (const RoundTripCase& c : RoundTripCases()) {
        SCOPED_TRACE(c.name);
        std::vector<NrbfMemberSchema> members = MembersOf(c.record);
        std::vector<std::uint8_t> bytes = NrbfWriter::Encode(c.record);
        NrbfResult<NrbfRecord> decoded = NrbfReader::Decode(bytes, {c.record.className, members});
        ASSERT_TRUE(decoded.Ok()) << decoded.Error();
        EXPECT_EQ(decoded.Value(), c.record);

        // The class name is also read from the complete bytes, showing that data after it does no
        // harm to the shorter path.
        NrbfResult<std::string> className = NrbfReader::ReadClassName(bytes);
        ASSERT_TRUE(className.Ok()) << className.Error();
        EXPECT_EQ(className.Value(), c.record.className);
    }
}

TEST(NrbfRoundTripTest, MembersAreMatchedByNameInTheSchemaOrder) {
    // Index 2 is the case with lists of every shape. Several of its members share a type, so
    // matching by position would put values under the wrong names, and inserting cases before it
    // changes which record is used here.
    NrbfRecord record = RoundTripCases()[2].record;
    std::vector<NrbfMemberSchema> members = MembersOf(record);
    std::reverse(members.begin(), members.end());
    NrbfResult<NrbfRecord> decoded =
        NrbfReader::Decode(NrbfWriter::Encode(record), {record.className, members});
    ASSERT_TRUE(decoded.Ok()) << decoded.Error();
    // Must come after the encoding above: the bytes keep the original order, and the record is
    // reversed only to serve as the expected result, with _last now first.
    std::reverse(record.members.begin(), record.members.end());
    EXPECT_EQ(decoded.Value(), record);
}

} // namespace
} // namespace engine
