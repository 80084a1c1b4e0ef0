#pragma once

#include "engine/core/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>
#include <utility>

namespace engine {

class LoadContext;

// What a renderer draws with: a colour, a main texture (by name) and named float properties of its
// shader.
class Material {
  public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    const std::string& MainTexture() const { return _mainTexture; }
    void SetMainTexture(std::string texture) { _mainTexture = std::move(texture); }
    // 0 for a property never set.
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    bool HasFloat(const std::string& name) const { return _floats.contains(name); }

  private:
    friend void ReadField(const nlohmann::json& j, Material& value, LoadContext& ctx);

    Color _color;
    std::string _mainTexture;
    std::map<std::string, float> _floats;
};

// Scene files give a material as {"color": [r, g, b(, a)], "mainTexture": name, "floats": {name: value}},
// every key optional.
void ReadField(const nlohmann::json& j, Material& value, LoadContext& ctx);

} // namespace engine
