/*
 * Runs one delivery from the car's arrival to its departure. StartQuest prices the order and sends
 * the camera over; WaitQuestComplete then opens the panels and starts the countdown. AddConsumable
 * fills the lines until the last one ends the order through CompleteQuest, while WaitFail ends it
 * when time runs out. Both ways meet in EndOrder, which settles `_rewardDue` before the lines are
 * given up. A complete order keeps the car at the bay until GatherReward, a timed-out one leaves
 * at once, and Despawn resets the car for its next drive.
 */
#include "game/customers/CarConsumer.h"

#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/foundation/Camera/DirectCamera.h"
#include "game/foundation/Camera/FollowCamera.h"
#include "game/foundation/Utilities/TimeText.h"
#include "game/goods/gatherers/ConsumerGatherer.h"
#include "game/goods/movement/MoveTo.h"
#include "game/goods/movement/NPCMover.h"
#include "game/goods/movement/Player.h"
#include "game/goods/storages/CarLoader.h"
#include "game/interface/ConsumerGathererView.h"
#include "game/interface/OrderPanel.h"
#include "game/interface/SwitchCarRewardMenu.h"
#include "game/progression/RewardSpawner.h"

#include <algorithm>
#include <cmath>

namespace {

void SetShown(engine::GameObject* shown, bool state) {
    if (shown) {
        shown->SetActive(state);
    }
}

} // namespace

int CarConsumer::Reward(int total, float modifier) {
    // Halves go to the even neighbour in the default rounding mode: 5 times 0.5 is 2.5 and pays 2,
    // while 7 times 0.5 is 3.5 and pays 4.
    return static_cast<int>(std::nearbyint(static_cast<double>(total) * static_cast<double>(modifier)));
}

int CarConsumer::PriceOf(ConsumableType good) const {
    auto found = _prices.find(good);
    return found == _prices.end() ? 0 : found->second;
}

bool CarConsumer::HasPrice(ConsumableType good) const {
    return std::any_of(_resourcePrices.begin(), _resourcePrices.end(),
                       [good](const ResourcePrice& entry) { return entry.GetConsumableType() == good; });
}

// Replaces the base check instead of extending it, since that one rejects an empty `_box`. The
// four pointers tested here are used without a null test later; camera, player, switcher and
// spawner may be empty and are tested at each use.
std::optional<FieldFault> CarConsumer::Validate() const {
    if (!_mover) {
        return FieldFault{"_mover", "is empty"};
    }
    if (!_gatherer) {
        return FieldFault{"_gatherer", "is empty"};
    }
    return FirstEmpty({{"_moveTo", _moveTo}, {"_loader", _loader}});
}

void CarConsumer::Awake() {
    Consumer::Awake();
    if (_directCamera) {
        _directCamera->FinishEvent.Subscribe(this, &CarConsumer::GiveControlBack);
    }
    // A later entry for the same good replaces an earlier one.
    for (const ResourcePrice& entry : _resourcePrices) {
        _prices[entry.GetConsumableType()] = entry.Price();
    }
}

void CarConsumer::StartQuest(std::vector<Order*> orders, ::MoneyStorage& moneyStorage) {
    Consumer::StartQuest(std::move(orders), moneyStorage);
    _rewardDue = false;
    if (ConsumerGathererView* view = _gatherer->View()) {
        view->TurnPanels(false, {});
    }
    // Takes off the listener that GoToFinish adds, so reaching a goal does not drive the car on
    // while it waits for goods.
    _mover->GoalAchievingEvent.Unsubscribe(_moveTo, &MoveTo::GoToNextTarget);
    _totalPrice = 0;
    for (const Order* line : _orders) {
        // Three items at 20 and two at 50 make 160; a good without a price adds 0.
        _totalPrice += line->Count() * PriceOf(line->GetConsumableType());
    }
    if (_rewardTotalCountText) {
        _rewardTotalCountText->SetText(std::to_string(_totalPrice));
    }
    MoveCamera();
    SetShown(_rewardButton, false);
    SetShown(_freeButton, false);
}

// The listener goes on before the flight is asked for: only those present then hear a one-target
// flight arrive. Without a fly-over camera the car waits for its goods at once.
void CarConsumer::MoveCamera() {
    if (!_directCamera || !_switcher) {
        WaitQuestComplete();
        return;
    }
    _directCamera->AchieveTargetEvent.Subscribe(this, &CarConsumer::WaitQuestComplete);
    // The follow camera and the player's mover stay off until the fly-over camera raises
    // FinishEvent, which calls GiveControlBack.
    if (_followCamera) {
        _followCamera->SetEnabled(false);
    }
    if (_player) {
        _player->Mover().Disable();
    }
    _directCamera->AddTarget(&_switcher->GetTransform(), true);
}

void CarConsumer::WaitQuestComplete() {
    if (_directCamera) {
        // Listens for one arrival only; otherwise a later flight of the same camera would open the
        // panels and start the countdown again.
        _directCamera->AchieveTargetEvent.Unsubscribe(this, &CarConsumer::WaitQuestComplete);
    }
    // Goods can be handed over during the flight, so the order may already have ended; then there
    // is nothing to show or to time.
    if (_orders.empty()) {
        return;
    }
    if (ConsumerGathererView* view = _gatherer->View()) {
        view->TurnPanels(true, _orders);
    }
    SetShown(_deliveryButton, true);
    SetShown(_timerObject, true);
    // Panel i belongs to line i, which ShowLine relies on. With three lines and two panels the
    // third line is counted but not displayed.
    for (std::size_t i = 0; i < std::min(_orders.size(), _addtionalPanels.size()); ++i) {
        _addtionalPanels[i]->Show(*_orders[i]);
        if (engine::Slider* slider = _addtionalPanels[i]->Slider()) {
            slider->SetValue(0);
        }
    }
    // The countdown starts after the flight, so the flight uses up none of `_timeToFail`.
    _waitFailCoroutine.Start();
}

void CarConsumer::GiveControlBack() {
    if (_followCamera) {
        _followCamera->SetEnabled(true);
    }
    if (_player) {
        _player->Mover().Enable();
    }
}

void CarConsumer::AddConsumable(BaseCarriedObject& item) {
    if (_orders.empty()) {
        item.ReturnToPool();
        return;
    }
    // The type is read before the loader takes the item, so nothing below has to touch the item
    // again.
    ConsumableType type = item.GetConsumableType();
    _loader->Receive(item);
    // Picks the first unfinished line of this good. With two lines of 2 and 3 for the same good,
    // the third item counts toward the second line.
    auto open = std::find_if(_orders.begin(), _orders.end(), [type](const Order* line) {
        return line->GetConsumableType() == type && !line->IsComplete();
    });
    if (open == _orders.end()) {
        return;
    }
    (*open)->Increment();
    if (ConsumerGathererView* view = _gatherer->View()) {
        view->TurnPanels(true, _orders);
    }
    // The line is shown before completion is tested, because CompleteQuest empties `_orders` and
    // leaves `open` and its index without meaning.
    ShowLine(static_cast<std::size_t>(open - _orders.begin()));
    if (IsComplete()) {
        CompleteQuest();
    }
}

void CarConsumer::ShowLine(std::size_t index) {
    if (index >= _addtionalPanels.size()) {
        return;
    }
    const Order& line = *_orders[index];
    _addtionalPanels[index]->SetText(line.ToString());
    if (engine::Slider* slider = _addtionalPanels[index]->Slider()) {
        // The casts come before the division: 1 of 4 gives 0.25, where integers would give 0 until
        // the line is full.
        slider->SetValue(static_cast<float>(line.CurrentCount()) / static_cast<float>(line.Count()));
    }
}

// Also the end of a timed-out order: its lines go back to their pool all the same, and only a
// complete one leaves a reward to collect.
void CarConsumer::CompleteQuest() {
    _waitFailCoroutine.Stop();
    EndOrder();
}

void CarConsumer::EndOrder() {
    // Without lines IsComplete is true, so a second call would make a reward due for an order that
    // has already ended or timed out.
    if (_orders.empty()) {
        return;
    }
    // Must be read before ClearOrders: IsComplete looks at the gatherer's lines and is true once
    // they are gone.
    _rewardDue = IsComplete();
    ClearOrders();
    TurnOfUI();
    _mover->GoalAchievingEvent.Unsubscribe(this, &Consumer::RotateToTrade);
    SetShown(_rewardButton, _rewardDue);
}

void CarConsumer::GatherReward(float modifier) {
    if (!_rewardDue) {
        return;
    }
    // Cleared before the reward is spawned, so a further call finds nothing due. A total of 160
    // with a modifier of 1.5 spawns 240; without a spawner the car still leaves.
    _rewardDue = false;
    if (_rewardSpawner) {
        _rewardSpawner->SpawnReward(Reward(_totalPrice, modifier), 1);
    }
    GoToFinish();
    TurnOfUI();
}

void CarConsumer::GoToFinish() {
    // One listener at most, so each goal reached advances the path by one target. The direct call
    // below makes the first step, and the listener makes the later ones.
    if (!_mover->GoalAchievingEvent.Contains(_moveTo, &MoveTo::GoToNextTarget)) {
        _mover->GoalAchievingEvent.Subscribe(_moveTo, &MoveTo::GoToNextTarget);
    }
    _moveTo->GoToNextTarget();
    SetShown(_rewardMenu, false);
    if (_switcher) {
        _switcher->TurnOff();
    }
}

// Leaves the reward button and the timer object alone: EndOrder sets the button right after this
// call, and the timer stays visible until Despawn.
void CarConsumer::TurnOfUI() {
    if (ConsumerGathererView* view = _gatherer->View()) {
        view->TurnPanels(false, {});
    }
    for (OrderPanel* panel : _addtionalPanels) {
        panel->SetText("");
        panel->Turn(false);
    }
    SetShown(_deliveryButton, false);
}

void CarConsumer::ShowTime(float remaining) {
    const std::string text = MinutesSecondsText(remaining);
    for (engine::Text* label : _timerTexts) {
        label->SetText(text);
    }
}

engine::Routine CarConsumer::WaitFail() {
    float elapsed = 0;
    // Time is added after each frame, so even a limit of 0 waits one frame before the car leaves.
    while (elapsed <= _timeToFail) {
        co_await engine::NextFrame{};
        elapsed += GetEngine().GetTime().DeltaTime();
        ShowTime(_timeToFail - elapsed);
    }
    GoToFinish();
    // Calls EndOrder rather than CompleteQuest, which would stop the countdown routine while it is
    // running this code.
    EndOrder();
}

// The car's path has ended: it parks out of sight with an empty cargo space and no lines.
void CarConsumer::Despawn() {
    _waitFailCoroutine.Stop();
    SetShown(_timerObject, false);
    // Lines still open go back to their pool here, and a reward not collected by now lapses.
    ClearOrders();
    _rewardDue = false;
    _mover->GoalAchievingEvent.Unsubscribe(_moveTo, &MoveTo::GoToNextTarget);
    _loader->Clean();
    GetGameObject().SetActive(false);
}
