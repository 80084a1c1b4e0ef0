#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <stdexcept>
#include <string>

// Objects and components of a test's scene by name. A missing one fails the test naming it, rather
// than crashing the test program.
inline engine::GameObject& ObjectNamed(const engine::Scene* scene, const std::string& name) {
    engine::GameObject* found = scene ? scene->FindByName(name) : nullptr;
    if (!found) {
        throw std::runtime_error("no object " + name);
    }
    return *found;
}

template <class T> T& ComponentNamed(const engine::Scene* scene, const std::string& name) {
    T* found = ObjectNamed(scene, name).GetComponent<T>();
    if (!found) {
        throw std::runtime_error(name + " has no such component");
    }
    return *found;
}
