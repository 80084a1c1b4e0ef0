/*
 * Works out what the player bot should do for the car at the bay. The constructor looks up bay and
 * car once; after that each call reads the car's present state and keeps nothing itself. Next puts
 * delivering before fetching, and Collect handles the reward button.
 */
#include "app/headless/CarErrand.h"

#include "app/headless/SceneComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/customers/CarConsumer.h"
#include "game/customers/CarConsumerGenerator.h"
#include "game/customers/CarOrderLoader.h"
#include "game/customers/Order.h"
#include "game/goods/objects/CarriedObjectsStack.h"

#include <algorithm>

CarErrand::CarErrand(engine::Scene& scene) {
    _bay = FirstIn<CarOrderLoader>(scene);
    _car = _bay ? _bay->CarGenerator().Car() : nullptr;
}

engine::Component* CarErrand::Bay() const {
    return _car ? _bay : nullptr;
}

int CarErrand::Wanted(ConsumableType good) const {
    if (!_car || !_car->WaitingForGoods()) {
        return 0;
    }
    int wanted = 0;
    for (const Order* line : _car->Orders()) {
        if (line->GetConsumableType() == good) {
            // An overfilled line must not offset another: lines at 3 of 5 and 4 of 2 give 2 + 0 =
            // 2, not 0.
            wanted += std::max(line->Count() - line->CurrentCount(), 0);
        }
    }
    return wanted;
}

std::optional<CarErrand::Step>
CarErrand::Next(const CarriedObjectsStack& carried,
                const std::function<engine::Component*(ConsumableType)>& sourceOf) const {
    if (!Bay() || !_car->WaitingForGoods()) {
        return std::nullopt;
    }
    for (const Order* line : _car->Orders()) {
        ConsumableType good = line->GetConsumableType();
        if (!line->IsComplete() && carried.GetCountOf(good) > 0) {
            return Step{_bay, good, true};
        }
    }
    // Full hands with nothing the car needs leave no room to fetch, so there is no step.
    if (carried.IsFull()) {
        return std::nullopt;
    }
    for (const Order* line : _car->Orders()) {
        if (line->IsComplete()) {
            continue;
        }
        // A good without a source is passed over, so it doesn't block the lines after it.
        if (engine::Component* source = sourceOf(line->GetConsumableType())) {
            return Step{source, line->GetConsumableType(), false};
        }
    }
    return std::nullopt;
}

bool CarErrand::Collect() {
    engine::GameObject* shown = _car ? _car->RewardButton() : nullptr;
    auto* button = shown ? shown->GetComponent<engine::Button>() : nullptr;
    // A button was found only if the car and the shown object exist, so testing it first guards
    // the other calls.
    if (!button || !_car->RewardDue() || !shown->ActiveInHierarchy() || !button->Interactable()) {
        return false;
    }
    button->Click();
    return true;
}
