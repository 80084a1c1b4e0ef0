/*
 * Updates the in-progress flag before raising the matching event for listeners.
 */
#include "game/progression/bonus/BaseBonus.h"

bool BaseBonus::Prepare() {
    _inProgress = true;
    PrepareEvent.Raise(*this);
    return true;
}

void BaseBonus::Finish() {
    _inProgress = false;
    FinishEvent.Raise(*this);
}
