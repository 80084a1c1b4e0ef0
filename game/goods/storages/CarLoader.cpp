/*
 * Pushes a delivered good onto the stacks, or sends a refused one to its pool.
 */
#include "game/goods/storages/CarLoader.h"

#include "game/goods/objects/BaseCarriedObject.h"

void CarLoader::Receive(BaseCarriedObject& item) {
    if (!PushObject(item, JumpPower(), JumpTime())) {
        item.ReturnToPool();
    }
}
