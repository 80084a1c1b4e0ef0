/*
 * Keeps a curve's keys in time order, evaluates between them and reads them from scene JSON.
 * Evaluate's binary search relies on that order: the constructor sorts, and AddKey inserts in
 * place. Tangents are either given in full or worked out from neighbouring keys by AddKey.
 */
#include "engine/core/AnimationCurve.h"

#include "engine/assets/LoadContext.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::sort(_keys.begin(), _keys.end(),
              [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0;
    }
    if (time <= _keys.front().time) {
        return _keys.front().value;
    }
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    // For a time between the end keys this finds the first key later than it, so the key before
    // exists and starts the segment.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0) {
        return b.value;
    }
    float t = (time - a.time) / span;
    float t2 = t * t;
    float t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1;
    float h10 = t3 - 2 * t2 + t;
    float h01 = -2 * t3 + 3 * t2;
    float h11 = t3 - t2;
    // Tangents are per unit of time, so span scales them to the segment. Linear(0, 0, 2, 10) has
    // slope 5; at 0.5, t is 0.25 and the sum is 1.40625 + 1.5625 - 0.46875 = 2.5, on the straight
    // line.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

void AnimationCurve::SmoothTangents(std::size_t i) {
    if (_keys.size() < 2) {
        return;
    }
    // An end key stands in for its missing neighbour: keys (0, 0), (1, 4), (4, 8) give the first
    // key slope 4 and the middle one 2.
    const Keyframe& prev = _keys[i == 0 ? 0 : i - 1];
    const Keyframe& next = _keys[std::min(i + 1, _keys.size() - 1)];
    float span = next.time - prev.time;
    float slope = span > 0 ? (next.value - prev.value) / span : 0;
    _keys[i].inTangent = slope;
    _keys[i].outTangent = slope;
}

int AnimationCurve::AddKey(float time, float value) {
    auto at = std::upper_bound(_keys.begin(), _keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    std::size_t index = static_cast<std::size_t>(at - _keys.begin());
    _keys.insert(at, {time, value, 0, 0});
    // The new key changes its neighbours' slopes too, overwriting any tangents they had.
    for (std::size_t i = index == 0 ? 0 : index - 1; i < std::min(index + 2, _keys.size()); ++i) {
        SmoothTangents(i);
    }
    return static_cast<int>(index);
}

void ReadField(const nlohmann::json& j, AnimationCurve& value, LoadContext& ctx) {
    if (!j.is_array()) {
        ctx.Fail("expected a list of keys [time, value] or [time, value, inTangent, outTangent]");
    }
    std::vector<Keyframe> keys;
    bool explicitTangents = true;
    for (const auto& k : j) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4) ||
            !std::all_of(k.begin(), k.end(), [](const auto& n) { return n.is_number(); })) {
            ctx.Fail("a key is [time, value] or [time, value, inTangent, outTangent]");
        }
        Keyframe key{k[0].get<float>(), k[1].get<float>()};
        if (k.size() == 4) {
            key.inTangent = k[2].get<float>();
            key.outTangent = k[3].get<float>();
        } else {
            explicitTangents = false;
        }
        keys.push_back(key);
    }
    value = AnimationCurve();
    // One key without tangents sends the whole list through AddKey, which drops the tangents the
    // others gave.
    if (explicitTangents) {
        value = AnimationCurve(std::move(keys));
        return;
    }
    for (const Keyframe& k : keys) {
        value.AddKey(k.time, k.value);
    }
}

} // namespace engine
