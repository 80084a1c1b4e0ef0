#pragma once

#include <cstdint>
#include <string_view>

// The parts of the binary object format that saved records use, shared by the reader and the writer.
namespace engine::nrbf {

enum class RecordType : std::uint8_t {
    SerializationHeader = 0,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ArraySinglePrimitive = 15,
};

enum class BinaryType : std::uint8_t { Primitive = 0, SystemClass = 3, PrimitiveArray = 7 };

enum class PrimitiveType : std::uint8_t { Boolean = 1, Int32 = 8, Single = 11, DateTime = 13 };

constexpr std::int32_t ROOT_ID = 1;
constexpr std::int32_t HEADER_ID = -1;
constexpr std::int32_t MAJOR_VERSION = 1;
constexpr std::int32_t MINOR_VERSION = 0;
constexpr std::int32_t LIBRARY_ID = 2;
// Lists and their item arrays take the object ids after the root and the library.
constexpr std::int32_t FIRST_LIST_ID = 3;

constexpr std::string_view LIST_TYPE_NAME =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
constexpr std::string_view LIST_ITEMS = "_items";
constexpr std::string_view LIST_SIZE = "_size";
constexpr std::string_view LIST_VERSION = "_version";
constexpr std::int32_t LIST_MEMBER_COUNT = 3;

} // namespace engine::nrbf
