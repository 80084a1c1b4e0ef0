/*
 * Takes goods onto a customer's pile against its order and sends coins to a money pile.
 * IsAvailable lets through only the good of the first unfinished line; Gather then goes through
 * the virtual Receive and steps the order only on success. The cart customer enters goods in both
 * pile and cart and takes them out of both, while the table customer clears its pile on landing.
 */
#include "game/goods/gatherers/ConsumerGatherer.h"

#include "game/goods/objects/CarriedObjectsStack.h"
#include "game/goods/storages/BaseStorage.h"
#include "game/goods/storages/MoneyStorage.h"

#include <algorithm>

namespace {
// Coins jump higher and longer than goods, and each extra coin leaves a little later.
constexpr float PAY_EXTRA_POWER = 2;
constexpr float PAY_EXTRA_TIME = 0.5f;
constexpr float PAY_STAGGER = 0.1f;
constexpr float ARMS_UP = 1;
} // namespace

void ConsumerGatherer::Awake() {
    HumanGatherer::Awake();
    Stack().PlaceOnPosisitionEvent.Subscribe(this, &ConsumerGatherer::OnItemLanded);
    TurnOnHandUpAnimation(ARMS_UP);
}

bool ConsumerGatherer::Gather(BaseCarriedObject& carried) {
    carried.KillTweens();
    // A refused object must not advance the order, so the step comes after this test.
    if (!Receive(carried)) {
        return false;
    }
    StepOrder(carried.GetConsumableType());
    return true;
}

void ConsumerGatherer::StepOrder(ConsumableType type) {
    // Picks the first line of this good, finished or not. A good without a line stays on the pile
    // and changes no order.
    auto line = std::find_if(_orders.begin(), _orders.end(),
                             [type](const Order* order) { return order->GetConsumableType() == type; });
    if (line == _orders.end()) {
        return;
    }
    (*line)->Increment();
    if (_view) {
        _view->UpdatePanels(_orders);
    }
    if ((*line)->IsComplete()) {
        CompletingOrderEvent();
    }
}

bool ConsumerGatherer::IsAvailable(const BaseStorage& storage, bool isLoadingToStorage) {
    // Lines are served in sequence: with milk before bread, a bread storage is refused until the
    // milk line is complete.
    auto open =
        std::find_if(_orders.begin(), _orders.end(), [](const Order* order) { return !order->IsComplete(); });
    if (open == _orders.end()) {
        return false;
    }
    ConsumableType good = storage.GetConsumableType();
    // StepOrder would count a repeated good on its earlier, finished line, so a storage of such a
    // good is turned down.
    bool alreadyHad = std::any_of(_orders.begin(), _orders.end(), [good](const Order* order) {
        return order->IsComplete() && order->GetConsumableType() == good;
    });
    if ((*open)->GetConsumableType() != good || alreadyHad) {
        return false;
    }
    return isLoadingToStorage || !Stack().IsFull();
}

void ConsumerGatherer::PushInMoment(BaseCarriedObject& carried) {
    // Nothing is returned, so the caller does not learn of a refusal; the object is then neither
    // announced nor held.
    if (Stack().Push(&carried)) {
        GatherEvent(carried.GetConsumableType());
        TurnOnHandUpAnimation(ARMS_UP);
    }
}

bool ConsumerGatherer::Push(BaseCarriedObject& carried) {
    return Push(carried, JumpPower(), JumpTime());
}

bool ConsumerGatherer::Push(BaseCarriedObject& carried, float jumpPower, float jumpTime) {
    if (!Stack().Push(&carried, jumpPower, jumpTime)) {
        return false;
    }
    GatherEvent(carried.GetConsumableType());
    TurnOnHandUpAnimation(ARMS_UP);
    return true;
}

void ConsumerGatherer::Pay(int cost, MoneyStorage& moneyStorage) {
    PayCoins(cost, moneyStorage, JumpPower() + PAY_EXTRA_POWER, JumpTime() + PAY_EXTRA_TIME, PAY_STAGGER);
}

void ConsumerGatherer::Pay(const BaseCarriedObject& carried, MoneyStorage& moneyStorage) {
    PayCoins(carried.Cost(), moneyStorage, JumpPower(), JumpTime(), 0);
}

void ConsumerGatherer::PayCoins(int cost, MoneyStorage& moneyStorage, float jumpPower, float jumpTime,
                                float stagger) {
    // The first coin goes before its worth is known, because the cost is read from the coin
    // itself. With coins worth 5, a cost of 10 sends one more, and a cost of 2 sends none beyond
    // the first. A coin cost of zero skips the division.
    const int coinCost = PayCoin(moneyStorage, jumpPower, jumpTime);
    const int coins = coinCost > 0 ? cost / coinCost : 0;
    for (int k = 1; k < coins; ++k) {
        // The stagger lengthens the flight, so with 0.1 the first extra coin takes 0.1 longer and
        // the second 0.2, and they land in turn.
        PayCoin(moneyStorage, jumpPower, jumpTime + stagger * static_cast<float>(k));
    }
}

int ConsumerGatherer::PayCoin(MoneyStorage& moneyStorage, float jumpPower, float jumpTime) {
    CarriedMoney& coin = _factory->Create();
    // Read before the push, since afterwards the coin may already be back in its pool.
    const int coinCost = coin.Cost();
    coin.GetTransform().SetPosition(GetTransform().Position());
    // A pile at its capacity keeps nothing: the coin it refuses would otherwise be lost to its pool.
    if (!moneyStorage.PushObject(coin, jumpPower, jumpTime)) {
        coin.ReturnToPool();
    }
    return coinCost;
}

void IndependentConsumerGatherer::Awake() {
    ConsumerGatherer::Awake();
    if (_storage) {
        for (CarriedObjectsStack* stack : _storage->Stacks()) {
            // Landings in the cart raise the same event as landings on the pile. The handler is
            // inherited, so its type belongs to ConsumerGatherer and the template argument has to
            // say so, here and when unsubscribing.
            stack->PlaceOnPosisitionEvent.Subscribe<ConsumerGatherer>(
                this, &IndependentConsumerGatherer::OnItemLanded);
        }
    }
    // The inherited Awake has just raised the arms, so a customer without a cart gets them lowered
    // again.
    SetArmsForCart();
}

void IndependentConsumerGatherer::OnDestroy() {
    // The cart may outlive its customer.
    if (_storage) {
        for (CarriedObjectsStack* stack : _storage->Stacks()) {
            stack->PlaceOnPosisitionEvent.Unsubscribe<ConsumerGatherer>(
                this, &IndependentConsumerGatherer::OnItemLanded);
        }
    }
    ConsumerGatherer::OnDestroy();
}

void IndependentConsumerGatherer::StartQuest() {
    if (_storage) {
        _storage->Show();
    }
}

void IndependentConsumerGatherer::CompleteQuest() {
    if (_storage) {
        _storage->Hide();
    }
}

void IndependentConsumerGatherer::OnCustomerSpawned() {
    SetArmsForCart();
}

void IndependentConsumerGatherer::SetArmsForCart() {
    if (_storage) {
        TurnOnHandUpAnimation(ARMS_UP);
    } else {
        TurnOffHandUpAnimation();
    }
}

bool IndependentConsumerGatherer::Receive(BaseCarriedObject& carried) {
    if (!Push(carried)) {
        return false;
    }
    if (_storage) {
        // Push has already started a flight to the pile; it is ended so that it does not compete
        // with the jump into the cart.
        carried.KillTweens();
        _storage->PushObject(carried, JumpPower(), JumpTime());
    }
    return true;
}

BaseCarriedObject* IndependentConsumerGatherer::PutEndObject() {
    if (_storage) {
        // Receive entered the item in both places, so the cart has to give one up as well. The
        // caller gets the pile's object, not this one.
        _storage->GetObject();
    }
    BaseCarriedObject* top = Stack().Pop();
    // Only the item that empties the pile hides the cart and lowers the arms; a call on an empty
    // pile does neither.
    if (top && Stack().IsEmpty()) {
        CompleteQuest();
        TurnOffHandUpAnimation();
    }
    return top;
}

void TableConsumerGatherer::Awake() {
    ConsumerGatherer::Awake();
    // Whichever object lands, the whole pile is cleared, not just that one.
    Stack().PlaceOnPosisitionEvent.Subscribe([this](BaseCarriedObject&) { Stack().Clear(); });
}

// Leaves out the arm raising of the inherited version; the overload with explicit jump values
// still does it.
bool TableConsumerGatherer::Push(BaseCarriedObject& carried) {
    if (!Stack().Push(&carried, JumpPower(), JumpTime())) {
        return false;
    }
    GatherEvent(carried.GetConsumableType());
    return true;
}
