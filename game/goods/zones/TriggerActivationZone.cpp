#include "game/goods/zones/TriggerActivationZone.h"

#include "engine/physics/Collider.h"

#include <vector>

void TriggerActivationZone::Enable() {
    GetGameObject().SetActive(true);
    BaseActivationZone::Enable();
}

void TriggerActivationZone::Activate() {
    GetGameObject().SetActive(false);
    BaseActivationZone::Activate();
}

void TriggerActivationZone::OnDisable() {
    Disable();
    // The list is emptied before the activators hear of it, so one that leaves this zone as it
    // stops finds nothing left to remove.
    std::vector<ITriggerActivator*> released;
    released.swap(_activators);
    for (ITriggerActivator* activator : released) {
        activator->DisableActivator();
    }
}

void TriggerActivationZone::OnTriggerEnter(engine::Collider& other) {
    if (auto* activator = other.GetComponent<ITriggerActivator>()) {
        AppendActivator(*activator);
    }
}

void TriggerActivationZone::OnTriggerExit(engine::Collider& other) {
    if (auto* activator = other.GetComponent<ITriggerActivator>()) {
        RemoveActivator(*activator);
    }
}
