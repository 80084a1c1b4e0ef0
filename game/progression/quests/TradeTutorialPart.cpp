/*
 * Finishes the step on the order loader's first CompletedQuestEvent after StartWatching.
 */
#include "game/progression/quests/TradeTutorialPart.h"

#include "game/customers/OrderLoader.h"

void TradeTutorialPart::StartWatching() {
    if (_orderLoader) {
        _orderLoader->CompletedQuestEvent.Subscribe(this, &TradeTutorialPart::OnServed);
    }
}

void TradeTutorialPart::OnServed() {
    // Dropped before Activate, so the next customer served does not finish the step again.
    _orderLoader->CompletedQuestEvent.Unsubscribe(this, &TradeTutorialPart::OnServed);
    Activate();
}
