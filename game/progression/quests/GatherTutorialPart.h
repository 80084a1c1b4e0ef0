#pragma once

#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/goods/objects/ConsumableType.h"
#include "game/progression/quests/BaseTutorialPart.h"

#include <optional>

class BaseCarriedObject;
class PlayerGatherer;

// Gather `_count` goods of one type. Only goods the carrier actually takes count: its gather event
// also comes when a full pile touches a source and takes nothing. The count lives in memory, so a
// step that was not finished counts from zero again after a restart.
class GatherTutorialPart : public BaseTutorialPart {
  public:
    std::optional<FieldFault> Validate() const { return FirstEmpty({{"_gatherer", _gatherer}}); }
    template <class B> static void Describe(B& t) {
        t.template Base<BaseTutorialPart>();
        t.Field("_count", &GatherTutorialPart::_count)
            .Within(1)
            .Field("_consumableType", &GatherTutorialPart::_consumableType)
            .Field("_gatherer", &GatherTutorialPart::_gatherer);
    }

  protected:
    void StartWatching() override;

  private:
    void OnTaken(BaseCarriedObject&) { _taken = true; }
    void OnGathered(ConsumableType type);
    void StopWatching();

    int _count = 1;
    ConsumableType _consumableType = ConsumableType::Wheat;
    PlayerGatherer* _gatherer = nullptr;
    int _currentCount = 0;
    bool _taken = false;
};
