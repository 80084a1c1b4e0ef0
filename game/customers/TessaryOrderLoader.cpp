/*
 * Turns ready visitors into paper in a storage: one desk makes the sheets, the other takes them
 * out of the visitors' hands. Each run of Trade works through a snapshot of the ready visitors and
 * asks again after every wait whether the current one is still inside. When the storage is full
 * the run ends instead of waiting; WaitForRoom listens for the next removal and OnRoom starts a
 * new run. Let closes a visit in both desks.
 */
#include "game/customers/TessaryOrderLoader.h"

#include "engine/physics/Collider.h"
#include "game/customers/BaseConsumerGenerator.h"
#include "game/customers/Consumer.h"
#include "game/customers/ConsumersQueue.h"
#include "game/goods/gatherers/ConsumerGatherer.h"
#include "game/goods/storages/Storage.h"

#include <algorithm>

std::optional<FieldFault> TessaryOrderLoader::Validate() const {
    if (auto fault = QueueFault()) {
        return fault;
    }
    if (!_paperStorage) {
        return FieldFault{"_paperStorage", "is empty: the desk would have nowhere to put the paper"};
    }
    return std::nullopt;
}

void TessaryOrderLoader::Start() {
    if (BaseConsumerGenerator* spawner = ConsumerGenerator()) {
        spawner->StartSpawn();
    }
}

void TessaryOrderLoader::Welcome(Consumer& visitor) {
    visitor.StartQuest({});
}

// The base handles the exit first, and the count is dropped only if IsInside then says the visitor
// is gone.
void TessaryOrderLoader::OnTriggerExit(engine::Collider& other) {
    IndependentOrderLoader::OnTriggerExit(other);
    if (auto* visitor = other.GetComponent<Consumer>(); visitor && !IsInside(*visitor)) {
        Forget(*visitor);
    }
}

int TessaryOrderLoader::MadeFor(const Consumer& visitor) const {
    for (const auto& entry : _made) {
        if (entry.first == &visitor) {
            return entry.second;
        }
    }
    return 0;
}

// Unlike MadeFor, this adds a zero entry for an unknown visitor. The reference lasts only until
// _made next grows or shrinks, so it must not be kept across a wait.
int& TessaryOrderLoader::Made(const Consumer& visitor) {
    for (auto& entry : _made) {
        if (entry.first == &visitor) {
            return entry.second;
        }
    }
    return _made.emplace_back(&visitor, 0).second;
}

void TessaryOrderLoader::Forget(const Consumer& visitor) {
    std::erase_if(_made, [&](const auto& e) { return e.first == &visitor; });
}

std::vector<Consumer*> TessaryOrderLoader::ReadyVisitors() {
    std::vector<Consumer*> ready;
    for (Consumer* visitor : Consumers()) {
        if (visitor->IsReady()) {
            visitor->PrepareForTradeEvent.Unsubscribe(this, &TessaryOrderLoader::StartTrade);
            ready.push_back(visitor);
        }
    }
    return ready;
}

void TessaryOrderLoader::Let(Consumer& visitor) {
    Forget(visitor);
    Finish(visitor);
    Queue().CompleteQuest(visitor);
    visitor.CompleteQuest();
}

void TessaryOrderLoader::WaitForRoom() {
    // Several runs may find the storage full before anything leaves it; the check keeps a single
    // listener.
    if (!_paperStorage->PopedEvent.Contains(this, &TessaryOrderLoader::OnRoom)) {
        _paperStorage->PopedEvent.Subscribe(this, &TessaryOrderLoader::OnRoom);
    }
}

void TessaryOrderLoader::OnRoom() {
    _paperStorage->PopedEvent.Unsubscribe(this, &TessaryOrderLoader::OnRoom);
    if (!Traders().empty()) {
        Routine().Start();
    }
}

// The count lives with the visitor's entry, so a pause or a restart never makes its sheets twice.
// A visitor is let go once its count is made, whatever it carries: one who brought paper to a desk
// that only makes it would otherwise stand there for good.
engine::Routine TessaryOrderLoader::Trade() {
    for (Consumer* visitor : ReadyVisitors()) {
        const int wanted = visitor->Gatherer().Stack().MaxSize();
        // With room for 3 sheets and a storage that fills after 2, the next run starts at 2 and
        // makes only the third. IsInside comes first, since Made would add an entry again for a
        // visitor who left during the wait.
        while (IsInside(*visitor) && Made(*visitor) < wanted) {
            if (_paperStorage->IsFull() || !_factory) {
                WaitForRoom();
                co_return;
            }
            CarriedPaper& sheet = _factory->Create();
            sheet.GetTransform().SetPosition(_paperStorage->GetTransform().Position());
            if (!_paperStorage->PushObject(sheet)) {
                // The refused sheet was not counted, so the next run makes it again.
                sheet.ReturnToPool();
                WaitForRoom();
                co_return;
            }
            ++Made(*visitor);
            co_await Waiter();
        }
        if (IsInside(*visitor)) {
            Let(*visitor);
        }
    }
}

engine::Routine TessaryOrderLoaderWithPaper::Trade() {
    for (Consumer* visitor : ReadyVisitors()) {
        ConsumerGatherer& hands = visitor->Gatherer();
        // No count is needed here: what is left in the hands is what remains to be done.
        while (IsInside(*visitor) && !hands.Stack().IsEmpty()) {
            if (PaperStorage()->IsFull()) {
                WaitForRoom();
                co_return;
            }
            BaseCarriedObject* sheet = hands.PutEndObject();
            if (!sheet) {
                break;
            }
            if (!PaperStorage()->PushObject(*sheet)) {
                sheet->ReturnToPool();
            }
            co_await Waiter();
        }
        // The pile is checked again because the loop also ends when no sheet came out of a pile
        // that is not empty.
        if (IsInside(*visitor) && hands.Stack().IsEmpty()) {
            Let(*visitor);
        }
    }
}
