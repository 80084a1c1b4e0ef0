/*
 * Maps between member types, the values that hold them and the names used in error messages.
 */
#include "engine/serial/NrbfRecord.h"

namespace engine {

// The cast holds only while enum and variant keep the same order: a DateTimeValue has index 3,
// which is NrbfType::DateTime. Add or move entries in both together.
NrbfType TypeOf(const NrbfValue& value) {
    return static_cast<NrbfType>(value.index());
}

NrbfValue DefaultValue(NrbfType type) {
    switch (type) {
    case NrbfType::Int32:
        return std::int32_t{0};
    case NrbfType::Single:
        return 0.0f;
    case NrbfType::Boolean:
        return false;
    case NrbfType::DateTime:
        return DateTimeValue{};
    case NrbfType::Int32List:
        return NrbfList{};
    }
    return std::int32_t{0};
}

std::string_view TypeName(NrbfType type) {
    switch (type) {
    case NrbfType::Int32:
        return "Int32";
    case NrbfType::Single:
        return "Single";
    case NrbfType::Boolean:
        return "Boolean";
    case NrbfType::DateTime:
        return "DateTime";
    case NrbfType::Int32List:
        return "List of Int32";
    }
    return "unknown";
}

} // namespace engine
