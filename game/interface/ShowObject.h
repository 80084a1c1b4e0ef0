#pragma once

#include "engine/core/GameObject.h"

// Shows or hides an optional part of a menu or panel; one the scene left empty is skipped.
inline void ShowObject(engine::GameObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}
