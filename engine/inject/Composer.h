#pragma once

namespace engine {

class Container;
class GameObject;
class Scene;

// Composes the objects of a scene that has just been built: opens its contexts (the scene's, then
// the nested ones, parents first), runs their installers, then calls every inject method of every
// component, inactive ones included, in scene order. Throws InjectError naming what is missing and
// who asked.
void ComposeScene(Scene& scene);
// The same for an instance built at run time (a pool member), under the context `base`.
void ComposeInstance(GameObject& root, Container& base);
// The context an object resolves from: the nearest nested context above it (or on it), else its
// scene's; null when there is none.
Container* ContainerOf(GameObject& object);

} // namespace engine
