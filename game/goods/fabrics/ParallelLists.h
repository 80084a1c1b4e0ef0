#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <cstddef>
#include <string>

// Two scene lists that go index by index must be equally long: a scene that breaks this is a fault
// of its author, named in the log; the machine then shows nothing rather than reading past a list.
inline bool ParallelListsMatch(const engine::Component& owner, const char* first, std::size_t firstSize,
                               const char* second, std::size_t secondSize) {
    if (firstSize == secondSize) {
        return true;
    }
    owner.GetEngine().GetLog().Error("machine '" + owner.GetGameObject().Name() + "': " + first + " lists " +
                                     std::to_string(firstSize) + " entries but " + second + " lists " +
                                     std::to_string(secondSize));
    return false;
}
