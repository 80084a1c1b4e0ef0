#pragma once

#include "engine/core/GameObject.h"

// Shows or hides an optional part of a plate.
inline void ShowObject(engine::GameObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}
