#pragma once

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace engine {

class LoadContext;

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A curve of cubic Hermite segments between keys; constant before the first and after the last.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;
    // Adds a key with tangents that follow its neighbours; returns its index.
    int AddKey(float time, float value);
    const std::vector<Keyframe>& Keys() const { return _keys; }

  private:
    void SmoothTangents(std::size_t index);
    std::vector<Keyframe> _keys;
};

// Scene files give a curve as a list of keys: [time, value] or [time, value, inTangent, outTangent].
void ReadField(const nlohmann::json& j, AnimationCurve& value, LoadContext& ctx);

} // namespace engine
