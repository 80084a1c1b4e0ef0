#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/inject/Installer.h"
#include "game/goods/fabrics/BaseFabric.h"
#include "game/workplace/composition/Block.h"
#include "game/workplace/rooms/BaseRoom.h"

namespace Tessary::Block {

// A block's context: the block, its list of rooms and its toilet room.
class BlockInstaller final : public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<BlockInstaller>& t) {
        t.Field("_block", &BlockInstaller::_block);
    }

  private:
    Block* _block = nullptr;
};

// A room's context: the room, and the machine its worker watches, as the work and as what bonuses
// speed up.
class RoomInstaller final : public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<RoomInstaller>& t) {
        t.Field("_room", &RoomInstaller::_room).Field("_fabric", &RoomInstaller::_fabric);
    }

  private:
    Room::BaseRoom* _room = nullptr;
    BaseFabric* _fabric = nullptr;
};

} // namespace Tessary::Block
