/*
 * Creates the container each context component owns; opening again destroys the previous one,
 * leaving references to it invalid.
 */
#include "engine/inject/Context.h"

namespace engine {

Container& SceneContext::Open(Scene& scene) {
    // A null parent ends lookups here, and a null anchor makes Describe name the scene.
    _container = std::make_unique<Container>(GetEngine(), scene, nullptr, nullptr);
    return *_container;
}

Container& ObjectContext::Open(Container* parent) {
    _container =
        std::make_unique<Container>(GetEngine(), GetGameObject().GetScene(), &GetGameObject(), parent);
    return *_container;
}

} // namespace engine
