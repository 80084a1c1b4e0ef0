/*
 * Keeps the wallet and carries goods for the avatar, with _isAvailable as the gate that stops
 * goods changing hands while the catcher is on. Money handed in goes to TakeMoney instead of the
 * pile, and other goods go on to HumanGatherer. SetMoney clamps the amount and refreshes the text
 * but leaves saving to its callers: payments, coins given and refunds save at once, collected
 * coins after a delay. Awake must run before Catch or TakeMoney, since it creates the timer and
 * the delayed save they start.
 */
#include "game/goods/gatherers/PlayerGatherer.h"

#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "game/goods/storages/BaseStorage.h"

#include <algorithm>

BigIdleInt PlayerGatherer::Money() const {
    return Model()._money;
}

float PlayerGatherer::CatchingLayerWeight() const {
    return Animator() ? Animator()->GetLayerWeight(_cathingAnimationLayerIndex) : 0;
}

void PlayerGatherer::SetCatchingLayerWeight(float weight) {
    if (Animator()) {
        Animator()->SetLayerWeight(_cathingAnimationLayerIndex, weight);
    }
}

void PlayerGatherer::Pay(const BigIdleInt& cost) {
    SetMoney(Money() - cost);
    SaveModel();
    MoneyChangedEvent();
    PayedEvent();
}

// A wallet of 30 asked for 50 gives a coin of 30, and an empty one still gives a coin, of cost 0.
CarriedMoney* PlayerGatherer::GiveMoney(int value) {
    if (!_isAvailable) {
        return nullptr;
    }
    // Never a coin of negative cost: taking it would raise the wallet.
    const int cost = std::max(0, std::min(value, static_cast<int>(Money())));
    CarriedMoney& coin = _factory->Create();
    coin.SetCost(cost);
    if (_gatherMoneyPlace) {
        coin.GetTransform().SetPosition(_gatherMoneyPlace->Position());
    }
    SetMoney(Money() - coin.Cost());
    PopedEvent(ConsumableType::Money);
    SaveModel();
    return &coin;
}

void PlayerGatherer::Refund(int value) {
    if (value < 1) {
        return;
    }
    SetMoney(Money() + value);
    SaveModel();
    MoneyChangedEvent();
}

void PlayerGatherer::TakeMoney(CarriedMoney& money, bool) {
    // A worthless coin is left with the caller: it is neither counted nor returned to its pool
    // here.
    if (money.Cost() < 1) {
        return;
    }
    GatherEvent(ConsumableType::Money);
    SetMoney(Money() + money.Cost());
    // Coins come in bursts: one save after the last of them.
    _saveMoneyCoroutine->Start();
    // The money is already counted, so the flight is only for show; MoneyGatherer returns the coin
    // to its pool afterwards.
    if (_moneyGatherer) {
        _moneyGatherer->Push(money);
    } else {
        money.ReturnToPool();
    }
}

// Every hand-over waits on its own: restarting one wait would hold the label back for as long as
// coins keep coming.
void PlayerGatherer::PushMoneyNotification() {
    StartRoutine(ShowMoneyNotificationLater());
}

// True shuts the gate and shows the catching pose, false undoes both. The pile is hidden
// meanwhile, not dropped.
void PlayerGatherer::TurnCatcher(bool value) {
    _isAvailable = !value;
    engine::TweenManager& tweens = GetEngine().Tweens();
    tweens.Kill(_catchingTween);
    _catchingTween =
        tweens
            .To([this] { return CatchingLayerWeight(); }, [this](float w) { SetCatchingLayerWeight(w); },
                value ? 1.0f : 0.0f, JumpTime(), this, GetGameObject())
            .Handle();
    if (_catchObject) {
        _catchObject->SetActive(value);
    }
    ShowPile(!value);
    if (value) {
        SetGatheringLayerWeight(0);
        return;
    }
    // A pile kept through the hunt needs the arms up again, set for its bottom object.
    if (!Stack().IsEmpty()) {
        TurnOnHandUpAnimation(Stack().ConsumableObjects().front()->HandSpace());
    }
    if (Animator()) {
        Animator()->SetBool(IS_CATCH, false);
    }
}

void PlayerGatherer::Catch() {
    if (Animator()) {
        Animator()->SetBool(IS_CATCH, true);
    }
    // When the timer ends it calls TurnCatcher(false), which also clears the flag set here.
    _turnCatherTimer->Start();
}

void PlayerGatherer::GatherCoin(BaseCarriedObject& coin) {
    Gather(coin);
}

void PlayerGatherer::Awake() {
    SetMoney(Money());
    HumanGatherer::Awake();
    _saveMoneyCoroutine =
        std::make_unique<CoroutineWrapper::CoroutineObject>(this, [this] { return DelayedSave(); });
    _turnCatherTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { TurnCatcher(false); }, _catchDuration);
    _isAvailable = true;
}

void PlayerGatherer::OnDisable() {
    // The delayed save would die with the scene or the object: collected money must reach the file.
    if (_saveMoneyCoroutine && _saveMoneyCoroutine->IsProcessing()) {
        _saveMoneyCoroutine->Stop();
        SaveModel();
    }
}

void PlayerGatherer::Gather(BaseConsumableObject& consumable) {
    if (_isAvailable) {
        HumanGatherer::Gather(consumable);
    }
}

bool PlayerGatherer::Gather(BaseCarriedObject& carried) {
    if (!_isAvailable) {
        return false;
    }
    PushedEvent(carried.GetConsumableType());
    if (auto* coin = dynamic_cast<CarriedMoney*>(&carried)) {
        TakeMoney(*coin, false);
        return coin->Cost() >= 1;
    }
    return HumanGatherer::Gather(carried);
}

BaseCarriedObject* PlayerGatherer::Put(ConsumableType type) {
    if (!_isAvailable) {
        return nullptr;
    }
    // Tells of the attempt with the type asked for, before it is known whether the pile holds it.
    if (!Stack().IsEmpty()) {
        PopedEvent(type);
    }
    return HumanGatherer::Put(type);
}

BaseCarriedObject* PlayerGatherer::PutEndObject() {
    if (!_isAvailable) {
        return nullptr;
    }
    // Here the type is known only once the object is out, so the event follows the call and is
    // skipped when nothing came.
    BaseCarriedObject* given = HumanGatherer::PutEndObject();
    if (given) {
        PopedEvent(given->GetConsumableType());
    }
    return given;
}

// More than a question: it may empty the pile. The order matters, because a full pile of another
// good has to be cleared before the check for a full one, or the swap would be refused.
bool PlayerGatherer::IsAvailable(const BaseStorage& storage, bool isLoadingToStorage) {
    if (!_isAvailable) {
        return false;
    }
    const ConsumableType good = storage.GetConsumableType();
    if (good == ConsumableType::Money) {
        return true;
    }
    const GathererObjectsStack& pile = Stack();
    // Walking into a storage of another good that has something to take swaps the pile for it.
    if (!pile.IsEmpty() && good != pile.ConsumableObjects().front()->GetConsumableType() &&
        !isLoadingToStorage && !storage.IsEmpty() && good != ConsumableType::EmptyPaper) {
        Clear();
    }
    if (pile.IsFull() && !isLoadingToStorage) {
        return false;
    }
    return isLoadingToStorage || WithinLimitation(good);
}

void PlayerGatherer::OnSuccessGather(BaseCarriedObject& carried) {
    // Read before the swelling starts, so that ScaleBack has the size to return to.
    const engine::Vector3 scale = carried.GetTransform().LocalScale();
    HumanGatherer::OnSuccessGather(carried);
    engine::DOScale(carried.GetTransform(), _volumeIncreaseValue, _volumeIncreaseTime);
    StartRoutine(ScaleBack(carried, scale));
}

// Loads on first use and keeps the result for later calls. Without a save the wallet starts at
// _initCost and is saved straight away. The object's name is the key, so renaming the object cuts
// it off from its wallet.
PlayerGathererModel& PlayerGatherer::Model() const {
    if (!_playerModel) {
        const std::string& key = GetGameObject().Name();
        PlayerGathererModel model;
        if (!SaveSystem::Saver::Load(key, model)) {
            model._money = _initCost;
            SaveSystem::Saver::SaveAsync(model, key);
        }
        _playerModel = model;
    }
    return *_playerModel;
}

void PlayerGatherer::SetMoney(const BigIdleInt& money) {
    PlayerGathererModel& model = Model();
    // The warning comes only on reaching the limit: 2147483640 plus 10 is kept at 2147483647 and
    // logged, while 10 more changes nothing and logs nothing.
    const int stored = static_cast<int>(money);
    // The saved wallet is an int: beyond it the wallet stays at the limit instead of wrapping.
    if (money != stored && model._money != stored) {
        GetEngine().GetLog().Warning("wallet of '" + GetGameObject().Name() +
                                     "': " + money.Value().get_str() +
                                     " is beyond the saved range, kept at " + std::to_string(stored));
    }
    model._money = stored;
    if (_moneyText) {
        _moneyText->SetText(Money().ToString());
    }
}

void PlayerGatherer::SaveModel() {
    SaveSystem::Saver::SaveAsync(Model(), GetGameObject().Name());
}

engine::Routine PlayerGatherer::DelayedSave() {
    co_await engine::WaitSeconds{_timeBeforeSaveMoney};
    // TakeMoney does not raise this event itself, so listeners hear of a burst of coins once.
    MoneyChangedEvent();
    SaveModel();
}

bool PlayerGatherer::WithinLimitation(ConsumableType type) const {
    auto limitation = std::find_if(_limitations.begin(), _limitations.end(),
                                   [type](const auto& l) { return l.Resource() == type; });
    // A limit of 3 lets a good in while 2 are carried and refuses it at 3; a good without an entry
    // has no limit.
    return limitation == _limitations.end() || Stack().GetCountOf(type) < limitation->Count();
}

engine::Routine PlayerGatherer::ShowMoneyNotificationLater() {
    if (_durationMoneyNotificationFlyStart > 0) {
        co_await engine::WaitSeconds{_durationMoneyNotificationFlyStart};
    }
    ShowMoneyNotification();
}

void PlayerGatherer::ShowMoneyNotification() {
    // Of several overlapping waits the first to end shows the whole sum, such as +30, and sets the
    // count to zero; the others then stop here.
    if (_gatheredMoneyCount <= 0 || _moneyNotifications.empty()) {
        return;
    }
    MoneyNotification& notification = FreeNotification();
    engine::Transform& label = notification.GetTransform();
    if (_gatherMoneyPlace) {
        label.SetPosition(_gatherMoneyPlace->Position());
    }
    notification.Turn(true);
    notification.MoneyCounter().SetText("+" + std::to_string(_gatheredMoneyCount));
    engine::DOMove(label, GetTransform().Position() + _moneyNotificationFlyOffset, _moneyNotificationFlyTime);
    StartRoutine(HideNotification(notification));
    _gatheredMoneyCount = 0;
    MoneyChangedEvent();
}

MoneyNotification& PlayerGatherer::FreeNotification() const {
    // When all labels are busy the first one is used again. The list must not be empty, which
    // ShowMoneyNotification checks.
    auto free = std::find_if(_moneyNotifications.begin(), _moneyNotifications.end(),
                             [](const MoneyNotification* n) { return !n->InProcess(); });
    return free != _moneyNotifications.end() ? **free : *_moneyNotifications.front();
}

void PlayerGatherer::ShowPile(bool visible) {
    if (Stack().StartPoint()) {
        Stack().StartPoint()->GetGameObject().SetActive(visible);
    }
}

engine::Routine PlayerGatherer::ScaleBack(BaseCarriedObject& carried, engine::Vector3 scale) {
    // Waits out the swelling, so the two scale tweens do not pull against each other.
    co_await engine::WaitSeconds{_volumeIncreaseTime};
    engine::DOScale(carried.GetTransform(), scale, JumpTime());
}

engine::Routine PlayerGatherer::HideNotification(MoneyNotification& notification) {
    co_await engine::WaitSeconds{_moneyNotificationFlyTime};
    notification.Turn(false);
}
