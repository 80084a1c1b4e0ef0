#pragma once

#include "engine/assets/LoadContext.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/goods/objects/CarriedGoods.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

// One visible pile of carried objects with a maximum size: here a storage's pile, laid along
// `_offset`. An object belongs to the pile from its push on, although a jump push lands `time`
// later. A full pile shows its limit marker, if it has one, on top.
class CarriedObjectsStack {
  public:
    // Raised for every accepted push, before the object is laid.
    engine::Event<BaseCarriedObject&> SuccessPushEvent;
    // Raised when a jump push's flight time has elapsed (not if the object was deactivated first).
    engine::Event<BaseCarriedObject&> PlaceOnPosisitionEvent;

    CarriedObjectsStack() = default;
    virtual ~CarriedObjectsStack() = default;
    CarriedObjectsStack(const CarriedObjectsStack&) = delete;
    CarriedObjectsStack& operator=(const CarriedObjectsStack&) = delete;

    int Count() const { return static_cast<int>(_consumableObjects.size()); }
    int MaxSize() const { return _maxSize; }
    // At or above the limit: a lowered capacity must not make a pile that refuses pushes look open.
    bool IsFull() const { return Count() >= _maxSize; }
    bool IsEmpty() const { return Count() == 0; }
    int CurrentPlaceIndex() const { return _currentPlaceIndex; }
    const std::vector<BaseCarriedObject*>& ConsumableObjects() const { return _consumableObjects; }
    engine::Vector3 Offset() const { return _offset; }
    engine::Transform* StartPoint() const { return _startPoint; }
    void SetStartPoint(engine::Transform* startPoint) { _startPoint = startPoint; }
    CarriedMaxIdentifier* MaxIdentifier() const { return _maxIdentefier; }

    void Init();
    void Init(int maxSize);
    void UpgradeCapacity(int maxSize);
    // Both pushes refuse a missing object or a full pile and then change nothing; the result tells
    // the caller whether the object was taken, since a refused one is still the caller's.
    bool Push(BaseCarriedObject* carried, float jumpForce, float time);
    bool Push(BaseCarriedObject* carried);
    BaseCarriedObject* Pop();
    // Takes out the topmost object of that good and closes the gap.
    BaseCarriedObject* GetItemOfType(ConsumableType type);
    bool HasItemOfType(ConsumableType type) const;
    int GetCountOf(ConsumableType type) const;
    // Returns every object to its pool.
    void Clear();
    // Takes every object out at once, bottom first; they keep their running tweens.
    std::vector<BaseCarriedObject*> GetAll();

    friend void ReadField(const nlohmann::json& j, CarriedObjectsStack& stack, engine::LoadContext& ctx);

  protected:
    // Lays the object at slot `index` at once.
    virtual void PlaceOnThePosition(BaseCarriedObject& carried, int index);
    // Sends the object on a jump to the slot it is about to take.
    virtual void PlaceOnThePosition(BaseCarriedObject& carried, float jumpPower, float time);
    // Raises `PlaceOnPosisitionEvent` when the flight time has elapsed.
    void StartLanding(BaseCarriedObject& carried, float time);
    void JumpTo(BaseCarriedObject& carried, engine::Vector3 target, float jumpPower, float time);

  private:
    bool Accept(BaseCarriedObject* carried);
    void Append(BaseCarriedObject& carried);
    void HideMarker();
    void CheckMarker();

    int _maxSize = 0;
    engine::Transform* _startPoint = nullptr;
    CarriedMaxIdentifier* _maxIdentefier = nullptr;
    engine::Transform* _maxIdentifierTarget = nullptr;
    engine::Vector3 _offset{};
    int _countFromPlace = 0;
    int _currentPlaceIndex = 0;
    std::vector<BaseCarriedObject*> _consumableObjects;
    // Landings in flight hold only a weak view of it, so a pile destroyed before an object lands
    // is not reported to.
    std::shared_ptr<const void> _lifetime = std::make_shared<int>(0);
};
