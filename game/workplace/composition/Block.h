#pragma once

#include "engine/core/Component.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/workplace/rooms/BaseRoom.h"
#include "game/workplace/toilets/ToiletRoom.h"

#include <optional>
#include <vector>

namespace Tessary::Block {

// A group of rooms whose workers share one toilet room.
class Block : public engine::Component {
  public:
    Toilet::ToiletRoom* ToiletRoom() const { return _toiletRoom; }
    const std::vector<Room::BaseRoom*>& Rooms() const { return _rooms; }
    // The list itself, for the block's context to hand out.
    std::vector<Room::BaseRoom*>& Rooms() { return _rooms; }

    // Its workers would have nowhere to go.
    std::optional<FieldFault> Validate() const;

    template <class B> static void Describe(B& t) {
        t.Field("_toiletRoom", &Block::_toiletRoom).Field("_rooms", &Block::_rooms);
    }

  private:
    Toilet::ToiletRoom* _toiletRoom = nullptr;
    std::vector<Room::BaseRoom*> _rooms;
};

} // namespace Tessary::Block
