#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/inject/Installer.h"
#include "game/goods/fabrics/BaseFabric.h"
#include "game/workplace/composition/Block.h"
#include "game/workplace/grades/Graders.h"
#include "game/workplace/repairer/NPCGrader.h"
#include "game/workplace/rooms/BaseRoom.h"

#include <vector>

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

// A grade place's context: what its grade changes, as one list in this order: the room, the
// machine, the character's grader, then the graders in their listed order; empty fields are left out.
class GradableInstaller final : public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override;

    const std::vector<Grade::BaseGrader*>& GraderList() const { return _graderList; }

    static void Describe(engine::TypeBuilder<GradableInstaller>& t) {
        t.Field("_room", &GradableInstaller::_room)
            .Field("_fabric", &GradableInstaller::_fabric)
            .Field("_npc", &GradableInstaller::_npc)
            .Field("_graderList", &GradableInstaller::_graderList);
    }

  private:
    Room::BaseRoom* _room = nullptr;
    BaseFabric* _fabric = nullptr;
    NPC::NPCGrader* _npc = nullptr;
    std::vector<Grade::BaseGrader*> _graderList;
};

} // namespace Tessary::Block
