#pragma once

#include "game/foundation/Animations/BaseProceduralAnimation.h"
#include "game/foundation/Utilities/BaseActivator.h"
#include "game/goods/movement/IPlayerPosition.h"
#include "game/progression/quests/BaseTutorialPart.h"

namespace Activator {

// Shows a quest step that starts far from the player (13 units or more at set-up) by raising its
// event; a near one only plays an animation.
class StartQuestActivator : public BaseActivator {
  public:
    static constexpr float FAR_SQUARED_DISTANCE = 169;

    void Constructor(IPlayerPosition& player);
    void Awake() override;
    void OnDestroy() override;

    template <class B> static void Describe(B& t) {
        t.Field("_part", &StartQuestActivator::_part)
            .Field("_baseProceduralAnimation", &StartQuestActivator::_baseProceduralAnimation)
            .Inject(&StartQuestActivator::Constructor);
    }

  private:
    void OnFarPartStarted(BaseTutorialPart*);
    void OnNearPartStarted(BaseTutorialPart*);
    [[noreturn]] void FailEmpty(const char* field) const;

    BaseTutorialPart* _part = nullptr;
    BaseProceduralAnimation* _baseProceduralAnimation = nullptr;
    IPlayerPosition* _player = nullptr;
};

} // namespace Activator
