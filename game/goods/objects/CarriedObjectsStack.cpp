/*
 * Keeps carried objects in a vector, bottom first, and turns an object's index into a local
 * position under the start point. Both pushes run Accept, then a placing step, then Append;
 * removals resync the place index from the vector's size. Adding or removing hides the limit
 * marker, and only Append can bring it back, once the pile has reached its size. The objects are
 * held by plain pointers: taking one out hands it to the caller, while Clear sends it back to its
 * pool.
 */
#include "game/goods/objects/CarriedObjectsStack.h"

#include "engine/assets/FieldCodec.h"
#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>

void CarriedObjectsStack::Init() {
    // Only forgets the objects: none is returned to its pool here.
    _currentPlaceIndex = 0;
    _consumableObjects.clear();
}

void CarriedObjectsStack::Init(int maxSize) {
    _maxSize = maxSize;
    Init();
}

void CarriedObjectsStack::UpgradeCapacity(int maxSize) {
    _maxSize = maxSize;
    // A full pile may have room now; the marker returns when a later push reaches the new size.
    HideMarker();
}

bool CarriedObjectsStack::Push(BaseCarriedObject* carried, float jumpForce, float time) {
    if (!Accept(carried)) {
        return false;
    }
    // Placing comes before Append because the target slot is the count without this object: with
    // three objects lying, the fourth goes to `_offset` * 3.
    PlaceOnThePosition(*carried, jumpForce, time);
    Append(*carried);
    return true;
}

bool CarriedObjectsStack::Push(BaseCarriedObject* carried) {
    if (!Accept(carried)) {
        return false;
    }
    PlaceOnThePosition(*carried, Count());
    Append(*carried);
    return true;
}

bool CarriedObjectsStack::Accept(BaseCarriedObject* carried) {
    if (!carried || _currentPlaceIndex >= _maxSize) {
        return false;
    }
    HideMarker();
    SuccessPushEvent(*carried);
    return true;
}

void CarriedObjectsStack::Append(BaseCarriedObject& carried) {
    _consumableObjects.push_back(&carried);
    ++_currentPlaceIndex;
    CheckMarker();
}

BaseCarriedObject* CarriedObjectsStack::Pop() {
    if (_currentPlaceIndex <= 0 || _consumableObjects.empty()) {
        return nullptr;
    }
    HideMarker();
    BaseCarriedObject* top = _consumableObjects.back();
    _consumableObjects.pop_back();
    _currentPlaceIndex = Count();
    // Stops a jump still under way, which would go on moving an object that now belongs to the
    // caller.
    top->KillTweens();
    return top;
}

BaseCarriedObject* CarriedObjectsStack::GetItemOfType(ConsumableType type) {
    if (_currentPlaceIndex <= 0) {
        return nullptr;
    }
    auto found = std::find_if(_consumableObjects.rbegin(), _consumableObjects.rend(),
                              [type](const BaseCarriedObject* c) { return c->GetConsumableType() == type; });
    if (found == _consumableObjects.rend()) {
        return nullptr;
    }
    BaseCarriedObject* item = *found;
    // The distance from a reverse iterator to rend() is the forward index plus one: in a pile of
    // five, the second object from the top has distance 4 and index 3.
    int removed = static_cast<int>(std::distance(found, _consumableObjects.rend())) - 1;
    _consumableObjects.erase(_consumableObjects.begin() + removed);
    _currentPlaceIndex = Count();
    // Only objects above the gap move down one slot: with index 3 taken out of five, the old index
    // 4 is laid again at slot 3.
    for (int i = Count() - 1; i >= removed; --i) {
        PlaceOnThePosition(*_consumableObjects[static_cast<std::size_t>(i)], i);
    }
    HideMarker();
    return item;
}

bool CarriedObjectsStack::HasItemOfType(ConsumableType type) const {
    return GetCountOf(type) > 0;
}

int CarriedObjectsStack::GetCountOf(ConsumableType type) const {
    if (_currentPlaceIndex <= 0) {
        return 0;
    }
    return static_cast<int>(
        std::count_if(_consumableObjects.begin(), _consumableObjects.end(),
                      [type](const BaseCarriedObject* c) { return c->GetConsumableType() == type; }));
}

void CarriedObjectsStack::Clear() {
    while (BaseCarriedObject* carried = Pop()) {
        carried->ReturnToPool();
    }
}

std::vector<BaseCarriedObject*> CarriedObjectsStack::GetAll() {
    std::vector<BaseCarriedObject*> all = std::move(_consumableObjects);
    // A moved-from vector has no guaranteed contents, so Init clears it and resets the place index
    // with it.
    Init();
    HideMarker();
    return all;
}

void CarriedObjectsStack::PlaceOnThePosition(BaseCarriedObject& carried, int index) {
    carried.GetTransform().SetParent(_startPoint, true);
    // During a push the place index is the count before it, so with `_countFromPlace` at 2 the
    // first three objects lie straight and the fourth is the first to choose its rotation through
    // Place().
    if (_countFromPlace < _currentPlaceIndex) {
        carried.Place();
    } else {
        carried.GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    }
    carried.GetTransform().SetLocalPosition(_offset * static_cast<float>(index));
}

void CarriedObjectsStack::PlaceOnThePosition(BaseCarriedObject& carried, float jumpPower, float time) {
    carried.GetTransform().SetParent(_startPoint, true);
    if (_countFromPlace < _currentPlaceIndex) {
        carried.Place();
    } else {
        carried.GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    }
    JumpTo(carried, _offset * static_cast<float>(Count()), jumpPower, time);
}

void CarriedObjectsStack::JumpTo(BaseCarriedObject& carried, engine::Vector3 target, float jumpPower,
                                 float time) {
    engine::DOLocalJump(carried.GetTransform(), target, jumpPower, 1, time).SetEase(engine::Ease::InOutQuint);
    StartLanding(carried, time);
}

void CarriedObjectsStack::StartLanding(BaseCarriedObject& carried, float time) {
    carried.StartLandingTimer(time, [this, alive = std::weak_ptr<const void>(_lifetime), &carried] {
        // The callback holds a raw `this`, so this check must come before any member is touched.
        if (!alive.expired()) {
            PlaceOnPosisitionEvent(carried);
        }
    });
}

void CarriedObjectsStack::HideMarker() {
    if (_maxIdentefier) {
        _maxIdentefier->GetGameObject().SetActive(false);
    }
}

void CarriedObjectsStack::CheckMarker() {
    // Accept refuses from `_maxSize` on, so an append can reach the limit but not pass it, and a
    // test for equality is enough.
    if (_currentPlaceIndex != _maxSize || !_maxIdentefier) {
        return;
    }
    PlaceOnThePosition(*_maxIdentefier, Count() - 1);
    _maxIdentefier->GetGameObject().SetActive(true);
    if (_maxIdentifierTarget) {
        engine::Transform& marker = _maxIdentefier->GetTransform();
        // One look-at per fill: an earlier fill's endless look-at would otherwise keep running.
        _maxIdentefier->KillTweens();
        engine::DOLookAt(marker, _maxIdentifierTarget->Position(), 0).SetLoops(-1);
    }
}

void ReadField(const nlohmann::json& j, CarriedObjectsStack& stack, engine::LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected an object with the stack's fields");
    }
    // Fields absent from the JSON keep their defaults, while an unknown key is reported, so a
    // misspelt name does not pass unnoticed.
    for (const auto& [key, value] : j.items()) {
        if (key == "_maxSize") {
            engine::ReadField(value, stack._maxSize, ctx);
        } else if (key == "_startPoint") {
            engine::ReadField(value, stack._startPoint, ctx);
        } else if (key == "_maxIdentefier") {
            engine::ReadField(value, stack._maxIdentefier, ctx);
        } else if (key == "_maxIdentifierTarget") {
            engine::ReadField(value, stack._maxIdentifierTarget, ctx);
        } else if (key == "_offset") {
            engine::ReadField(value, stack._offset, ctx);
        } else if (key == "_countFromPlace") {
            engine::ReadField(value, stack._countFromPlace, ctx);
        } else {
            ctx.Fail("unknown stack field '" + key + "'");
        }
    }
}
