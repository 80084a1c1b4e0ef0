/*
 * Turns a sheet around the up axis by a random angle between minus and plus `_randomAngle`.
 */
#include "game/goods/objects/CarriedPaper.h"

#include "engine/core/Engine.h"

template <ConsumableType GOOD> void RandomYawCarried<GOOD>::Place() {
    float yaw = GetEngine().GetRandom().Range(-_randomAngle, _randomAngle);
    GetTransform().SetLocalRotation(engine::Quaternion::AngleAxis(yaw, engine::Vector3::Up()));
}

// Place is defined here and not in the header, so each good in use needs its instantiation here.
template class RandomYawCarried<ConsumableType::Paper>;
template class RandomYawCarried<ConsumableType::EmptyPaper>;
