/*
 * Chooses between a renderer's own material and a shared one, and reads the shape number from
 * scene files.
 */
#include "engine/media/Renderer.h"

#include "engine/assets/FieldCodec.h"
#include "engine/media/SharedMaterials.h"

namespace engine {

Material& Renderer::GetMaterial() {
    if (_sharedMaterial.empty()) {
        return _material;
    }
    SharedMaterials& shared = GetEngine().Module<SharedMaterials>();
    // Has must come before Get, which creates the entry. Only the first renderer's material is
    // copied in; later ones get the shared copy and their own is ignored.
    if (!shared.Has(_sharedMaterial)) {
        shared.Get(_sharedMaterial) = _material;
    }
    return shared.Get(_sharedMaterial);
}

void ReadField(const nlohmann::json& j, Renderer::Mesh& value, LoadContext& ctx) {
    // A number written as 2.0 is a float in JSON and is refused too.
    if (!j.is_number_integer()) {
        ctx.Fail("expected the shape's number, 0 to 4");
    }
    int number = j.get<int>();
    if (number < static_cast<int>(Renderer::Mesh::Box) || number > static_cast<int>(Renderer::Mesh::Plane)) {
        ctx.Fail("no shape has the number " + std::to_string(number) +
                 " (0 box, 1 cylinder, 2 sphere, 3 capsule, 4 plane)");
    }
    value = static_cast<Renderer::Mesh>(number);
}

} // namespace engine
