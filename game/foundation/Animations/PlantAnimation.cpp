#include "game/foundation/Animations/PlantAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

#include <string>

// With no scene editor to fill the list, a plant that sets itself up takes its targets when it is
// created.
void PlantAnimation::TakeTargetsFromOrigin() {
    if (!_autoSetup || !_origin) {
        return;
    }
    _targets = _origin->Children();
    if (_targets.empty()) {
        _targets.push_back(_origin);
    }
}

// The settling step lasts a 2 * vibrato-th of the punch: without a vibrato it would never end, and
// the plant could never be harvested again.
void PlantAnimation::CheckVibrato() {
    if (_vibrato < 1) {
        GetEngine().GetLog().Error("PlantAnimation on '" + GetGameObject().Name() + "': _vibrato " +
                                   std::to_string(_vibrato) + " is less than 1; 1 is used");
        _vibrato = 1;
    }
}

void PlantAnimation::Awake() {
    TakeTargetsFromOrigin();
    CheckVibrato();
    _sequences.clear();
    BaseProceduralAnimation::Awake();
}

void PlantAnimation::Play() {
    SetColliderEnabled(false);
    SetUp();
}

void PlantAnimation::SetUp() {
    if (!_sequences.empty()) {
        for (engine::TweenHandle sequence : _sequences) {
            GetEngine().Tweens().Restart(sequence);
        }
        return;
    }
    if (!Require(_origin, "_origin")) {
        return;
    }
    for (engine::Transform* target : _targets) {
        if (target) {
            BuildSequence(*target);
        }
    }
}

void PlantAnimation::BuildSequence(engine::Transform& target) {
    float height = target.Position().y;
    engine::Sequence& sequence = GetEngine().Tweens().CreateSequence(GetGameObject());
    sequence.SetAutoKill(false);
    sequence.Append(engine::DOMoveY(target, _undergroundPosition, 0));
    sequence.Append(engine::DOPunchScale(*_origin, _punchStrength, _cooldownTime, _vibrato, _elasticity));
    sequence.Append(engine::DOScale(*_origin, 1.0f, _cooldownTime / static_cast<float>(2 * _vibrato)));
    sequence.Append(engine::DOMoveY(target, height, _respawnTime).SetEase(_curve));
    sequence.AppendCallback([this] { SetColliderEnabled(true); });
    _sequences.push_back(sequence.Handle());
}

void PlantAnimation::SetColliderEnabled(bool enabled) {
    if (_collider) {
        _collider->SetEnabled(enabled);
    }
}
