/*
 * Reports a block without a toilet room as a fault; an empty room list passes.
 */
#include "game/workplace/composition/Block.h"

namespace Tessary::Block {

std::optional<FieldFault> Block::Validate() const {
    if (!_toiletRoom) {
        return FieldFault{"_toiletRoom", "is empty: the block's workers would have no toilet room"};
    }
    return std::nullopt;
}

} // namespace Tessary::Block
