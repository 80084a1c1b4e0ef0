/*
 * Looks up shader floats and reads a material from scene JSON, handing each key's value to the
 * ReadField of its type. Unknown keys are reported rather than ignored, which exposes
 * misspellings.
 */
#include "engine/media/Material.h"

#include "engine/assets/FieldCodec.h"

namespace engine {

float Material::GetFloat(const std::string& name) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}

void ReadField(const nlohmann::json& j, Material& value, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected a material {\"color\", \"mainTexture\", \"floats\"}");
    }
    // Filled apart and moved over at the end, so keys left out take a new material's defaults, not
    // what the value held before.
    Material read;
    for (const auto& [key, field] : j.items()) {
        if (key == "color") {
            ReadField(field, read._color, ctx);
        } else if (key == "mainTexture") {
            ReadField(field, read._mainTexture, ctx);
        } else if (key == "floats") {
            if (!field.is_object()) {
                ctx.Fail("a material's floats are an object of names and numbers");
            }
            for (const auto& [name, number] : field.items()) {
                ReadField(number, read._floats[name], ctx);
            }
        } else {
            ctx.Fail("a material has no key \"" + key + "\"");
        }
    }
    value = std::move(read);
}

} // namespace engine
