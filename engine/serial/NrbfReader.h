#pragma once

#include "engine/serial/ByteReader.h"
#include "engine/serial/NrbfRecord.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Decodes a save file written by NrbfWriter or by the reference run time's formatter. The bytes are
// outside input: only the record shapes a saved model uses are accepted, every length and count is
// checked against the bytes that remain, nothing may follow the end marker, and the class named in
// the file is only compared with the one the caller expects, never looked up.
class NrbfReader {
  public:
    // The full class name of the file's object, to pick the schema for Decode.
    static NrbfResult<std::string> ReadClassName(std::span<const std::uint8_t> bytes);
    // The record with the schema's class and members in the schema's order. Members are matched by
    // name; the library name is kept but not checked.
    static NrbfResult<NrbfRecord> Decode(std::span<const std::uint8_t> bytes, const NrbfSchema& schema);

  private:
    struct ListObject {
        std::int32_t itemsId;
        std::int32_t size;
    };
    struct ListReference {
        std::size_t member;
        std::int32_t objectId;
    };

    explicit NrbfReader(std::span<const std::uint8_t> bytes) : _in(bytes) {}

    void ExpectByte(std::uint8_t expected, std::string_view what);
    void ExpectInt32(std::int32_t expected, std::string_view what);
    void ExpectString(std::string_view expected, std::string_view what);

    void ReadHeader();
    std::string ReadLibrary();
    std::string ReadClassStart();
    // For each member in file order, the index of the schema member it fills.
    std::vector<std::size_t> ReadMemberInfo(const NrbfSchema& schema);
    NrbfType ReadMemberType(std::uint8_t binaryType, const std::string& name);
    std::vector<std::size_t> MatchMembers(const std::vector<std::string>& names,
                                          const std::vector<NrbfType>& types, const NrbfSchema& schema);
    NrbfValue ReadValue(NrbfType type, std::size_t member);
    void ReadReferencedObjects();
    void ReadListObject();
    void ReadArray();
    bool ClaimObjectId(std::int32_t id);
    void ResolveLists(NrbfRecord& record);
    void ExpectEnd();

    ByteReader _in;
    std::int32_t _libraryId = 0;
    std::vector<ListReference> _listReferences;
    std::map<std::int32_t, ListObject> _lists;
    std::map<std::int32_t, std::vector<std::int32_t>> _arrays;
};

} // namespace engine
