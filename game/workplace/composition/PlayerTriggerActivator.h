#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "game/foundation/Settings/Vibration.h"
#include "game/goods/zones/ITriggerActivator.h"

namespace Tessary::Activator {

// The player as a repairer of break zones: standing in one it fades into the repair pose, with its
// sound. Every step of the fade asks for a pulse, which the haptics' own cool-down thins out.
class PlayerTriggerActivator : public engine::Component, public ITriggerActivator {
  public:
    void Constructor(Settings::Vibration::Vibration& vibro) { _vibro = &vibro; }

    float Priority() const override { return _repairPower; }
    // The player's strength is its own.
    void SetPriority(float) override {}
    void EnableActivator() override;
    void DisableActivator() override;
    // The weight of the repair pose on the animator; 0 without one.
    float LayerWeight() const;
    void SetLayerWeight(float weight);

    static void Describe(engine::TypeBuilder<PlayerTriggerActivator>& t) {
        using P = PlayerTriggerActivator;
        t.Field("_animator", &P::_animator)
            .Field("_animationLayer", &P::_animationLayer)
            .Within(0)
            .Field("_animationTransitionDuration", &P::_animationTransitionDuration)
            .Within(0)
            .Field("_repairPower", &P::_repairPower)
            .Within(0)
            .Field("_audioSource", &P::_audioSource)
            .Inject(&P::Constructor);
    }

  private:
    static constexpr const char* FIXING = "IsFxing";

    void FadeTo(float weight, bool fixing);

    engine::Animator* _animator = nullptr;
    int _animationLayer = 0;
    float _animationTransitionDuration = 0.1f;
    float _repairPower = 1;
    engine::AudioSource* _audioSource = nullptr;
    Settings::Vibration::Vibration* _vibro = nullptr;
};

} // namespace Tessary::Activator
