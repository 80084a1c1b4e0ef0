/*
 * Collects the activation zones of the scene's rooms once and finds the closest lit one on
 * request. Whether a zone is lit is checked at each call, so the list itself never needs
 * refreshing as zones go on and off.
 */
#include "app/headless/ZoneRepairs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/goods/zones/ActivationZone.h"
#include "game/workplace/rooms/BaseRoom.h"

ZoneRepairs::ZoneRepairs(engine::Scene& scene) {
    for (const auto& object : scene.Objects()) {
        if (const auto* room = object->GetComponent<Tessary::Room::BaseRoom>()) {
            _zones.insert(_zones.end(), room->ActivationZones().begin(), room->ActivationZones().end());
        }
    }
}

ActivationZone* ZoneRepairs::Nearest(engine::Vector3 from) const {
    ActivationZone* nearest = nullptr;
    float best = 0;
    for (ActivationZone* zone : _zones) {
        const float distance = (zone->GetTransform().Position() - from).Magnitude();
        // `!nearest` lets the first lit zone in whatever its distance, as `best` starts at 0; on a
        // tie the earlier zone stays.
        if (Lit(*zone) && (!nearest || distance < best)) {
            nearest = zone;
            best = distance;
        }
    }
    return nearest;
}

// A zone lights up by coming out on the floor and goes out with it once mended.
bool ZoneRepairs::Lit(const ActivationZone& zone) {
    return zone.GetGameObject().ActiveInHierarchy() && zone.IsEnabled();
}
