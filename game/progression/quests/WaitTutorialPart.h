#pragma once

#include "game/customers/BaseConsumerGenerator.h"
#include "game/customers/OrderLoader.h"
#include "game/foundation/Camera/DirectCamera.h"
#include "game/foundation/Camera/FollowCamera.h"
#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/progression/quests/BaseTutorialPart.h"

#include <memory>
#include <optional>
#include <string>

// Watch the first customer come to the checkout. The player stands still; after a short wait the
// follow camera takes the first customer of the checkout's spawner, and the checkout handing that
// customer its order finishes the step. The camera then returns to the player and, a little later,
// its speed, the player's steering and the spawner's later start point come back. Customers come
// from another point until the step is done. A step done in an earlier run shows nothing again.
class WaitTutorialPart : public BaseTutorialPart {
  public:
    std::optional<FieldFault> Validate() const {
        return FirstEmpty({{"_orderLoader", _orderLoader},
                           {"_followCamera", _followCamera},
                           {"_directCamera", _directCamera},
                           {"_consumerGenerator", _consumerGenerator},
                           {"_spawnPointBeforeComplete", _spawnPointBeforeComplete},
                           {"_spawnPointAfterComplete", _spawnPointAfterComplete}});
    }

    std::string GetProgressText() const override { return {}; }
    void ActivateWithoutFinish() override;
    void Awake() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseTutorialPart>();
        t.Field("_followCameraSpeed", &WaitTutorialPart::_followCameraSpeed)
            .Field("_waitTimeBeforeTargetOnConsumer", &WaitTutorialPart::_waitTimeBeforeTargetOnConsumer)
            .Within(0)
            .Field("_waitTimeAfterStartQuest", &WaitTutorialPart::_waitTimeAfterStartQuest)
            .Within(0)
            .Field("_orderLoader", &WaitTutorialPart::_orderLoader)
            .Field("_followCamera", &WaitTutorialPart::_followCamera)
            .Field("_directCamera", &WaitTutorialPart::_directCamera)
            .Field("_consumerGenerator", &WaitTutorialPart::_consumerGenerator)
            .Field("_spawnPointBeforeComplete", &WaitTutorialPart::_spawnPointBeforeComplete)
            .Field("_spawnPointAfterComplete", &WaitTutorialPart::_spawnPointAfterComplete);
    }

  protected:
    void StartWatching() override;

  private:
    void FollowFirstCustomer();
    void OnServing();
    void GiveBackControl();
    void ChooseSpawnPoint();

    float _followCameraSpeed = 0;
    float _waitTimeBeforeTargetOnConsumer = 0;
    float _waitTimeAfterStartQuest = 0;
    OrderLoader* _orderLoader = nullptr;
    FollowCamera* _followCamera = nullptr;
    DirectCamera* _directCamera = nullptr;
    BaseConsumerGenerator* _consumerGenerator = nullptr;
    engine::Transform* _spawnPointBeforeComplete = nullptr;
    engine::Transform* _spawnPointAfterComplete = nullptr;
    std::unique_ptr<CoroutineWrapper::Timer> _startTimer;
    float _standartFollowCameraSpeed = 0;
};
