/*
 * Registers a source's good with the scene's registry and moves an object handed to it to the
 * source's position.
 */
#include "game/goods/objects/BaseConsumableObject.h"

void BaseConsumableObject::Build() {
    if (_allAvailableConsumables) {
        _allAvailableConsumables->AddConsumable(_consumableType);
    }
}

BaseCarriedObject& BaseConsumableObject::AtSource(BaseCarriedObject& carried) const {
    carried.GetTransform().SetPosition(GetTransform().Position());
    return carried;
}
