/*
 * Announces this object's good to a registry and moves carried objects to this object's position.
 */
#include "game/goods/BaseConsumableObject.h"

void BaseConsumableObject::Constructor(const std::vector<IAvailableConsumables*>& availableConsumables) {
    // Only the first registry is used; an empty list leaves null, and Build then announces
    // nothing.
    _allAvailableConsumables = availableConsumables.empty() ? nullptr : availableConsumables.front();
}

void BaseConsumableObject::Build() {
    if (_allAvailableConsumables) {
        _allAvailableConsumables->AddConsumable(_consumableType);
    }
}

BaseCarriedObject& BaseConsumableObject::AtSource(BaseCarriedObject& carried) const {
    carried.GetTransform().SetPosition(GetTransform().Position());
    return carried;
}
