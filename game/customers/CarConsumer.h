#pragma once

#include "game/customers/Consumer.h"
#include "game/customers/ResourcePrice.h"
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class CarLoader;
class DirectCamera;
class FollowCamera;
class MoveTo;
class Player;
class RewardSpawner;
class SwitchCarRewardMenu;

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The delivery car: it drives in along its path, stops at its bay and asks for goods at a price each.
// The camera flies to it, then a countdown runs while the player hands the goods over. A complete
// order shows the collect button, which pays the order's total once and sends the car off; when the
// countdown runs out first the car leaves unpaid. Its lines go back to their pool whenever an order
// ends, so a car that timed out blocks no later order of those goods.
class CarConsumer : public Consumer {
  public:
    ::MoveTo& MoveTo() const { return *_moveTo; }
    CarLoader& Loader() const { return *_loader; }
    int TotalPrice() const { return _totalPrice; }
    // The order is complete and its reward not collected yet.
    bool RewardDue() const { return _rewardDue; }
    // Shown while a complete order waits to be collected.
    engine::GameObject* RewardButton() const { return _rewardButton; }
    // The price of one item of the good; 0 for a good without one (a load check keeps them out).
    int PriceOf(ConsumableType good) const;
    // Read from the editor list: the bay checks it at load, before the car's first activation.
    bool HasPrice(ConsumableType good) const;
    bool WaitingForGoods() const { return _waitFailCoroutine.IsProcessing(); }
    float TimeToFail() const { return _timeToFail; }

    // The reward for a total with a bonus factor: rounded to the nearest integer, halves to even.
    static int Reward(int total, float modifier);

    // The car needs no box: its goods go into the bay's cargo space.
    std::optional<FieldFault> Validate() const override;
    void Awake() override;
    using Consumer::StartQuest;
    void StartQuest(std::vector<Order*> orders, ::MoneyStorage& moneyStorage) override;
    void AddConsumable(BaseCarriedObject& item) override;
    void CompleteQuest() override;
    void Despawn() override;
    // Pays the total times `modifier` once per complete order and sends the car off; the buttons
    // and the delivery bonus may each call it, and an order that is not complete pays nothing.
    void GatherReward(float modifier);
    void OpenRewardMenu() {}

    template <class B> static void Describe(B& t) {
        t.template Base<Consumer>();
        t.Field("_player", &CarConsumer::_player)
            .Field("_directCamera", &CarConsumer::_directCamera)
            .Field("_followCamera", &CarConsumer::_followCamera)
            .Field("_deliveryButton", &CarConsumer::_deliveryButton)
            .Field("_rewardMenu", &CarConsumer::_rewardMenu)
            .Field("_rewardButton", &CarConsumer::_rewardButton)
            .Field("_freeButton", &CarConsumer::_freeButton)
            .Field("_rewardSpawner", &CarConsumer::_rewardSpawner)
            .Field("_moveTo", &CarConsumer::_moveTo)
            .Field("_addtionalPanels", &CarConsumer::_addtionalPanels)
            .Field("_resourcePrices", &CarConsumer::_resourcePrices)
            .Field("_rewardTotalCountText", &CarConsumer::_rewardTotalCountText)
            .Field("_timeToFail", &CarConsumer::_timeToFail)
            .Within(0)
            .Field("_timerObject", &CarConsumer::_timerObject)
            .Field("_timerTexts", &CarConsumer::_timerTexts)
            .Field("_switcher", &CarConsumer::_switcher)
            .Field("_loader", &CarConsumer::_loader)
            .Method("GatherReward", &CarConsumer::GatherReward);
    }

  private:
    // Ends the order, complete or timed out, leaving the countdown alone.
    void EndOrder();
    void MoveCamera();
    void WaitQuestComplete();
    void GiveControlBack();
    void GoToFinish();
    void TurnOfUI();
    void ShowLine(std::size_t index);
    void ShowTime(float remaining);
    engine::Routine WaitFail();

    Player* _player = nullptr;
    DirectCamera* _directCamera = nullptr;
    FollowCamera* _followCamera = nullptr;
    engine::GameObject* _deliveryButton = nullptr;
    engine::GameObject* _rewardMenu = nullptr;
    engine::GameObject* _rewardButton = nullptr;
    engine::GameObject* _freeButton = nullptr;
    RewardSpawner* _rewardSpawner = nullptr;
    ::MoveTo* _moveTo = nullptr;
    std::vector<OrderPanel*> _addtionalPanels;
    std::vector<ResourcePrice> _resourcePrices;
    engine::Text* _rewardTotalCountText = nullptr;
    float _timeToFail = 0;
    engine::GameObject* _timerObject = nullptr;
    std::vector<engine::Text*> _timerTexts;
    SwitchCarRewardMenu* _switcher = nullptr;
    CarLoader* _loader = nullptr;
    int _totalPrice = 0;
    bool _rewardDue = false;
    std::map<ConsumableType, int> _prices;
    CoroutineWrapper::CoroutineObject _waitFailCoroutine{this, [this] { return WaitFail(); }};
};
