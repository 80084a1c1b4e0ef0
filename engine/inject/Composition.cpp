/*
 * Hooks ComposeScene into the engine as a scene composer when constructed.
 */
#include "engine/inject/Composition.h"

#include "engine/inject/Composer.h"

namespace engine {

Composition::Composition(Engine& engine) {
    engine.AddSceneComposer([](Scene& scene) { ComposeScene(scene); });
}

} // namespace engine
