/*
 * Keeps a zone's list of present activators and its entered, enabled and activated flags, and
 * raises the events that announce the changes. The first activator to arrive calls EnterZone() and
 * the departure of the last calls LeaveZone(), both virtual so a derived zone can add its own
 * work. Activate() ends an offer and Enable() starts the next.
 */
#include "game/goods/zones/BaseActivationZone.h"

#include <algorithm>

void BaseActivationZone::AppendActivator(ITriggerActivator& activator) {
    bool wasEmpty = _activators.empty();
    _activators.push_back(&activator);
    _isEntered = true;
    if (wasEmpty) {
        EnterZone();
    }
    activator.EnableActivator();
}

// An activator that is no longer listed (the zone forgot it when it activated) has already been
// let go: removing it again would report a second leave.
void BaseActivationZone::RemoveActivator(ITriggerActivator& activator) {
    auto found = std::find(_activators.begin(), _activators.end(), &activator);
    if (found == _activators.end()) {
        return;
    }
    // Erased before DisableActivator(), so an activator that removes itself again while it stops
    // finds its entry gone.
    _activators.erase(found);
    activator.DisableActivator();
    if (_activators.empty()) {
        _isEntered = false;
        LeaveZone();
    }
}

void BaseActivationZone::Enable() {
    _isActivated = false;
    _isEnabled = true;
    EnabledActivationZoneEvent.Raise(*this);
}

void BaseActivationZone::EnterZone() {
    _isEntered = true;
    EnteringPlaceEvent.Raise(*this);
}

void BaseActivationZone::LeaveZone() {
    _isEntered = false;
    LeavingEvent.Raise(*this);
}

void BaseActivationZone::Activate() {
    // Raised before the flags change, so listeners still read the old ones.
    ActivatingEvent.Raise(*this);
    _isActivated = true;
    _isEnabled = false;
}

void BaseActivationZone::Disable() {
    DisabledActivationZoneEvent.Raise(*this);
    _isEnabled = false;
    _isEntered = false;
    _isActivated = false;
}

float BaseActivationZone::Progress(float elapsed) const {
    // Not capped at 1: with a duration of 2, an elapsed 0.5 gives 0.25 and an elapsed 3 gives 1.5.
    return _durationToActivate > 0 ? elapsed / _durationToActivate : 1;
}

void BaseActivationZone::ShowFill(engine::Image* image, float amount) {
    if (image) {
        image->SetFillAmount(amount);
    }
}
