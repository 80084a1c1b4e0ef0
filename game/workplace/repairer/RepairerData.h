#pragma once

#include "engine/core/Component.h"

class BaseActivationZone;

namespace Tessary::Room {
class BaseRoom;
}

namespace Tessary::NPC {

// The repairer's target, wait point and power, shared by its choosing and repairing states.
class RepairerData : public engine::Component {
  public:
    BaseActivationZone* CurrentActivationZone() const { return _currentActivationZone; }
    void SetCurrentActivationZone(BaseActivationZone* zone) { _currentActivationZone = zone; }
    Room::BaseRoom* CurrentRoom() const { return _currentRoom; }
    void SetCurrentRoom(Room::BaseRoom* room) { _currentRoom = room; }
    engine::Transform* WaitPoint() const { return _waitPoint; }
    // Its share of a zone's fill speed.
    float RepairerPower() const { return _repairerPower; }
    void SetRepairerPower(float power) { _repairerPower = power; }

    template <class B> static void Describe(B& t) {
        t.Field("_waitPoint", &RepairerData::_waitPoint)
            .Field("_repairerPower", &RepairerData::_repairerPower);
    }

  private:
    BaseActivationZone* _currentActivationZone = nullptr;
    Room::BaseRoom* _currentRoom = nullptr;
    engine::Transform* _waitPoint = nullptr;
    float _repairerPower = 1;
};

} // namespace Tessary::NPC
