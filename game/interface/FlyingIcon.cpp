#include "game/interface/MoneyUI.h"

namespace Tessary::UI {

bool MoneyUI::ReturnToPool() {
    if (!_pool) {
        return false;
    }
    _pool->Despawn(*this);
    return true;
}

} // namespace Tessary::UI
