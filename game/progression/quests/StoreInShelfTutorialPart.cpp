/*
 * Counts StockedEvent from the start of the step; the event that reaches `_count` writes the
 * preference, unsubscribes and starts the finishing wait.
 */
#include "game/progression/quests/StoreInShelfTutorialPart.h"

#include "engine/core/Engine.h"
#include "game/customers/OrderGenerator.h"

void StoreInShelfTutorialPart::OnStarting() {
    // The flag stops a repeated start from subscribing twice, which would count each object
    // double.
    if (_counting || !_storage) {
        return;
    }
    _counting = true;
    _storage->StockedEvent.Subscribe(this, &StoreInShelfTutorialPart::OnStocked);
}

void StoreInShelfTutorialPart::OnStocked() {
    if (++_currentCount != _count) {
        return;
    }
    GetEngine().Prefs().SetInt(OrderGenBigConsumablesOrderGenerator::SHELF_STEP_DONE, 1);
    _storage->StockedEvent.Unsubscribe(this, &StoreInShelfTutorialPart::OnStocked);
    _counting = false;
    Activate();
}

void StoreInShelfTutorialPart::Activate() {
    if (!_activateTImer) {
        // The callback names the base version, since a virtual call would only restart this timer.
        _activateTImer = std::make_unique<CoroutineWrapper::Timer>(
            this, [this] { BaseTutorialPart::Activate(); }, _waitInterval);
    }
    _activateTImer->Start();
}
