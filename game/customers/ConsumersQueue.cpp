/*
 * A customer's index in the vector is its place in the line, and PoseOf turns that place into a
 * pose. Changes to the vector are followed by Regroup, which by default runs MoveQueue and so
 * walks customers to the poses of their new indexes. Subclasses alter the behaviour through
 * Regroup, MoveQueue and PoseOf.
 */
#include "game/customers/ConsumersQueue.h"

#include "game/goods/movement/NPCMover.h"

#include <algorithm>

bool ConsumersQueue::Add(Consumer& consumer) {
    if (!HasPlace() || std::find(_consumers.begin(), _consumers.end(), &consumer) != _consumers.end()) {
        return false;
    }
    _consumers.push_back(&consumer);
    // The newcomer is sent explicitly because Regroup does nothing in a line whose customers stay
    // put.
    SendToTarget(static_cast<int>(_consumers.size()) - 1);
    Regroup();
    return true;
}

Consumer* ConsumersQueue::GetConsumer() {
    if (_consumers.empty()) {
        return nullptr;
    }
    Consumer* head = _consumers.front();
    // The erase shifts everyone down one index, so it has to come before Regroup looks the poses
    // up.
    _consumers.erase(_consumers.begin());
    Regroup();
    return head;
}

void ConsumersQueue::CompleteQuest(Consumer& consumer) {
    // Dropped before leaving, so a pooled customer's later completion does not reach this line
    // unless it is hooked again.
    consumer.CompletedQuestEvent.Unsubscribe(this, &ConsumersQueue::CompleteQuest);
    Remove(consumer);
}

bool ConsumersQueue::Remove(Consumer& consumer) {
    auto found = std::find(_consumers.begin(), _consumers.end(), &consumer);
    if (found == _consumers.end()) {
        return false;
    }
    _consumers.erase(found);
    Regroup();
    return true;
}

void ConsumersQueue::MoveQueue() {
    for (int i = 0; i < static_cast<int>(_consumers.size()); ++i) {
        SendToTarget(i);
    }
}

void ConsumersQueue::SendToTarget(int index) {
    engine::Transform* pose = PoseOf(index);
    if (pose && index >= 0 && index < static_cast<int>(_consumers.size())) {
        SendTo(*_consumers[static_cast<std::size_t>(index)], *pose);
    }
}

engine::Transform* ConsumersQueue::PoseOf(int index) const {
    return index >= 0 && index < static_cast<int>(_queuePoses.size())
               ? _queuePoses[static_cast<std::size_t>(index)]
               : nullptr;
}

// The stop on arrival is added once per walker: a pooled customer comes back to lines many times.
void ConsumersQueue::SendTo(Consumer& consumer, engine::Transform& pose) {
    NPCMover& mover = consumer.Mover();
    mover.SetTarget(&pose);
    if (!mover.GoalAchievingEvent.Contains<BaseMover>(&mover, &BaseMover::StopMove)) {
        mover.GoalAchievingEvent.Subscribe<BaseMover>(&mover, &BaseMover::StopMove);
    }
    mover.MoveToTarget();
}

void ConsumersTradingQueue::Awake() {
    _availableTradingPoses = _tradingPoses;
}

void ConsumersTradingQueue::MoveQueue() {
    // One trading pose starts the loop at 0, which includes the head; the max keeps an empty pose
    // list from starting it at -1.
    for (int i = std::max(TradingCount() - 1, 0); i < static_cast<int>(Consumers().size()); ++i) {
        SendToTarget(i);
    }
}

engine::Transform* ConsumersTradingQueue::PoseOf(int index) const {
    if (index == 0) {
        return _availableTradingPoses.empty() ? nullptr : _availableTradingPoses.front();
    }
    // With one trading pose, customer 1 takes waiting pose 0 and customer 2 takes pose 1. The base
    // call checks the range and answers null outside it.
    return ConsumersQueue::PoseOf(index - TradingCount());
}
