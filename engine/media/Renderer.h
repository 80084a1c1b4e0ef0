#pragma once

#include "engine/core/Component.h"
#include "engine/media/Material.h"

namespace engine {

// Draws its object with its material while enabled; hiding a model is disabling its renderer.
class Renderer : public Component {
  public:
    Material& GetMaterial() { return _material; }
    const Material& GetMaterial() const { return _material; }

    template <class B> static void Describe(B& t) { t.Field("_material", &Renderer::_material); }

  private:
    Material _material;
};

} // namespace engine
