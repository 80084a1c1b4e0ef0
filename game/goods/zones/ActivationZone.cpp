/*
 * Fills a zone over time while activators work on it and activates it once the time is up.
 * `EnterZone` starts the `Fill` routine, whose speed is the sum of the activators' priorities, and
 * `Activate` ends by leaving the zone.
 */
#include "game/goods/zones/ActivationZone.h"

#include "engine/core/Engine.h"

// A zone without a standing point of its own is worked on where it lies.
engine::Transform& ActivationZone::Position() const {
    return _usagePosition ? *_usagePosition : TriggerActivationZone::Position();
}

void ActivationZone::AppendActivator(ITriggerActivator& activator) {
    TriggerActivationZone::AppendActivator(activator);
    // The base call comes first, as the sum is taken over the activators listed after it.
    UpdatePower();
}

void ActivationZone::RemoveActivator(ITriggerActivator& activator) {
    TriggerActivationZone::RemoveActivator(activator);
    UpdatePower();
}

void ActivationZone::Enable() {
    // Zeroed before the base call, so a fill started from there begins at nothing.
    _time = 0;
    TriggerActivationZone::Enable();
    ShowFill(_fillImage, 0);
    UpdatePower();
}

void ActivationZone::EnterZone() {
    TriggerActivationZone::EnterZone();
    _fillCoroutine.Start();
    PlayAnimations();
}

void ActivationZone::LeaveZone() {
    TriggerActivationZone::LeaveZone();
    StopAnimations();
    _fillCoroutine.Stop();
    // The list is emptied before the sum, which brings the power to 0. The time gathered so far is
    // not reset here but in `Enable`.
    _activators.clear();
    UpdatePower();
}

void ActivationZone::Activate() {
    TriggerActivationZone::Activate();
    LeaveZone();
}

engine::Routine ActivationZone::Fill() {
    ShowFill(_fillImage, Progress(_time));
    const engine::Time& time = GetEngine().GetTime();
    while (true) {
        co_await engine::NextFrame{};
        // Activators of priority 1 and 3 give a power of 4, so a duration of 2 takes just over 0.5
        // of game time. At power 0 the fill stands still.
        _time += time.DeltaTime() * _activatePower;
        if (_time > _durationToActivate) {
            Activate();
            // `Activate` has already left the zone and stopped this routine, so it must end here
            // without drawing the fill again.
            co_return;
        }
        ShowFill(_fillImage, Progress(_time));
    }
}

void ActivationZone::UpdatePower() {
    _activatePower = 0;
    for (const ITriggerActivator* activator : _activators) {
        _activatePower += activator->Priority();
    }
}

void ActivationZone::PlayAnimations() {
    for (BaseProceduralAnimation* animation : _animations) {
        if (animation) {
            animation->Play();
        }
    }
}

void ActivationZone::StopAnimations() {
    for (BaseProceduralAnimation* animation : _animations) {
        if (animation) {
            animation->Stop();
        }
    }
}
