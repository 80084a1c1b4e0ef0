#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tessary::Grade {

// The entry of a per-level list for `level`; a level beyond the list names the grader and the list,
// since the scene check should have refused such a list.
template <class T>
T LevelEntry(const std::vector<T>& list, int level, const char* name, const std::string& owner) {
    if (level < 0 || static_cast<std::size_t>(level) >= list.size()) {
        throw std::out_of_range("grader '" + owner + "' has no " + name + " entry for level " +
                                std::to_string(level));
    }
    return list[static_cast<std::size_t>(level)];
}

} // namespace Tessary::Grade
