/*
 * Builds the bytes of one save in a single forward pass over a buffer that only grows. Encode
 * drives a short-lived writer through header, library, class and end marker, and each step appends
 * through the small Write helpers. WriteClass does the central work: it writes the member names,
 * their types and their values, then the lists those values refer to. References and lists are
 * matched only by ids counted the same way in two loops, so the order of calls is part of the
 * format.
 */
#include "engine/serial/NrbfWriter.h"

#include "engine/serial/NrbfFormat.h"

#include <bit>
#include <cstring>

namespace engine {

using namespace nrbf;

namespace {

// Int32 is the fallback for whatever has no case, a list included, so WriteMemberTypes must sort
// lists out before asking.
PrimitiveType PrimitiveOf(NrbfType type) {
    switch (type) {
    case NrbfType::Single:
        return PrimitiveType::Single;
    case NrbfType::Boolean:
        return PrimitiveType::Boolean;
    case NrbfType::DateTime:
        return PrimitiveType::DateTime;
    default:
        return PrimitiveType::Int32;
    }
}

template <class E> std::uint8_t Byte(E value) {
    return static_cast<std::uint8_t>(value);
}

template <class T> void AppendLittleEndian(std::vector<std::uint8_t>& bytes, T value) {
    // The memcpy below copies the value in the machine's own byte order, so a big-endian build has
    // to stop here instead of writing swapped numbers.
    static_assert(std::endian::native == std::endian::little, "the save format is little-endian");
    std::size_t at = bytes.size();
    bytes.resize(at + sizeof(T));
    std::memcpy(bytes.data() + at, &value, sizeof(T));
}

} // namespace

std::vector<std::uint8_t> NrbfWriter::Encode(const NrbfRecord& record) {
    NrbfWriter writer;
    writer.WriteHeader();
    writer.WriteLibrary(record.libraryName);
    writer.WriteClass(record);
    writer.WriteByte(Byte(RecordType::MessageEnd));
    // `_bytes` is a member, not a local, so without the move the return would copy the whole
    // buffer.
    return std::move(writer._bytes);
}

void NrbfWriter::WriteInt32(std::int32_t value) {
    AppendLittleEndian(_bytes, value);
}

void NrbfWriter::WriteInt64(std::int64_t value) {
    AppendLittleEndian(_bytes, value);
}

void NrbfWriter::WriteSingle(float value) {
    AppendLittleEndian(_bytes, value);
}

void NrbfWriter::WriteString(std::string_view text) {
    // The length goes first, seven bits per byte with the lowest bits leading, and the high bit
    // says that another byte follows. A length of 300 (0x12C) becomes 0xAC, then 0x02. It counts
    // bytes, not characters, and an empty string is a single 0 byte.
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
        WriteByte(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    WriteByte(static_cast<std::uint8_t>(length));
    _bytes.insert(_bytes.end(), text.begin(), text.end());
}

void NrbfWriter::WriteHeader() {
    WriteByte(Byte(RecordType::SerializationHeader));
    WriteInt32(ROOT_ID);
    WriteInt32(HEADER_ID);
    WriteInt32(MAJOR_VERSION);
    WriteInt32(MINOR_VERSION);
}

void NrbfWriter::WriteLibrary(std::string_view name) {
    WriteByte(Byte(RecordType::BinaryLibrary));
    WriteInt32(LIBRARY_ID);
    WriteString(name);
}

void NrbfWriter::WriteClass(const NrbfRecord& record) {
    WriteByte(Byte(RecordType::ClassWithMembersAndTypes));
    WriteInt32(ROOT_ID);
    WriteString(record.className);
    WriteInt32(static_cast<std::int32_t>(record.members.size()));
    for (const NrbfMember& member : record.members) {
        WriteString(member.name);
    }
    // Names, types and values are tied together by position alone, so all the loops must walk the
    // members in the same order.
    WriteMemberTypes(record.members);
    WriteInt32(LIBRARY_ID);

    // This counter hands out ids while the references are written, and `listId` below repeats the
    // count for the lists themselves. Both start at FIRST_LIST_ID and skip null lists; if one loop
    // changed alone, references would point at the wrong object.
    std::int32_t nextListId = FIRST_LIST_ID;
    for (const NrbfMember& member : record.members) {
        WriteMemberValue(member.value, nextListId);
    }
    // The lists follow the object that refers to them, in the order of their references.
    std::int32_t listId = FIRST_LIST_ID;
    for (const NrbfMember& member : record.members) {
        const NrbfList* list = std::get_if<NrbfList>(&member.value);
        if (list != nullptr && list->has_value()) {
            WriteList(listId, **list);
            // Each list uses two ids, its own and the next one for its item array. With a first id
            // of F, the first list takes F and F + 1, the second F + 2.
            listId += 2;
        }
    }
}

// Two passes are needed: the kinds of all members come first, then the detail of each, which is a
// class name for a list and a primitive type for the others.
void NrbfWriter::WriteMemberTypes(const std::vector<NrbfMember>& members) {
    for (const NrbfMember& member : members) {
        bool isList = TypeOf(member.value) == NrbfType::Int32List;
        WriteByte(Byte(isList ? BinaryType::SystemClass : BinaryType::Primitive));
    }
    for (const NrbfMember& member : members) {
        NrbfType type = TypeOf(member.value);
        if (type == NrbfType::Int32List) {
            WriteString(LIST_TYPE_NAME);
        } else {
            WriteByte(Byte(PrimitiveOf(type)));
        }
    }
}

void NrbfWriter::WriteMemberValue(const NrbfValue& value, std::int32_t& nextListId) {
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::int32_t>) {
                WriteInt32(v);
            } else if constexpr (std::is_same_v<V, float>) {
                WriteSingle(v);
            } else if constexpr (std::is_same_v<V, bool>) {
                WriteByte(v ? 1 : 0);
            } else if constexpr (std::is_same_v<V, DateTimeValue>) {
                // A date is stored as its 64-bit binary form, reinterpreted as signed without
                // changing the bits.
                WriteInt64(static_cast<std::int64_t>(v.ToBinary()));
            } else if (v.has_value()) {
                WriteByte(Byte(RecordType::MemberReference));
                WriteInt32(nextListId);
                nextListId += 2;
            } else {
                // A null list is one byte and takes no id, which is why the second loop in
                // WriteClass skips it too.
                WriteByte(Byte(RecordType::ObjectNull));
            }
        },
        value);
}

// Writes two records: the list object with its three members, then the array that holds the
// numbers. An empty list still gets both, with size 0.
void NrbfWriter::WriteList(std::int32_t listId, const std::vector<std::int32_t>& items) {
    auto size = static_cast<std::int32_t>(items.size());
    WriteByte(Byte(RecordType::SystemClassWithMembersAndTypes));
    WriteInt32(listId);
    WriteString(LIST_TYPE_NAME);
    WriteInt32(LIST_MEMBER_COUNT);
    WriteString(LIST_ITEMS);
    WriteString(LIST_SIZE);
    WriteString(LIST_VERSION);
    WriteByte(Byte(BinaryType::PrimitiveArray));
    WriteByte(Byte(BinaryType::Primitive));
    WriteByte(Byte(BinaryType::Primitive));
    // One entry per member: the element type of the item array, then the types of the size and
    // version numbers.
    for (int i = 0; i < LIST_MEMBER_COUNT; ++i) {
        WriteByte(Byte(PrimitiveType::Int32));
    }
    // The member values start here: a reference to the array written below under `listId + 1`, the
    // size, and a version of 0.
    WriteByte(Byte(RecordType::MemberReference));
    WriteInt32(listId + 1);
    WriteInt32(size);
    WriteInt32(0);

    WriteByte(Byte(RecordType::ArraySinglePrimitive));
    WriteInt32(listId + 1);
    WriteInt32(size);
    WriteByte(Byte(PrimitiveType::Int32));
    for (std::int32_t item : items) {
        WriteInt32(item);
    }
}

} // namespace engine
