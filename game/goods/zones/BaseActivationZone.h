#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "game/goods/movement/IPositionable.h"
#include "game/goods/zones/ITriggerActivator.h"

#include <vector>

// A floor area that does something when someone stands in it. It is offered (enabled), occupied
// (entered) and finally activated, which withdraws the offer until it is enabled again; the kinds
// decide who may stand in it and how it fills.
class BaseActivationZone : public engine::Component, public IPositionable {
  public:
    engine::Event<BaseActivationZone&> EnabledActivationZoneEvent;
    engine::Event<BaseActivationZone&> EnteringPlaceEvent;
    engine::Event<BaseActivationZone&> LeavingEvent;
    engine::Event<BaseActivationZone&> ActivatingEvent;
    engine::Event<BaseActivationZone&> DisabledActivationZoneEvent;

    float DurationToActivate() const { return _durationToActivate; }
    bool IsEntered() const { return _isEntered; }
    bool IsActivated() const { return _isActivated; }
    bool IsEnabled() const { return _isEnabled; }
    const std::vector<ITriggerActivator*>& Activators() const { return _activators; }

    engine::Transform& Position() const override { return GetTransform(); }

    virtual void AppendActivator(ITriggerActivator& activator);
    virtual void RemoveActivator(ITriggerActivator& activator);
    virtual void Enable();
    virtual void EnterZone();
    virtual void LeaveZone();
    virtual void Activate();
    virtual void Disable();

    template <class B> static void Describe(B& t) {
        t.Field("_durationToActivate", &BaseActivationZone::_durationToActivate);
    }

  protected:
    BaseActivationZone() = default;

    // The zone's fill as a share of its duration; a zone that needs no time is always full.
    float Progress(float elapsed) const;
    // Zones may go without a fill image.
    static void ShowFill(engine::Image* image, float amount);

    float _durationToActivate = 1;
    bool _isEntered = false;
    bool _isActivated = false;
    bool _isEnabled = false;
    std::vector<ITriggerActivator*> _activators;
};
