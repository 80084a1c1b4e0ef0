#pragma once

#include "engine/core/Component.h"
#include "engine/media/Material.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <utility>

namespace engine {

// Draws its object with its material while enabled; hiding a model is disabling its renderer.
class Renderer : public Component {
  public:
    // The shape drawn, filling the unit cube about the object's origin, so that the scale is its
    // size: the box is that cube, the sphere, the upright cylinder and the capsule are 1 across and
    // 1 high, the plane is the cube's horizontal middle face, seen from above. A capsule keeps its
    // ends round at any scale: scaled higher than wide it is a pill, not a stretched sphere.
    enum class Mesh { Box = 0, Cylinder = 1, Sphere = 2, Capsule = 3, Plane = 4 };

    // The shared material named by `_sharedMaterial` when there is one, else the renderer's own.
    Material& GetMaterial();
    const Material& GetMaterial() const { return const_cast<Renderer*>(this)->GetMaterial(); }
    const std::string& SharedMaterial() const { return _sharedMaterial; }
    void SetSharedMaterial(std::string name) { _sharedMaterial = std::move(name); }
    Mesh GetMesh() const { return _mesh; }
    void SetMesh(Mesh mesh) { _mesh = mesh; }

    template <class B> static void Describe(B& t) {
        t.Field("_material", &Renderer::_material)
            .Field("_mesh", &Renderer::_mesh)
            .Field("_sharedMaterial", &Renderer::_sharedMaterial);
    }

  private:
    Material _material;
    Mesh _mesh = Mesh::Box;
    // The first renderer to name a shared material gives it its own material as the start.
    std::string _sharedMaterial;
};

class LoadContext;
// Scene files give the shape by its number; one outside the list is refused.
void ReadField(const nlohmann::json& j, Renderer::Mesh& value, LoadContext& ctx);

} // namespace engine
