#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/customers/Consumer.h"

#include <vector>

// Customers in arrival order, each sent to the standing pose of its place in the line. A full line
// refuses newcomers, so no customer is ever sent past the last pose.
class ConsumersQueue : public engine::Component {
  public:
    const std::vector<Consumer*>& Consumers() const { return _consumers; }
    virtual bool HasPlace() const { return _consumers.size() < _queuePoses.size(); }
    bool IsEmpty() const { return _consumers.empty(); }
    const std::vector<engine::Transform*>& QueuePoses() const { return _queuePoses; }
    void SetQueuePoses(std::vector<engine::Transform*> poses) { _queuePoses = std::move(poses); }

    // False when the customer already stands in the line or the line is full.
    virtual bool Add(Consumer& consumer);
    // Takes the head out of the line; none when the line is empty.
    virtual Consumer* GetConsumer();
    // The handler of a customer's completion: it leaves the line wherever it stands.
    virtual void CompleteQuest(Consumer& consumer);
    // Takes the customer out wherever it stands; false when it was not in the line.
    virtual bool Remove(Consumer& consumer);
    virtual void MoveQueue();
    // Walks customer `index` to its pose; an index without a pose sends nobody.
    virtual void SendToTarget(int index);

    template <class B> static void Describe(B& t) { t.Field("_queuePoses", &ConsumersQueue::_queuePoses); }

  protected:
    // What the line does after it changed: the base and trading kinds step everybody forward.
    virtual void Regroup() { MoveQueue(); }
    // The pose customer `index` stands at, or none.
    virtual engine::Transform* PoseOf(int index) const;
    void SendTo(Consumer& consumer, engine::Transform& pose);

  private:
    std::vector<engine::Transform*> _queuePoses;
    std::vector<Consumer*> _consumers;
};

// A line whose head trades at its own pose while the others wait on the waiting poses.
class ConsumersTradingQueue final : public ConsumersQueue {
  public:
    void Awake() override;
    void MoveQueue() override;
    void SetTradingPoses(std::vector<engine::Transform*> poses) {
        _tradingPoses = std::move(poses);
        _availableTradingPoses = _tradingPoses;
    }

    template <class B> static void Describe(B& t) {
        t.template Base<ConsumersQueue>();
        t.Field("_tradingPoses", &ConsumersTradingQueue::_tradingPoses);
    }

  protected:
    engine::Transform* PoseOf(int index) const override;

  private:
    int TradingCount() const { return static_cast<int>(_availableTradingPoses.size()); }

    std::vector<engine::Transform*> _tradingPoses;
    std::vector<engine::Transform*> _availableTradingPoses;
};

// A line whose customers stay where they were sent: nobody steps forward when someone leaves.
class NotMovableConsumersQueue final : public ConsumersQueue {
  public:
    template <class B> static void Describe(B& t) { t.template Base<ConsumersQueue>(); }

  protected:
    void Regroup() override {}
};
