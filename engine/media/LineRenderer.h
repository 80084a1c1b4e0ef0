#pragma once

#include "engine/core/Component.h"
#include "engine/media/Material.h"

#include <vector>

namespace engine {

// A line through world points, `_width` wide, drawn with its material while enabled. The desktop
// player lays it on the floor as a ribbon whose arrows scroll with the material's "_MoveTime".
class LineRenderer : public Component {
  public:
    static constexpr const char* MOVE_TIME = "_MoveTime";
    static constexpr const char* SPEED = "_Speed";

    int PositionCount() const { return static_cast<int>(_positions.size()); }
    // New points start at the origin; a smaller count drops the points past it.
    void SetPositionCount(int count);
    // Throws std::out_of_range for an index outside the points.
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    const std::vector<Vector3>& Positions() const { return _positions; }
    float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }
    Material& GetMaterial() { return _material; }
    const Material& GetMaterial() const { return _material; }

    template <class B> static void Describe(B& t) {
        t.Field("_positions", &LineRenderer::_positions)
            .Field("_width", &LineRenderer::_width)
            .Within(0)
            .Field("_material", &LineRenderer::_material);
    }

  private:
    std::size_t Checked(int index) const;

    std::vector<Vector3> _positions;
    float _width = 0.5f;
    Material _material;
};

} // namespace engine
