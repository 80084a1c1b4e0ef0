#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <vector>

// Every component of type T on the scene's objects, active or not, in the scene's order.
template <class T> std::vector<T*> ComponentsIn(const engine::Scene& scene) {
    std::vector<T*> found;
    for (const auto& object : scene.Objects()) {
        for (T* component : object->GetComponents<T>()) {
            found.push_back(component);
        }
    }
    return found;
}

// The scene's first component of type T, or null when it has none.
template <class T> T* FirstIn(const engine::Scene& scene) {
    for (const auto& object : scene.Objects()) {
        if (T* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}
