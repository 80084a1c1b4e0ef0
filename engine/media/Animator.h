#pragma once

#include "engine/core/Component.h"

#include <map>
#include <set>
#include <string>

namespace engine {

// The state an animation controller reads and shows: named parameters, layer weights, the state
// each layer plays and the playback speed. Disabling the component freezes the pose. Headless, it
// only holds this state; the desktop player shows what it can of it.
class Animator : public Component {
  public:
    void SetBool(const std::string& name, bool value) { _bools[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value) { _ints[name] = value; }
    int GetInteger(const std::string& name) const;
    bool HasBool(const std::string& name) const { return _bools.contains(name); }
    bool HasFloat(const std::string& name) const { return _floats.contains(name); }
    bool HasInteger(const std::string& name) const { return _ints.contains(name); }

    // A trigger stays set until the controller takes it or it is reset.
    void SetTrigger(const std::string& name) { _triggers.insert(name); }
    void ResetTrigger(const std::string& name) { _triggers.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return _triggers.contains(name); }

    // The base layer 0 weighs 1 unless set; other layers 0.
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight) { _layerWeights[layer] = weight; }

    // Plays a state of a layer from a normalised time (0 its start, 1 its end).
    void Play(const std::string& state, int layer = 0, float normalizedTime = 0);
    // The state a layer plays, empty when none was played.
    const std::string& CurrentState(int layer = 0) const;
    float NormalizedTime(int layer = 0) const;

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

  private:
    struct LayerState {
        std::string state;
        float normalizedTime = 0;
    };

    std::map<std::string, bool> _bools;
    std::map<std::string, float> _floats;
    std::map<std::string, int> _ints;
    std::set<std::string> _triggers;
    std::map<int, float> _layerWeights;
    std::map<int, LayerState> _layers;
    float _speed = 1;
};

} // namespace engine
