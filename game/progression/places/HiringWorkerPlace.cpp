/*
 * Guards a purchase so that it completes and finishes the build once, however often `Buy` is
 * called; a cost change also refreshes the shown number.
 */
#include "game/progression/places/HiringWorkerPlace.h"

void HiringWorkerPlace::Awake() {
    BaseSetUp();
    LoadPurchase();
}

void HiringWorkerPlace::SetCost(const BigIdleInt& value) {
    BaseBuyPlace::SetCost(value);
    ShowCostNumber();
}

void HiringWorkerPlace::OnTriggerExit(engine::Collider& other) {
    if (LeaveWithLastUnit(other)) {
        CompleteExit();
    }
}

void HiringWorkerPlace::Buy() {
    if (_invoked) {
        return;
    }
    _invoked = true;
    CompletePurchase();
    FinishBuild();
}
