#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/goods/movement/Player.h"
#include "game/goods/zones/BaseActivationZone.h"
#include "game/progression/levels/Level.h"
#include "game/progression/pointers/BaseTutorPointer.h"

#include <optional>

namespace Transition {

// A level's exit: standing in its zone takes the player through the boot scene to the level with
// the next build index. Until the exit has been taken once, the pointer shows the way to it.
class Transition : public engine::Component {
  public:
    // The next level is in the build list; the zone, the player and the level list are set.
    std::optional<FieldFault> Validate() const;

    void GoToNextLevel(BaseActivationZone& zone);
    void GoToLevel(int buildIndex);

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<Transition>& t) {
        t.Field("_activationZone", &Transition::_activationZone)
            .Field("_player", &Transition::_player)
            .Field("_pointer", &Transition::_pointer)
            .Field("_level", &Transition::_level)
            .Method("GoToLevel", &Transition::GoToLevel);
    }

  private:
    int BuildIndex() const;

    BaseActivationZone* _activationZone = nullptr;
    Player* _player = nullptr;
    BaseTutorPointer* _pointer = nullptr;
    Level* _level = nullptr;
};

} // namespace Transition
