/*
 * These visitors choose their own desk and count as complete when their pile is empty, not when
 * order lines are filled. Spawning draws the pile's capacity and starts the desk routine, which
 * polls NearestDesk until it finds one and then joins its line. StartQuest and CompleteQuest hook
 * and unhook the turn towards the desk, and the paper variant also fills the pile at spawn.
 */
#include "game/customers/IndependanteTessaryConsumer.h"

#include "engine/core/Engine.h"
#include "game/customers/BaseConsumerGenerator.h"
#include "game/customers/OrderLoader.h"
#include "game/goods/gatherers/ConsumerGatherer.h"
#include "game/goods/movement/NPCMover.h"
#include "game/interface/ConsumerGathererView.h"

#include <algorithm>

namespace {
// A visitor finding no desk looks again this often.
constexpr float DESK_RETRY_SECONDS = 1;

// True when the desk's own spawner made this visitor. The interface does not expose the spawner,
// hence the cast; a loader of another kind, or a desk without a spawner, answers false.
bool Serves(const IOrderLoader& loader, const Consumer& visitor) {
    const auto* desk = dynamic_cast<const OrderLoader*>(&loader);
    const BaseConsumerGenerator* spawner = desk ? desk->ConsumerGenerator() : nullptr;
    if (!spawner) {
        return false;
    }
    const std::vector<Consumer*>& made = spawner->Consumers();
    return std::find(made.begin(), made.end(), &visitor) != made.end();
}

// A loader that is not a component has no position and counts as distance 0, so no other desk can
// be nearer.
float DistanceTo(const IOrderLoader& loader, const engine::Vector3& from) {
    const auto* desk = dynamic_cast<const engine::Component*>(&loader);
    return desk ? engine::Vector3::Distance(desk->GetTransform().Position(), from) : 0;
}
} // namespace

std::optional<FieldFault> IndependanteTessaryConsumer::Validate() const {
    if (auto fault = Consumer::Validate()) {
        return fault;
    }
    if (_maxPaperCount <= _minPaperCount) {
        return FieldFault{"_maxPaperCount", "must be above _minPaperCount: the upper bound is never drawn"};
    }
    return std::nullopt;
}

void IndependanteTessaryConsumer::OnSpawned(engine::IPool& pool) {
    Consumer::OnSpawned(pool);
    _desk = nullptr;
    // Drawn on each spawn, so a reused visitor gets a new size. Bounds of 2 and 5 give 2, 3 or 4.
    _gatherer->Stack().UpgradeCapacity(GetEngine().GetRandom().Range(_minPaperCount, _maxPaperCount));
    _goingToDesk.Start();
}

void IndependanteTessaryConsumer::OnDespawned() {
    // Stopped before the base clean-up, so that a visitor back in its pool cannot still join a
    // line.
    _goingToDesk.Stop();
    _desk = nullptr;
    Consumer::OnDespawned();
}

// The order lines passed in are ignored; what the visitor carries stands in for them.
void IndependanteTessaryConsumer::StartQuest(std::vector<Order*>) {
    _mover->GoalAchievingEvent.Subscribe(this, &Consumer::RotateToTrade);
    _cost = 0;
}

bool IndependanteTessaryConsumer::IsComplete() const {
    return _gatherer->Stack().IsEmpty();
}

void IndependanteTessaryConsumer::CompleteQuest() {
    _gatherer->CompleteQuest();
    // Unhooked before the event is raised: handlers may send the visitor walking, and that walk
    // should not end in the trading turn.
    _mover->GoalAchievingEvent.Unsubscribe(this, &Consumer::RotateToTrade);
    CompletedQuestEvent(*this);
}

// The spawner lists its visitor only once the spawn hook is over, hence the frame's wait.
engine::Routine IndependanteTessaryConsumer::GoToDesk() {
    co_await engine::NextFrame{};
    if (ConsumerGathererView* view = _gatherer->View()) {
        view->TurnPanels(false, {});
    }
    // A null answer covers both a missing loader list and an empty one, and either is simply
    // retried.
    while (!(_desk = NearestDesk())) {
        co_await engine::WaitSeconds{DESK_RETRY_SECONDS};
    }
    _desk->AddConsumerInQueue(*this);
    _cost = 0;
}

IOrderLoader* IndependanteTessaryConsumer::NearestDesk() const {
    if (!_loaders) {
        return nullptr;
    }
    const std::vector<IOrderLoader*>& all = _loaders->Available();
    // One desk of its own spawner is enough to rule out the others: an own desk 4 away beats a
    // foreign one 2 away. Without any own desk, all compete by distance.
    const bool own =
        std::any_of(all.begin(), all.end(), [this](IOrderLoader* d) { return Serves(*d, *this); });
    const engine::Vector3 here = GetTransform().Position();
    IOrderLoader* nearest = nullptr;
    float best = 0;
    for (IOrderLoader* desk : all) {
        if (own && !Serves(*desk, *this)) {
            continue;
        }
        const float distance = DistanceTo(*desk, here);
        // The null test lets the first candidate in although best starts at 0; the strict
        // comparison keeps the earlier desk on a tie.
        if (!nearest || distance < best) {
            nearest = desk;
            best = distance;
        }
    }
    return nearest;
}

void IndependanteTessaryConsumerWithPaper::OnSpawned(engine::IPool& pool) {
    // The base call sets the capacity that the loop below fills up to, so it must run first.
    IndependanteTessaryConsumer::OnSpawned(pool);
    if (!_factory) {
        return;
    }
    CarriedObjectsStack& pile = _gatherer->Stack();
    while (!pile.IsFull()) {
        CarriedEmptyPaper& sheet = _factory->Create();
        // The pile can refuse a sheet before it is full. That sheet goes back to its pool, as
        // nothing else holds it, and returning keeps the loop from repeating the refusal
        // endlessly.
        if (!pile.Push(&sheet)) {
            sheet.ReturnToPool();
            return;
        }
    }
}
