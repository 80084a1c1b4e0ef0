/*
 * Declares the marker's punch and the sorters that decide whether it shows. Play and SetUp start
 * it, Stop brings it to rest, and the base's in-process flag tells callers that a punch is under
 * way.
 */
#pragma once

#include "engine/core/AnimationCurve.h"
#include "game/foundation/Animations/BaseProceduralAnimation.h"

#include <vector>

// Enough here, as the header holds only pointers; the source file needs the full type.
class UpgradePlateSorter;

// The HUD marker that punches while some upgrade can be bought, and hides while none can.
class UINotificationAnimation : public BaseProceduralAnimation {
  public:
    // Starts at rest, with the marker hidden if nothing is available, and ignores the auto-play
    // setting.
    void Awake() override { Stop(); }
    void Play() override { SetUp(); }
    void SetUp() override;
    void Stop() override;
    // Called when the punch sequence completes.
    void Finish();

    template <class B> static void Describe(B& t) {
        t.template Base<BaseProceduralAnimation>();
        t.Field("_origin", &UINotificationAnimation::_origin)
            .Field("_firstAppearenceDuation", &UINotificationAnimation::_firstAppearenceDuation)
            .Field("_duration", &UINotificationAnimation::_duration)
            .Field("_punchStrength", &UINotificationAnimation::_punchStrength)
            .Field("_vibrato", &UINotificationAnimation::_vibrato)
            .Field("_elasticity", &UINotificationAnimation::_elasticity)
            .Field("_curve", &UINotificationAnimation::_curve)
            .Field("_notificitionIdentificator", &UINotificationAnimation::_notificitionIdentificator)
            .Field("_sorters", &UINotificationAnimation::_sorters);
    }

  private:
    bool AnySorterAvailable() const;
    void ShowMarker(bool shown);

    // What the punch scales. SetUp logs an error when it is null, while Stop just skips it.
    engine::Transform* _origin = nullptr;
    float _firstAppearenceDuation = 0;
    float _duration = 0;
    engine::Vector3 _punchStrength;
    int _vibrato = 0;
    float _elasticity = 0;
    engine::AnimationCurve _curve;
    // The marker.
    engine::GameObject* _notificitionIdentificator = nullptr;
    std::vector<UpgradePlateSorter*> _sorters;
};
