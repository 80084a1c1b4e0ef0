/*
 * Makes a touched thief drop its loot before CatchedEvent is raised, so listeners run afterwards.
 */
#include "game/customers/Catcher.h"

#include "engine/physics/Collider.h"
#include "game/customers/Thief.h"

void Catcher::OnTriggerEnter(engine::Collider& other) {
    if (auto* thief = other.GetComponent<Thief>()) {
        thief->DropStealed();
        CatchedEvent();
    }
}
