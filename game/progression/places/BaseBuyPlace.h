#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/Animations/BaseProceduralAnimation.h"
#include "game/foundation/BigIdleInt.h"
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"
#include "game/foundation/SaveSystem/Models.h"
#include "game/foundation/SaveSystem/SceneModel.h"
#include "game/goods/storages/BaseStorage.h"

#include <string>
#include <vector>

class BaseCarriedObject;
class CarriedMoney;
class Player;
class PlayerGatherer;

// A marked spot on the floor with a price. Once the player has stood still in it for a moment,
// coins leave the wallet one per tick of the payment storage and jump there; each landing lowers the
// price, and at zero the place is bought and the kind does its job in `Buy`. The wallet pays when a
// coin leaves: a coin whose landing can no longer happen (the place switched off, the scene ending)
// is given back at once, so no money is lost. The remaining price is saved under the place's stable
// id and its scene.
class BaseBuyPlace : public engine::Component {
  public:
    // The stand wait has run out.
    engine::Event<> IntermediateEvent;
    // The remaining price was found at or below zero.
    engine::Event<> PayedEvent;
    // The purchase is complete.
    engine::Event<> FullBuyedEvent;

    void Constructor(Player& player) { _player = &player; }

    virtual BigIdleInt Cost() const { return _model._cost; }
    // The remaining price, shown and saved.
    virtual void SetCost(const BigIdleInt& value);
    void Awake() override { BaseSetUp(); }
    // Starts paying from `player`'s wallet.
    virtual void Build(PlayerGatherer& player);
    virtual void FinishBuild();
    // Coins in flight when the place goes inactive never land: they are given back.
    void OnDisable() override;
    void OnDestroy() override;
    // The player stepping in starts the stand wait.
    void OnTriggerEnter(engine::Collider& other) override;
    virtual void Buy() = 0;
    virtual void InvokeBuyEvent() { FullBuyedEvent.Raise(); }
    virtual void Deactivate() {}
    virtual void Activate() {}

    BaseStorage* Storage() const { return _storage; }
    engine::Text* CounterText() const { return _counterText; }
    CoroutineWrapper::CoroutineObject& WaiterCoroutine() { return _waiterCoroutine; }
    BaseProceduralAnimation* Anim() const { return _anim; }
    const std::string& SavePath() const { return _savePath; }
    void SetSavePath(std::string path) { _savePath = std::move(path); }
    const BuyPlaceModel& Model() const { return _model; }
    void SetModel(const BuyPlaceModel& model) { _model = model; }
    engine::Image* FillImage() const { return _fillImage; }
    void SetFillImage(engine::Image* image) { _fillImage = image; }
    engine::Image* IconImage() const { return _iconImage; }
    void SetIconImage(engine::Image* image) { _iconImage = image; }
    ::Player* GetPlayer() const { return _player; }
    void SetPlayer(::Player* player) { _player = player; }
    // The part of the price not yet sent off as coins.
    const BigIdleInt& BufferCost() const { return _bufferCost; }
    const BigIdleInt& CostPerMoney() const { return _costPerMoney; }
    // Coins sent off that have not landed yet.
    int CoinsInFlight() const { return static_cast<int>(_flights.size()); }

    template <class B> static void Describe(B& t) {
        t.Field("_payDuration", &BaseBuyPlace::_payDuration)
            .Field("_stayToActivateDuration", &BaseBuyPlace::_stayToActivateDuration)
            .Field("_model", &BaseBuyPlace::_model)
            .Field("_anim", &BaseBuyPlace::_anim)
            .Field("_storage", &BaseBuyPlace::_storage)
            .Field("_counterText", &BaseBuyPlace::_counterText)
            .Field("_fillImage", &BaseBuyPlace::_fillImage)
            .Field("iconImage", &BaseBuyPlace::_iconImage)
            .Inject(&BaseBuyPlace::Constructor);
    }

  protected:
    BaseBuyPlace() = default;

    // The set-up every kind runs first at creation, before it loads its saved model.
    void BaseSetUp();
    // A saved model replaces the scene's; the coin value stays the one of the scene price.
    void UseLoadedModel(const BuyPlaceModel& model);
    void CheckPlayerActivity();
    bool CheckingAvailability();
    void OnSuccess();
    void Pay(BaseCarriedObject& money);
    engine::Routine WaitActivation();
    // The paid share of the full price for a remaining `cost`; full when there was nothing to pay.
    float PaidShare(int cost) const;
    void SaveModel();
    // The price label shows the plain number.
    void ShowCostNumber();
    // Stops the stand wait and the payment.
    void CompleteExit();
    // The player stepped out: the wallet shows its money again and the payment stops.
    void LeavePlace(Player& player);
    // The player stepping out of a place that sells at the last unit: true when nothing is left to
    // pay then; an open price is saved. A player leaving with exactly one unit left and nothing in
    // flight pays it at once, and the place is bought; with a coin in flight, the coin pays it
    // when it lands.
    bool LeaveWithLastUnit(engine::Collider& other);
    // The scene's or the saved unlock, kept in the saved model.
    void MarkUnlocked();

  private:
    struct Flight {
        CarriedMoney* coin;
        PlayerGatherer* wallet;
    };

    void SendCoin(CarriedMoney& coin);
    engine::Routine Land(CarriedMoney& coin);
    void RefundFlights();

    float _payDuration = 3;
    float _stayToActivateDuration = 0;
    BuyPlaceModel _model;
    BaseProceduralAnimation* _anim = nullptr;
    BaseStorage* _storage = nullptr;
    engine::Text* _counterText = nullptr;
    engine::Image* _fillImage = nullptr;
    engine::Image* _iconImage = nullptr;
    std::string _savePath;
    CoroutineWrapper::CoroutineObject _waiterCoroutine{this, [this] { return WaitActivation(); }};
    engine::WaitSeconds _waiter{0};
    ::Player* _player = nullptr;
    BigIdleInt _bufferCost;
    BigIdleInt _costPerMoney;
    std::vector<Flight> _flights;
};
