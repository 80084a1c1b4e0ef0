#pragma once

#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/goods/storages/BaseStorage.h"
#include "game/progression/quests/BaseTutorialPart.h"

#include <memory>
#include <optional>

// Put `_count` objects on a shelf; the step finishes `_waitInterval` seconds after the last of them.
// Only objects stocked now count, not the pile the shelf lays again from its save. The count runs
// from every start, also of a step already complete, because the customers' orders stay small until
// it is reached once (a preference tells them); it lives in memory, so an unfinished step counts from zero
// after a restart.
class StoreInShelfTutorialPart : public BaseTutorialPart {
  public:
    std::optional<FieldFault> Validate() const { return FirstEmpty({{"_storage", _storage}}); }
    int CurrentCount() const { return _currentCount; }

    // Starts the wait; the base finish comes when it ends, and not at all while the step's object
    // is inactive.
    void Activate() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseTutorialPart>();
        t.Field("_storage", &StoreInShelfTutorialPart::_storage)
            .Field("_count", &StoreInShelfTutorialPart::_count)
            .Within(1)
            .Field("_waitInterval", &StoreInShelfTutorialPart::_waitInterval)
            .Within(0);
    }

  protected:
    void OnStarting() override;

  private:
    void OnStocked();

    BaseStorage* _storage = nullptr;
    int _count = 1;
    float _waitInterval = 0;
    int _currentCount = 0;
    bool _counting = false;
    std::unique_ptr<CoroutineWrapper::Timer> _activateTImer;
};
