#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/interface/OrderPanel.h"

#include <memory>
#include <optional>
#include <vector>

class Order;

// The bubble over a customer: its order one line at a time, the paying sign, or a smile for a while
// after it was served. It stays parallel to the screen.
class ConsumerGathererView : public engine::Component {
  public:
    engine::GameObject* QuestsPanel() const { return _questsPanel; }
    engine::GameObject* CashPanel() const { return _cashPanel; }
    engine::GameObject* SmilePanel() const { return _smilePanel; }
    const std::vector<OrderPanel*>& Panels() const { return _panels; }

    void Constructor(engine::Camera& camera);
    void Awake() override;
    void LateUpdate() override;

    // Shows the bubble with the first open line in slot 0, or hides the bubble and every slot. With
    // no open line there is nothing to show: the bubble and its slots are hidden.
    virtual void TurnPanels(bool state, const std::vector<Order*>& orders);
    // Rewrites slot 0's count from the first open line; with none open, slot 0 keeps its last count.
    void UpdatePanels(const std::vector<Order*>& orders);
    // Leaves only slot 0 shown.
    void TurnPanel();
    void TurnCash();
    // The smile hides again `_timeToDisableSmile` seconds of game time after the call that showed
    // it; a call while it is shown does not put that off.
    void TurnSmile();

    // A bubble without its panels or without a slot.
    std::optional<FieldFault> Validate() const;

    template <class B> static void Describe(B& t) {
        t.Field("_questsPanel", &ConsumerGathererView::_questsPanel)
            .Field("_cashPanel", &ConsumerGathererView::_cashPanel)
            .Field("_smilePanel", &ConsumerGathererView::_smilePanel)
            .Field("_panels", &ConsumerGathererView::_panels)
            .Field("_timeToDisableSmile", &ConsumerGathererView::_timeToDisableSmile)
            .Within(0)
            .Inject(&ConsumerGathererView::Constructor);
    }

  protected:
    // The smile and the paying sign hidden, the bubble set to `state`.
    void TurnBubble(bool state);

  private:
    // One of the bubble, the paying sign and the smile, or none.
    void ShowOnly(const engine::GameObject* shown);

    engine::GameObject* _questsPanel = nullptr;
    engine::GameObject* _cashPanel = nullptr;
    engine::GameObject* _smilePanel = nullptr;
    std::vector<OrderPanel*> _panels;
    float _timeToDisableSmile = 4;
    engine::Transform* _target = nullptr;
    std::unique_ptr<CoroutineWrapper::Timer> _smileTimer;
};

// The delivery car's bubble: every line at once, complete or not.
class CarConsumerGathererView final : public ConsumerGathererView {
  public:
    void TurnPanels(bool state, const std::vector<Order*>& orders) override;

    template <class B> static void Describe(B& t) { t.template Base<ConsumerGathererView>(); }

  private:
    // Set when lines past the last slot were left out and said so.
    bool _reportedTooFewSlots = false;
};
