#pragma once

#include "engine/core/Engine.h"
#include "engine/media/Material.h"

#include <map>
#include <string>

namespace engine {

// Materials that several renderers draw with, known by name and kept for the engine's life, as
// shared assets are: a change made through one of them shows on every renderer that names it, in
// every scene, until it is changed back.
class SharedMaterials : public EngineModule {
  public:
    explicit SharedMaterials(Engine&) {}

    // The material of `name`, made plain on first use.
    Material& Get(const std::string& name) { return _materials[name]; }
    bool Has(const std::string& name) const { return _materials.contains(name); }

  private:
    std::map<std::string, Material> _materials;
};

} // namespace engine
