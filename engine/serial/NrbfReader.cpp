/*
 * Decodes one saved object and the integer lists it refers to. Decode walks the stream in its
 * fixed order: header, library, class name, member names and types, member values, then the list
 * and array records up to the end marker. List members hold only an object id when their value is
 * read, so the ids are collected in _listReferences and resolved once the maps of lists and arrays
 * are complete. Errors live in the shared ByteReader: after the first one the remaining steps read
 * nothing more, and the entry points check it at the end.
 */
#include "engine/serial/NrbfReader.h"

#include "engine/core/Log.h"
#include "engine/serial/NrbfFormat.h"

#include <algorithm>

namespace engine {

using namespace nrbf;

namespace {

template <class E> std::uint8_t Byte(E value) {
    return static_cast<std::uint8_t>(value);
}

// The enum has a fixed underlying type, so casting an arbitrary byte to it is well defined. A code
// outside the four cases gives no type, which ReadMemberType turns into a failure.
std::optional<NrbfType> TypeOfPrimitive(std::uint8_t primitive) {
    switch (static_cast<PrimitiveType>(primitive)) {
    case PrimitiveType::Boolean:
        return NrbfType::Boolean;
    case PrimitiveType::Int32:
        return NrbfType::Int32;
    case PrimitiveType::Single:
        return NrbfType::Single;
    case PrimitiveType::DateTime:
        return NrbfType::DateTime;
    }
    return std::nullopt;
}

} // namespace

// Stops right after the class name. Success says nothing about the members or the rest of the
// bytes, which Decode checks on its own full pass.
NrbfResult<std::string> NrbfReader::ReadClassName(std::span<const std::uint8_t> bytes) {
    NrbfReader reader(bytes);
    reader.ReadHeader();
    reader.ReadLibrary();
    std::string className = reader.ReadClassStart();
    if (reader._in.Failed()) {
        return NrbfResult<std::string>::Failure(reader._in.Error());
    }
    return className;
}

NrbfResult<NrbfRecord> NrbfReader::Decode(std::span<const std::uint8_t> bytes, const NrbfSchema& schema) {
    NrbfReader reader(bytes);
    NrbfRecord record;
    reader.ReadHeader();
    record.libraryName = reader.ReadLibrary();
    record.className = reader.ReadClassStart();
    // Compared before the member info is read, so that a file of another class is reported as such
    // and not as a member mismatch.
    if (!reader._in.Failed() && record.className != schema.className) {
        reader._in.Fail("the object is a " + Quoted(record.className) + ", not a " +
                        Quoted(schema.className));
    }
    std::vector<std::size_t> order = reader.ReadMemberInfo(schema);
    // Every schema member gets its slot first, because the values below arrive in file order and
    // are stored by index.
    for (const NrbfMemberSchema& member : schema.members) {
        record.members.push_back({std::string(member.name), DefaultValue(member.type)});
    }
    // With schema members A, B and a file that stores B, A, the order is {1, 0}: the first value
    // read goes to members[1]. Reading in schema order instead would take bytes for the wrong
    // member.
    for (std::size_t index : order) {
        record.members[index].value = reader.ReadValue(schema.members[index].type, index);
    }
    reader.ReadReferencedObjects();
    reader.ResolveLists(record);
    reader.ExpectEnd();
    if (reader._in.Failed()) {
        return NrbfResult<NrbfRecord>::Failure(reader._in.Error());
    }
    return record;
}

void NrbfReader::ExpectByte(std::uint8_t expected, std::string_view what) {
    // Taken before the read, so the message points at the start of the value and not past it.
    std::size_t at = _in.Position();
    std::uint8_t found = _in.ReadByte();
    if (!_in.Failed() && found != expected) {
        _in.Fail(std::string(what) + " at byte " + std::to_string(at) + " is " + std::to_string(found) +
                 ", expected " + std::to_string(expected));
    }
}

void NrbfReader::ExpectInt32(std::int32_t expected, std::string_view what) {
    std::size_t at = _in.Position();
    std::int32_t found = _in.ReadInt32();
    if (!_in.Failed() && found != expected) {
        _in.Fail(std::string(what) + " at byte " + std::to_string(at) + " is " + std::to_string(found) +
                 ", expected " + std::to_string(expected));
    }
}

void NrbfReader::ExpectString(std::string_view expected, std::string_view what) {
    std::size_t at = _in.Position();
    std::string found = _in.ReadString();
    if (!_in.Failed() && found != expected) {
        _in.Fail(std::string(what) + " at byte " + std::to_string(at) + " is " + Quoted(found) +
                 ", expected " + Quoted(expected));
    }
}

void NrbfReader::ReadHeader() {
    ExpectByte(Byte(RecordType::SerializationHeader), "the header record type");
    ExpectInt32(ROOT_ID, "the root id");
    ExpectInt32(HEADER_ID, "the header id");
    ExpectInt32(MAJOR_VERSION, "the major version");
    ExpectInt32(MINOR_VERSION, "the minor version");
}

std::string NrbfReader::ReadLibrary() {
    ExpectByte(Byte(RecordType::BinaryLibrary), "the library record type");
    // Kept because the class's member info ends with a library id that must match this one. The
    // number itself is not compared with a constant.
    _libraryId = _in.ReadInt32();
    return _in.ReadString();
}

std::string NrbfReader::ReadClassStart() {
    ExpectByte(Byte(RecordType::ClassWithMembersAndTypes), "the object record type");
    ExpectInt32(ROOT_ID, "the object id");
    return _in.ReadString();
}

std::vector<std::size_t> NrbfReader::ReadMemberInfo(const NrbfSchema& schema) {
    std::int32_t count = _in.ReadInt32();
    // If reading the count failed, this Fail changes nothing and the earlier error stays. Passing
    // the check bounds the vectors below by the schema's size, whatever the file claims.
    if (_in.Failed() || count != static_cast<std::int32_t>(schema.members.size())) {
        _in.Fail("the object has " + std::to_string(count) + " members, expected " +
                 std::to_string(schema.members.size()));
        return {};
    }
    std::vector<std::string> names(static_cast<std::size_t>(count));
    for (std::string& name : names) {
        name = _in.ReadString();
    }
    // The stream holds all names, then all binary types, and only then the extra type details of
    // each member. The three loops therefore can't be merged into one.
    std::vector<std::uint8_t> binaryTypes(names.size());
    for (std::uint8_t& binaryType : binaryTypes) {
        binaryType = _in.ReadByte();
    }
    std::vector<NrbfType> types;
    for (std::size_t i = 0; i < names.size(); ++i) {
        types.push_back(ReadMemberType(binaryTypes[i], names[i]));
    }
    ExpectInt32(_libraryId, "the object's library id");
    return MatchMembers(names, types, schema);
}

// Reads the detail that follows for this binary type: a class name for a system class, one byte
// for a primitive. The Int32 returned on failure is a placeholder that is never matched, since
// MatchMembers skips its loop once the reader has failed.
NrbfType NrbfReader::ReadMemberType(std::uint8_t binaryType, const std::string& name) {
    if (_in.Failed()) {
        return NrbfType::Int32;
    }
    if (binaryType == Byte(BinaryType::SystemClass)) {
        ExpectString(LIST_TYPE_NAME, "the class of member " + Quoted(name));
        return NrbfType::Int32List;
    }
    if (binaryType != Byte(BinaryType::Primitive)) {
        _in.Fail("member " + Quoted(name) + " has the unsupported binary type " + std::to_string(binaryType));
        return NrbfType::Int32;
    }
    std::uint8_t primitive = _in.ReadByte();
    std::optional<NrbfType> type = TypeOfPrimitive(primitive);
    if (!_in.Failed() && !type) {
        _in.Fail("member " + Quoted(name) + " has the unsupported primitive type " +
                 std::to_string(primitive));
    }
    return type.value_or(NrbfType::Int32);
}

// The caller has already checked that the counts are equal. As unknown and repeated names fail
// here, a successful match fills each schema member exactly once, and none is left at its default
// unnoticed.
std::vector<std::size_t> NrbfReader::MatchMembers(const std::vector<std::string>& names,
                                                  const std::vector<NrbfType>& types,
                                                  const NrbfSchema& schema) {
    std::vector<std::size_t> order;
    std::vector<bool> filled(schema.members.size(), false);
    for (std::size_t i = 0; i < names.size() && !_in.Failed(); ++i) {
        auto it = std::find_if(schema.members.begin(), schema.members.end(),
                               [&](const NrbfMemberSchema& member) { return member.name == names[i]; });
        if (it == schema.members.end()) {
            _in.Fail("unexpected member " + Quoted(names[i]));
            break;
        }
        auto index = static_cast<std::size_t>(it - schema.members.begin());
        // Without this check a file naming A twice would pass the count check for a schema of A
        // and B while B stayed unset.
        if (filled[index]) {
            _in.Fail("member " + Quoted(names[i]) + " appears twice");
        } else if (types[i] != it->type) {
            _in.Fail("member " + Quoted(names[i]) + " is " + std::string(TypeName(types[i])) + ", expected " +
                     std::string(TypeName(it->type)));
        }
        filled[index] = true;
        order.push_back(index);
    }
    return order;
}

// `member` is the index in the schema, not in the file. It matters only for lists, where it
// records which member ResolveLists must fill.
NrbfValue NrbfReader::ReadValue(NrbfType type, std::size_t member) {
    switch (type) {
    case NrbfType::Int32:
        return _in.ReadInt32();
    case NrbfType::Single:
        return _in.ReadSingle();
    case NrbfType::Boolean:
        return _in.ReadByte() != 0;
    case NrbfType::DateTime: {
        std::optional<DateTimeValue> date =
            DateTimeValue::FromBinary(static_cast<std::uint64_t>(_in.ReadInt64()));
        if (!date) {
            _in.Fail("a date lies beyond the last representable day");
        }
        // The never-set date only stands in here, as the failure makes Decode drop the record.
        return date.value_or(DateTimeValue{});
    }
    case NrbfType::Int32List:
        break;
    }
    std::size_t at = _in.Position();
    std::uint8_t recordType = _in.ReadByte();
    if (recordType == Byte(RecordType::MemberReference)) {
        // The list object comes later in the stream, so only its id can be noted now. Both a
        // reference and a null record return an absent list; a null one stays absent.
        _listReferences.push_back({member, _in.ReadInt32()});
    } else if (!_in.Failed() && recordType != Byte(RecordType::ObjectNull)) {
        _in.Fail("a list member at byte " + std::to_string(at) + " has record type " +
                 std::to_string(recordType));
    }
    return NrbfList{};
}

// Lists and arrays may come in any order, since nothing is linked until the end marker. At the end
// of the bytes ReadByte fails and returns 0, which matches no accepted record type, so the loop
// ends.
void NrbfReader::ReadReferencedObjects() {
    while (!_in.Failed()) {
        std::size_t at = _in.Position();
        std::uint8_t recordType = _in.ReadByte();
        if (recordType == Byte(RecordType::MessageEnd)) {
            return;
        }
        if (recordType == Byte(RecordType::SystemClassWithMembersAndTypes)) {
            ReadListObject();
        } else if (recordType == Byte(RecordType::ArraySinglePrimitive)) {
            ReadArray();
        } else {
            _in.Fail("unexpected record type " + std::to_string(recordType) + " at byte " +
                     std::to_string(at));
        }
    }
}

// Accepts a single layout: items, size and version, in that order, all based on Int32. Changing
// the order of these checks would misread the stream, because each one consumes its bytes.
void NrbfReader::ReadListObject() {
    std::int32_t id = _in.ReadInt32();
    ExpectString(LIST_TYPE_NAME, "the list class");
    ExpectInt32(LIST_MEMBER_COUNT, "the list member count");
    ExpectString(LIST_ITEMS, "the first list member");
    ExpectString(LIST_SIZE, "the second list member");
    ExpectString(LIST_VERSION, "the third list member");
    ExpectByte(Byte(BinaryType::PrimitiveArray), "the binary type of the list items");
    ExpectByte(Byte(BinaryType::Primitive), "the binary type of the list size");
    ExpectByte(Byte(BinaryType::Primitive), "the binary type of the list version");
    for (int i = 0; i < LIST_MEMBER_COUNT; ++i) {
        ExpectByte(Byte(PrimitiveType::Int32), "a list member's item type");
    }
    ExpectByte(Byte(RecordType::MemberReference), "the list items' record type");
    ListObject list{};
    // The items are a separate array record, possibly not read yet, so only its id is kept. The
    // size is stored apart from the array's length because the array may be longer than the list.
    list.itemsId = _in.ReadInt32();
    list.size = _in.ReadInt32();
    _in.ReadInt32(); // The list's version counter means nothing once stored.
    if (ClaimObjectId(id)) {
        _lists.emplace(id, list);
    }
}

void NrbfReader::ReadArray() {
    std::int32_t id = _in.ReadInt32();
    std::int32_t length = _in.ReadInt32();
    ExpectByte(Byte(PrimitiveType::Int32), "the array item type");
    if (_in.Failed()) {
        return;
    }
    // Checked before the vector is allocated. Dividing the remaining bytes avoids overflow in a
    // multiplication: with 10 bytes left, at most 2 entries are accepted. The negative test comes
    // first because the cast would turn -1 into a huge count.
    if (length < 0 || static_cast<std::size_t>(length) > _in.Remaining() / sizeof(std::int32_t)) {
        _in.Fail("an array claims " + std::to_string(length) + " entries, " +
                 std::to_string(_in.Remaining()) + " bytes remain");
        return;
    }
    std::vector<std::int32_t> items(static_cast<std::size_t>(length));
    for (std::int32_t& item : items) {
        item = _in.ReadInt32();
    }
    if (ClaimObjectId(id)) {
        _arrays.emplace(id, std::move(items));
    }
}

// Lists and arrays share one id space, so both maps are searched. Ids up to LIBRARY_ID, zero and
// negative ones included, are refused. Callers claim the id only after reading the whole object,
// so a failed read stores nothing.
bool NrbfReader::ClaimObjectId(std::int32_t id) {
    if (_in.Failed()) {
        return false;
    }
    if (id <= LIBRARY_ID || _lists.contains(id) || _arrays.contains(id)) {
        _in.Fail("object id " + std::to_string(id) + " is reserved or used twice");
        return false;
    }
    return true;
}

// Follows two steps, from the member's reference to the list and from the list to its array, then
// copies the used part. A list of size 3 over an array of 4 items yields the first 3; a size of 5
// fails. Size 0 gives a present but empty list, unlike a null member.
void NrbfReader::ResolveLists(NrbfRecord& record) {
    for (const ListReference& reference : _listReferences) {
        if (_in.Failed()) {
            return;
        }
        const std::string& name = record.members[reference.member].name;
        auto list = _lists.find(reference.objectId);
        auto items = list == _lists.end() ? _arrays.end() : _arrays.find(list->second.itemsId);
        // Covers both a missing list and a missing array, so the branches below can use both
        // iterators.
        if (items == _arrays.end()) {
            _in.Fail("list member " + Quoted(name) + " refers to a missing object");
        } else if (list->second.size < 0 ||
                   static_cast<std::size_t>(list->second.size) > items->second.size()) {
            _in.Fail("list member " + Quoted(name) + " has size " + std::to_string(list->second.size) +
                     " beyond its " + std::to_string(items->second.size()) + " items");
        } else {
            const std::vector<std::int32_t>& all = items->second;
            record.members[reference.member].value =
                NrbfList(std::in_place, all.begin(), all.begin() + list->second.size);
        }
    }
}

// Runs last, when the end marker has been consumed and no bytes may be left.
void NrbfReader::ExpectEnd() {
    if (!_in.Failed() && _in.Remaining() != 0) {
        _in.Fail(std::to_string(_in.Remaining()) + " bytes follow the end marker");
    }
}

} // namespace engine
