/*
 * Lays goods on a carried pile, either directly at an index or by a jump to the top. Both ways
 * attach the object to StartPoint before positioning it, because the heights are local to that
 * point, and both get the height from the sizes of the goods beneath.
 */
#include "game/goods/gatherers/GathererObjectsStack.h"

#include "engine/tween/TransformTweens.h"

namespace {
constexpr float RELAY_TIME = 0.1f;
}

void GathererObjectsStack::PlaceOnThePosition(BaseCarriedObject& carried, int index) {
    engine::Transform& transform = carried.GetTransform();
    carried.KillTweens();
    transform.SetParent(StartPoint(), true);
    transform.SetLocalRotation(engine::Quaternion::Identity());
    carried.Place();
    float sign = index % 2 == 1 ? 1.0f : -1.0f;
    engine::DOLocalRotate(transform, carried.RotationInStack() * sign, RELAY_TIME);
    engine::DOScale(transform, 1.0f, RELAY_TIME);
    if (IsEmpty()) {
        transform.SetLocalPosition({});
        return;
    }
    float height = HeightBelow(index);
    const BaseCarriedObject& top = *ConsumableObjects().back();
    // Where the good changes, half of both heights is added: sizes 0.4 and 0.2 lift the object by
    // a further 0.3.
    if (top.GetConsumableType() != carried.GetConsumableType()) {
        height += (carried.Size().y + top.Size().y) / 2;
    }
    transform.SetLocalPosition({0, height, 0});
}

void GathererObjectsStack::PlaceOnThePosition(BaseCarriedObject& carried, float jumpPower, float time) {
    engine::Transform& transform = carried.GetTransform();
    transform.SetParent(StartPoint(), true);
    transform.SetLocalRotation(engine::Quaternion::Identity());
    carried.Place();
    JumpTo(carried, {0, HeightBelow(Count()), 0}, jumpPower, time);
}

float GathererObjectsStack::HeightBelow(int index) const {
    float height = 0;
    // An index past the end yields the height of the whole pile, and an empty pile yields 0. With
    // sizes 0.2, 0.2 and 0.3, index 2 gives 0.4.
    for (int i = 0; i < index && i < Count(); ++i) {
        height += ConsumableObjects()[static_cast<std::size_t>(i)]->Size().y;
    }
    return height;
}
