/*
 * Hands the scene fields of a block, a room and a grade place to their injection containers.
 * Pointer bindings carry a field place, which names the field they came from, while the block and
 * its room list are bound by reference.
 */
#include "game/workplace/composition/BlockInstallers.h"

#include "game/goods/fabrics/BaseFabric.h"
#include "game/workplace/composition/Block.h"
#include "game/workplace/grades/Graders.h"
#include "game/workplace/repairer/NPCGrader.h"
#include "game/workplace/rooms/BaseRoom.h"
#include "game/workplace/toilets/ToiletRoom.h"

#include "engine/inject/InjectError.h"

#include <string>

namespace Tessary::Block {

// The block is read here already: an empty field could bind nothing below it.
void BlockInstaller::InstallBindings(engine::Container& container) {
    if (!_block) {
        throw engine::InjectError(FieldPlace("_block") + " is empty: its rooms would see no toilet room");
    }
    container.BindInstance(*_block);
    container.BindInstance(_block->Rooms());
    container.BindInstance(_block->ToiletRoom(), FieldPlace("_block"));
}

void RoomInstaller::InstallBindings(engine::Container& container) {
    container.BindInstance(_room, FieldPlace("_room"));
    // Both bindings hold the same machine, so a bonus changes the very object the worker watches.
    container.BindInstance(_fabric, FieldPlace("_fabric")).As<Work::IWorkable>();
    container.BindInstance(_fabric, FieldPlace("_fabric")).As<Bonus::IBonusable>();
}

void GradableInstaller::InstallBindings(engine::Container& container) {
    // Fields are tested here because each one is optional, unlike in RoomInstaller, which binds
    // both of its fields untested.
    if (_room) {
        container.BindInstance(_room, FieldPlace("_room")).As<Grade::IGradable>();
    }
    if (_fabric) {
        container.BindInstance(_fabric, FieldPlace("_fabric")).As<Grade::IGradable>();
    }
    if (_npc) {
        container.BindInstance(_npc, FieldPlace("_npc")).As<Grade::IGradable>();
    }
    for (std::size_t i = 0; i < _graderList.size(); ++i) {
        if (_graderList[i]) {
            // The index is the position in the field, not among the bound graders: if entry 0 is
            // empty, the first one bound is named _graderList[1].
            container.BindInstance(_graderList[i], FieldPlace("_graderList[" + std::to_string(i) + "]"))
                .As<Grade::IGradable>();
        }
    }
}

} // namespace Tessary::Block
