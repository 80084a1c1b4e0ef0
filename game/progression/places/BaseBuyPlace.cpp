/*
 * Takes a price out of a player's wallet coin by coin and calls `Buy` when nothing is left to pay.
 * Stepping in starts a wait; if the player is standing still when it ends, the payment storage
 * starts, and its success event sends the coins. Two amounts are kept apart: `_bufferCost` drops
 * when a coin leaves, `Cost()` when it lands, and `_flights` holds the coins in between.
 * `BaseSetUp` has to come first, as it makes the save path, the wait and the subscriptions.
 */
#include "game/progression/places/BaseBuyPlace.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "game/goods/gatherers/PlayerGatherer.h"
#include "game/goods/movement/Player.h"
#include "game/goods/objects/CarriedMoney.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int FULL_TURN_DEGREES = 360;

} // namespace

void BaseBuyPlace::BaseSetUp() {
    const std::string place = "the buy place on '" + GetGameObject().Name() + "'";
    if (!_storage) {
        throw std::runtime_error("field '_storage' of " + place + " is empty");
    }
    // A coin must be worth something, or the payment never ends.
    if (!(_payDuration > 0)) {
        throw std::runtime_error("field '_payDuration' of " + place + " must be above 0, is " +
                                 std::to_string(_payDuration));
    }
    _savePath = std::to_string(GetGameObject().InstanceId()) + GetGameObject().GetScene().Name();
    IntermediateEvent.Subscribe(this, &BaseBuyPlace::CheckPlayerActivity);
    _storage->SuccessEvent.Subscribe(this, &BaseBuyPlace::OnSuccess);
    _waiter = engine::WaitSeconds{_stayToActivateDuration};
    _storage->CheckingEvent.Subscribe([this] { return CheckingAvailability(); });
    // Nothing has been sent yet, so the whole price is still to go. For the coin value below, a
    // price of 90 over 3 seconds with a 0.1 second tick gives 90 / 30 = 3 before rounding.
    _bufferCost = Cost();
    // One coin is worth the integer part of the share paid per tick, plus one even when exact.
    _costPerMoney = BigIdleInt(static_cast<int>((Cost() / (_payDuration / _storage->TimeOffset())).Round()));
    if (static_cast<int>(Cost()) <= 0) {
        PayedEvent.Raise();
        Buy();
    }
}

void BaseBuyPlace::UseLoadedModel(const BuyPlaceModel& model) {
    _model = model;
    // Sending is limited by `_bufferCost`, so it must follow the loaded price: with 100 in the
    // scene and 40 in the save, 40 is sent.
    _bufferCost = Cost();
}

void BaseBuyPlace::SetCost(const BigIdleInt& value) {
    _model._cost = static_cast<int>(value);
    if (_fillImage) {
        _fillImage->SetFillAmount(PaidShare(_model._cost));
    }
    if (_counterText) {
        _counterText->SetText("<sprite=0>" + std::to_string(_model._cost));
    }
    SaveModel();
}

float BaseBuyPlace::PaidShare(int cost) const {
    if (_model._startCost <= 0) {
        return 1;
    }
    // With 200 at the start and 50 left, this is 1 - 50 / 200 = 0.75.
    return 1 - static_cast<float>(cost) / _model._startCost;
}

void BaseBuyPlace::SaveModel() {
    SaveSystem::Saver::SaveAsync(_model, _savePath);
}

engine::Routine BaseBuyPlace::WaitActivation() {
    co_await _waiter;
    IntermediateEvent.Raise();
}

// A player still steering walks through: the wait begins again and nothing is paid.
void BaseBuyPlace::CheckPlayerActivity() {
    if (!_player) {
        return;
    }
    if (_player->Mover().IsActive().Value()) {
        // The restarted wait ends in this method again, so the check repeats until the player
        // stands still or `CompleteExit` stops it.
        _waiterCoroutine.Start();
        _storage->StopPut();
        return;
    }
    Build(_player->Gatherer());
}

void BaseBuyPlace::Build(PlayerGatherer& player) {
    if (static_cast<int>(Cost()) < 0) {
        return;
    }
    if (static_cast<int>(player.Money()) >= 0) {
        _storage->StartPut();
    }
}

void BaseBuyPlace::FinishBuild() {
    if (_anim) {
        _anim->Play();
    }
}

// Looks at `_bufferCost`, not `Cost()`: coins in flight have not lowered the price yet, and
// ignoring them would send too many.
bool BaseBuyPlace::CheckingAvailability() {
    return _player && static_cast<int>(_player->Gatherer().Money()) >= 1 &&
           static_cast<int>(_bufferCost) >= 1;
}

void BaseBuyPlace::OnSuccess() {
    if (static_cast<int>(_bufferCost) < 1 || !_player) {
        return;
    }
    PlayerGatherer& wallet = _player->Gatherer();
    // The last coin shrinks to what is left: with 4 per coin and 2 unsent, it is worth 2.
    const int value = std::min(static_cast<int>(_costPerMoney), static_cast<int>(_bufferCost));
    CarriedMoney* coin = wallet.GiveMoney(value);
    if (!coin) {
        return;
    }
    _bufferCost -= coin->Cost();
    _flights.push_back({coin, &wallet});
    SendCoin(*coin);
}

void BaseBuyPlace::SendCoin(CarriedMoney& coin) {
    engine::Transform& transform = coin.GetTransform();
    const int degrees = GetEngine().GetRandom().Range(-FULL_TURN_DEGREES, FULL_TURN_DEGREES);
    engine::DOBlendableLocalRotateBy(transform, {0, static_cast<float>(degrees), 0}, _storage->TimeOffset());
    engine::DOJump(transform, _storage->GetTransform().Position(), _storage->JumpPower(), 1,
                   _storage->JumpTime());
    StartRoutine(Land(coin));
}

engine::Routine BaseBuyPlace::Land(CarriedMoney& coin) {
    co_await engine::WaitSeconds{_storage->JumpTime()};
    // The coin leaves the list before it pays, because `Pay` returns it to the pool and a later
    // `RefundFlights` would give its money back as well.
    std::erase_if(_flights, [&coin](const Flight& flight) { return flight.coin == &coin; });
    Pay(coin);
}

// A coin that lands on a place already bought pays nothing more, and the price never goes below 0.
void BaseBuyPlace::Pay(BaseCarriedObject& money) {
    // Read before the price changes, so `Buy` runs only on the step from open to paid: with 3
    // left, a coin of 4 brings the price to 0 and buys, and a further coin buys nothing.
    const bool open = static_cast<int>(Cost()) > 0;
    SetCost(std::max(0, static_cast<int>(Cost() - money.Cost())));
    money.ReturnToPool();
    if (open && static_cast<int>(Cost()) <= 0) {
        PayedEvent.Raise();
        Buy();
    }
}

void BaseBuyPlace::ShowCostNumber() {
    if (_counterText) {
        _counterText->SetText(std::to_string(_model._cost));
    }
}

void BaseBuyPlace::CompleteExit() {
    _waiterCoroutine.Stop();
    _storage->StopPut();
}

void BaseBuyPlace::OnTriggerEnter(engine::Collider& other) {
    if (auto* player = other.GetComponent<Player>()) {
        // Stays set after the player leaves, so a coin that lands later can still complete a
        // purchase that needs the player.
        _player = player;
        _waiterCoroutine.Start();
    }
}

void BaseBuyPlace::LeavePlace(Player& player) {
    player.Gatherer().ExitMoneyChangeZone();
    CompleteExit();
}

bool BaseBuyPlace::LeaveWithLastUnit(engine::Collider& other) {
    auto* player = other.GetComponent<Player>();
    if (!player) {
        return false;
    }
    LeavePlace(*player);
    PlayerGatherer& wallet = player->Gatherer();
    if (_flights.empty() && static_cast<int>(Cost()) == 1 && static_cast<int>(_bufferCost) == 1 &&
        static_cast<int>(wallet.Money()) > 0) {
        SetCost(0);
        _bufferCost = Cost();
        wallet.Pay(1);
        Buy();
    }
    if (static_cast<int>(Cost()) > 0) {
        SaveModel();
        return false;
    }
    return true;
}

void BaseBuyPlace::MarkUnlocked() {
    _model._isUnlocked = true;
    SaveModel();
}

void BaseBuyPlace::OnDisable() {
    // Switching off only the component, as `Buy` does in some kinds, refunds nothing and leaves
    // the coins to land.
    if (!GetGameObject().ActiveInHierarchy()) {
        RefundFlights();
    }
}

void BaseBuyPlace::OnDestroy() {
    _waiterCoroutine.Stop();
    RefundFlights();
}

void BaseBuyPlace::RefundFlights() {
    std::vector<Flight> flights;
    // The list is emptied first, so a second call, from `OnDestroy` after `OnDisable`, does not
    // refund the same coins again.
    flights.swap(_flights);
    for (const Flight& flight : flights) {
        flight.coin->KillTweens();
        flight.wallet->Refund(flight.coin->Cost());
        flight.coin->ReturnToPool();
    }
    // Refunded coins are owed again: with a price of 10 and two coins of 4 in flight, the amount
    // to send goes from 2 back to 10.
    _bufferCost = Cost();
}
