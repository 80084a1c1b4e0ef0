/*
 * Waits for one enabled zone, leads the pointers to it and finishes the step when that zone is
 * activated. If a zone is already enabled at the start, the waiting subscriptions are skipped.
 */
#include "game/progression/quests/ActivationZoneTutorialPart.h"

#include "game/goods/zones/BaseActivationZone.h"

void ActivationZoneTutorialPart::StartWatching() {
    for (BaseActivationZone* zone : _activationZones) {
        if (zone && zone->IsEnabled()) {
            PointAtZone(*zone);
            return;
        }
    }
    // The base start has already shown the pointers, and there is no zone to lead to yet.
    EndPointersWork();
    for (BaseActivationZone* zone : _activationZones) {
        if (zone) {
            zone->EnabledActivationZoneEvent.Subscribe(this, &ActivationZoneTutorialPart::PointAtZone);
        }
    }
}

void ActivationZoneTutorialPart::PointAtZone(BaseActivationZone& zone) {
    if (IsTutorial()) {
        SendStartReport();
    }
    // Dropping every subscription keeps a zone enabled later from taking the pointers over.
    for (BaseActivationZone* each : _activationZones) {
        if (each) {
            each->EnabledActivationZoneEvent.Unsubscribe(this, &ActivationZoneTutorialPart::PointAtZone);
        }
    }
    for (BaseTutorPointer* pointer : Pointers()) {
        if (pointer) {
            pointer->PointToTarget(zone.Position());
        }
    }
    zone.ActivatingEvent.Subscribe(this, &ActivationZoneTutorialPart::OnZoneActivated);
}

void ActivationZoneTutorialPart::OnZoneActivated(BaseActivationZone& zone) {
    zone.ActivatingEvent.Unsubscribe(this, &ActivationZoneTutorialPart::OnZoneActivated);
    Activate();
}
