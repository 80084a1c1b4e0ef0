/*
 * Compares the scene manager's load count with the one last seen, so several builds between two
 * calls are told once.
 */
#include "app/SceneLoads.h"

#include "engine/core/SceneManager.h"

bool SceneLoads::Changed() {
    bool changed = _scenes.LoadCount() != _seen;
    _seen = _scenes.LoadCount();
    return changed;
}
