/*
 * Lets GoogleTest print engine records and values in failed assertions: it finds these PrintTo
 * overloads by argument-dependent lookup, so they must stay in the namespace of the types. The
 * record overload hands each member's value to the value overload.
 */
#pragma once

#include "engine/serial/NrbfRecord.h"

#include <ostream>

// Readable records in test failure messages.
namespace engine {

inline void PrintTo(const NrbfValue& value, std::ostream* out) {
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, DateTimeValue>) {
                *out << "date(" << v.TicksValue() << ", kind " << static_cast<int>(v.Kind()) << ")";
            } else if constexpr (std::is_same_v<V, NrbfList>) {
                if (!v) {
                    *out << "null";
                    // Leaves only the visitor, so a record's remaining members still get printed.
                    return;
                }
                *out << "[";
                for (std::size_t i = 0; i < v->size(); ++i) {
                    *out << (i == 0 ? "" : ", ") << (*v)[i];
                }
                *out << "]";
            } else {
                *out << v;
            }
        },
        value);
}

// A record with one member prints as: Name { _count = 17; } from "Library".
inline void PrintTo(const NrbfRecord& record, std::ostream* out) {
    *out << record.className << " {";
    for (const NrbfMember& member : record.members) {
        *out << " " << member.name << " = ";
        PrintTo(member.value, out);
        *out << ";";
    }
    *out << " } from \"" << record.libraryName << "\"";
}

} // namespace engine
