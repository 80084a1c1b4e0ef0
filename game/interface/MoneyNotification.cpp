/*
 * Switches the label's object and its in-use flag together, keeping InProcess true to the display.
 */
#include "game/interface/MoneyNotification.h"

void MoneyNotification::Turn(bool state) {
    GetGameObject().SetActive(state);
    _inProcess = state;
}
