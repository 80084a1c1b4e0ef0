/*
 * Stores what game code sets and answers lookups with a default for names or layers not set.
 * Reading adds no entry, so the Has methods still tell an unset parameter from one set to its
 * default.
 */
#include "engine/media/Animator.h"

namespace engine {

namespace {

template <class Map, class Key>
auto ValueOr(const Map& map, const Key& key, typename Map::mapped_type fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

} // namespace

bool Animator::GetBool(const std::string& name) const {
    return ValueOr(_bools, name, false);
}

float Animator::GetFloat(const std::string& name) const {
    return ValueOr(_floats, name, 0.0f);
}

int Animator::GetInteger(const std::string& name) const {
    return ValueOr(_ints, name, 0);
}

float Animator::GetLayerWeight(int layer) const {
    // With nothing set, layer 0 gives 1 and layer 2 gives 0; a stored weight wins, even 0 on the
    // base layer.
    return ValueOr(_layerWeights, layer, layer == 0 ? 1.0f : 0.0f);
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    _layers[layer] = {state, normalizedTime};
}

const std::string& Animator::CurrentState(int layer) const {
    // Returned by reference, so the empty text must outlive the call.
    static const std::string NONE;
    auto it = _layers.find(layer);
    return it == _layers.end() ? NONE : it->second.state;
}

float Animator::NormalizedTime(int layer) const {
    auto it = _layers.find(layer);
    return it == _layers.end() ? 0.0f : it->second.normalizedTime;
}

} // namespace engine
