#pragma once

#include "engine/serial/NrbfRecord.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// Encodes one record as a complete save file of the binary object format: header, library, the
// object with its members, the lists it refers to, end marker.
class NrbfWriter {
  public:
    static std::vector<std::uint8_t> Encode(const NrbfRecord& record);

  private:
    void WriteByte(std::uint8_t value) { _bytes.push_back(value); }
    void WriteInt32(std::int32_t value);
    void WriteInt64(std::int64_t value);
    void WriteSingle(float value);
    void WriteString(std::string_view text);

    void WriteHeader();
    void WriteLibrary(std::string_view name);
    void WriteClass(const NrbfRecord& record);
    void WriteMemberTypes(const std::vector<NrbfMember>& members);
    void WriteMemberValue(const NrbfValue& value, std::int32_t& nextListId);
    void WriteList(std::int32_t listId, const std::vector<std::int32_t>& items);

    std::vector<std::uint8_t> _bytes;
};

} // namespace engine
