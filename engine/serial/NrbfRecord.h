#pragma once

#include "engine/serial/DateTimeValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// The member types a saved record can hold. The order matches the alternatives of NrbfValue.
enum class NrbfType : std::uint8_t { Int32, Single, Boolean, DateTime, Int32List };

// A list member: absent (null in the file) or the list's entries.
using NrbfList = std::optional<std::vector<std::int32_t>>;
using NrbfValue = std::variant<std::int32_t, float, bool, DateTimeValue, NrbfList>;

NrbfType TypeOf(const NrbfValue& value);
// Zero, false, the never-set date or no list.
NrbfValue DefaultValue(NrbfType type);
std::string_view TypeName(NrbfType type);

struct NrbfMember {
    std::string name;
    NrbfValue value;

    bool operator==(const NrbfMember&) const = default;
};

// One object of a save file: its full class name, the name of the library defining that class and
// its members in declared order.
struct NrbfRecord {
    std::string className;
    std::string libraryName;
    std::vector<NrbfMember> members;

    bool operator==(const NrbfRecord&) const = default;
};

struct NrbfMemberSchema {
    std::string_view name;
    NrbfType type;
};

// What a reader expects of a record: the class name and the members with their types. Both must
// outlive the read.
struct NrbfSchema {
    std::string_view className;
    std::span<const NrbfMemberSchema> members;
};

// A decoded value or the reason there is none.
template <class T> class NrbfResult {
  public:
    NrbfResult(T value) : _value(std::move(value)) {}
    static NrbfResult Failure(std::string message) { return NrbfResult(FailureTag{}, std::move(message)); }

    bool Ok() const { return _value.has_value(); }
    const T& Value() const& { return *_value; }
    T&& Value() && { return std::move(*_value); }
    const std::string& Error() const { return _error; }

  private:
    struct FailureTag {};
    NrbfResult(FailureTag, std::string message) : _error(std::move(message)) {}

    std::optional<T> _value;
    std::string _error;
};

} // namespace engine
