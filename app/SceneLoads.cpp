#include "app/SceneLoads.h"

#include "engine/core/Engine.h"

SceneLoads::SceneLoads(engine::Engine& engine) {
    engine.AddSceneComposer([count = std::weak_ptr<std::uint64_t>(_count)](engine::Scene&) {
        if (auto alive = count.lock()) {
            ++*alive;
        }
    });
}

bool SceneLoads::Changed() {
    bool changed = *_count != _seen;
    _seen = *_count;
    return changed;
}
