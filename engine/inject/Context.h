#pragma once

#include "engine/core/Component.h"
#include "engine/inject/Container.h"

#include <memory>

namespace engine {

// The object whose installers make a scene's bindings. Every object of the scene resolves from
// them unless a nested context is nearer. At most one per scene.
class SceneContext : public Component {
  public:
    // Made by the composer when the scene loads.
    Container& Open(Scene& scene);
    Container* GetContainer() const { return _container.get(); }

  private:
    std::unique_ptr<Container> _container;
};

// A nested context: its object and everything under it resolve from its installers' bindings
// first, then from the contexts above.
class ObjectContext : public Component {
  public:
    // Made by the composer; `parent` is null in a scene without a scene context.
    Container& Open(Container* parent);
    Container* GetContainer() const { return _container.get(); }

  private:
    std::unique_ptr<Container> _container;
};

} // namespace engine
