#include "game/workplace/composition/BlockInstallers.h"

#include "game/goods/fabrics/BaseFabric.h"
#include "game/workplace/composition/Block.h"
#include "game/workplace/rooms/BaseRoom.h"
#include "game/workplace/toilets/ToiletRoom.h"

#include "engine/inject/InjectError.h"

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
    container.BindInstance(_fabric, FieldPlace("_fabric")).As<Work::IWorkable>();
    container.BindInstance(_fabric, FieldPlace("_fabric")).As<Bonus::IBonusable>();
}

} // namespace Tessary::Block
