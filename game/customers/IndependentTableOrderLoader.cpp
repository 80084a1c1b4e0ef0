/*
 * Serves the customers inside one after another, from hand-over to payment, skipping those not
 * ready.
 */
#include "game/customers/IndependentTableOrderLoader.h"

#include "game/customers/Consumer.h"
#include "game/customers/ConsumersQueue.h"

engine::Routine IndependentTableOrderLoader::Trade() {
    // A copy is walked because Finish takes customers out of the live list; IsInside then catches
    // those who left during a wait.
    std::vector<Consumer*> snapshot = Consumers();
    for (Consumer* consumer : snapshot) {
        if (!IsInside(*consumer) || !consumer->IsReady()) {
            continue;
        }
        consumer->PrepareForTradeEvent.Unsubscribe(this, &IndependentTableOrderLoader::StartTrade);
        for (Order* line : consumer->Orders()) {
            line->SetCurrentCount(0);
        }
        // Keeps a later pass from subscribing the queue twice.
        if (!consumer->CompletedQuestEvent.Contains(&Queue(), &ConsumersQueue::CompleteQuest)) {
            consumer->CompletedQuestEvent.Subscribe(&Queue(), &ConsumersQueue::CompleteQuest);
        }
        co_await HandOver(*consumer);
        Finish(*consumer);
        consumer->CompleteQuest();
    }
}
