/*
 * Ties the step to a loader's PushedEvent: StartWatching subscribes, and the first push
 * unsubscribes and then calls Activate.
 */
#include "game/progression/quests/StoreInResourceLoaderTutorialPart.h"

#include "game/goods/storages/ResourceLoader.h"

void StoreInResourceLoaderTutorialPart::StartWatching() {
    if (_storage) {
        _storage->PushedEvent.Subscribe(this, &StoreInResourceLoaderTutorialPart::OnPushed);
    }
}

void StoreInResourceLoaderTutorialPart::OnPushed() {
    // Unsubscribing before Activate keeps later pushes from finishing the step again.
    _storage->PushedEvent.Unsubscribe(this, &StoreInResourceLoaderTutorialPart::OnPushed);
    Activate();
}
