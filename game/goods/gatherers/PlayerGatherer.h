#pragma once

#include "engine/inject/Pool.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/foundation/Animations/BaseProceduralAnimation.h"
#include "game/foundation/BigIdleInt.h"
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"
#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/foundation/SaveSystem/Models.h"
#include "game/goods/gatherers/GathererMarkers.h"
#include "game/goods/gatherers/HumanGatherer.h"
#include "game/goods/gatherers/ICoinTaker.h"
#include "game/goods/gatherers/MoneyGatherer.h"
#include "game/goods/objects/CarriedMoney.h"
#include "game/interface/MoneyNotification.h"
#include "game/workplace/ICoffeeGatherer.h"
#include "game/workplace/ResourceLimitation.h"

#include <memory>
#include <optional>
#include <vector>

// The avatar's carrier and the player's wallet. It drops what it carries to take another good,
// respects per-good carry limits and takes no goods while the avatar hunts the thief. The wallet is
// saved under the name of the carrier's object; collected coins are saved a little later in one go,
// and at the latest when the carrier goes away, so no collected money is lost.
class PlayerGatherer final : public HumanGatherer,
                             public ICoinTaker,
                             public IMoneyGatherer,
                             public ITrashcanThrowing,
                             public Tessary::Bonus::ICoffeeGatherer {
  public:
    static constexpr const char* IS_CATCH = "IsCatch";

    // The wallet changed: after a payment, after collected coins were saved, after a gain label was
    // shown and when the avatar leaves a buy place.
    engine::Event<> MoneyChangedEvent;
    engine::Event<> PayedEvent;
    // An object was handed to the player.
    engine::Event<ConsumableType> PushedEvent;
    // The player gave, or tried to give, an object.
    engine::Event<ConsumableType> PopedEvent;

    void Constructor(engine::PooledFactory<CarriedMoney>& factory) { _factory = &factory; }

    // Loads the saved wallet, or starts a new one, when asked before the carrier's creation step.
    BigIdleInt Money() const;
    int GatheredMoneyCount() const { return _gatheredMoneyCount; }
    void SetGatheredMoneyCount(int count) { _gatheredMoneyCount = count; }
    BaseProceduralAnimation* UiNotificationAnimation() const { return _uiNotificationAnimation; }
    float CatchingLayerWeight() const;
    void SetCatchingLayerWeight(float weight);
    // False while the avatar hunts the thief: then no goods change hands.
    bool Available() const { return _isAvailable; }

    // Spends `cost` (a negative cost adds) whether or not the avatar is hunting the thief: callers
    // go on as paid. The wallet may go below zero; callers check first.
    void Pay(const BigIdleInt& cost);
    // A coin of at most `value` taken out of the wallet, or none while hunting the thief.
    CarriedMoney* GiveMoney(int value);
    // Puts back the value of a coin given out that never reached its place, also while hunting the
    // thief, and saves at once.
    void Refund(int value);
    void TakeMoney(CarriedMoney& money, bool inWorldCoords);
    void PushMoneyNotification();
    void ExitMoneyChangeZone() { MoneyChangedEvent(); }
    void TurnCatcher(bool value);
    void Catch();

    void GatherCoin(BaseCarriedObject& coin) override;
    void Awake() override;
    void OnDisable() override;
    void Gather(BaseConsumableObject& consumable) override;
    bool Gather(BaseCarriedObject& carried) override;
    BaseCarriedObject* Put(ConsumableType type) override;
    BaseCarriedObject* PutEndObject() override;
    bool IsAvailable(const BaseStorage& storage, bool isLoadingToStorage) override;

    template <class B> static void Describe(B& t) {
        t.template Base<HumanGatherer>();
        t.Field("_volumeIncreaseTime", &PlayerGatherer::_volumeIncreaseTime)
            .Field("_volumeIncreaseValue", &PlayerGatherer::_volumeIncreaseValue)
            .Field("_moneyText", &PlayerGatherer::_moneyText)
            .Field("_initCost", &PlayerGatherer::_initCost)
            .Field("_gatherMoneyPlace", &PlayerGatherer::_gatherMoneyPlace)
            .Field("_timeBeforeSaveMoney", &PlayerGatherer::_timeBeforeSaveMoney)
            .Field("_uiNotificationAnimation", &PlayerGatherer::_uiNotificationAnimation)
            .Field("_durationMoneyNotificationFlyStart", &PlayerGatherer::_durationMoneyNotificationFlyStart)
            .Field("_moneyNotifications", &PlayerGatherer::_moneyNotifications)
            .Field("_moneyNotificationFlyOffset", &PlayerGatherer::_moneyNotificationFlyOffset)
            .Field("_moneyNotificationFlyTime", &PlayerGatherer::_moneyNotificationFlyTime)
            .Field("_cathingAnimationLayerIndex", &PlayerGatherer::_cathingAnimationLayerIndex)
            .Field("_catchObject", &PlayerGatherer::_catchObject)
            .Field("_catchDuration", &PlayerGatherer::_catchDuration)
            .Field("_moneyGatherer", &PlayerGatherer::_moneyGatherer)
            .Field("_limitations", &PlayerGatherer::_limitations)
            .Inject(&PlayerGatherer::Constructor);
    }

  protected:
    void OnSuccessGather(BaseCarriedObject& carried) override;

  private:
    PlayerGathererModel& Model() const;
    void SetMoney(const BigIdleInt& money);
    void SaveModel();
    engine::Routine DelayedSave();
    bool WithinLimitation(ConsumableType type) const;
    engine::Routine ShowMoneyNotificationLater();
    void ShowMoneyNotification();
    MoneyNotification& FreeNotification() const;
    void ShowPile(bool visible);
    engine::Routine ScaleBack(BaseCarriedObject& carried, engine::Vector3 scale);
    engine::Routine HideNotification(MoneyNotification& notification);

    float _volumeIncreaseTime = 0;
    float _volumeIncreaseValue = 0;
    engine::Text* _moneyText = nullptr;
    int _initCost = 0;
    engine::Transform* _gatherMoneyPlace = nullptr;
    float _timeBeforeSaveMoney = 0;
    BaseProceduralAnimation* _uiNotificationAnimation = nullptr;
    float _durationMoneyNotificationFlyStart = 0;
    std::vector<MoneyNotification*> _moneyNotifications;
    engine::Vector3 _moneyNotificationFlyOffset{};
    float _moneyNotificationFlyTime = 0;
    int _cathingAnimationLayerIndex = 0;
    engine::GameObject* _catchObject = nullptr;
    float _catchDuration = 0.2f;
    MoneyGatherer* _moneyGatherer = nullptr;
    std::vector<Tessary::Resources::ResourceLimitation> _limitations;
    mutable std::optional<PlayerGathererModel> _playerModel;
    engine::PooledFactory<CarriedMoney>* _factory = nullptr;
    bool _isAvailable = true;
    std::unique_ptr<CoroutineWrapper::Timer> _turnCatherTimer;
    std::unique_ptr<CoroutineWrapper::CoroutineObject> _saveMoneyCoroutine;
    engine::TweenHandle _catchingTween;
    int _gatheredMoneyCount = 0;
};
