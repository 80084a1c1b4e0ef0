/*
 * Matches the waiting line with free toilets. A new waiter, an exit and a paper refill all end in
 * `Offer`, which sends in the head of the line.
 */
#include "game/workplace/toilets/ToiletRoom.h"

#include "game/foundation/Utilities/BaseQueue.h"
#include "game/workplace/toilets/Toilet.h"

#include <algorithm>

namespace Tessary::Toilet {

void ToiletRoom::Awake() {
    for (Toilet* toilet : _toilets) {
        toilet->ExitedEvent.Subscribe(this, &ToiletRoom::OnToiletExited);
        toilet->ActivatedEvent.Subscribe(this, &ToiletRoom::OnToiletActivated);
    }
}

void ToiletRoom::AddWaiter(BaseMover& mover) {
    // Joining comes first, so a free toilet goes to the head of the line, who may not be the
    // newcomer.
    _queue->AddMover(mover);
    auto free = std::find_if(_toilets.begin(), _toilets.end(), [](Toilet* t) { return t->IsAvailable(); });
    Offer(free == _toilets.end() ? nullptr : *free);
}

void ToiletRoom::OnToiletExited(Toilet& toilet, BaseMover&) {
    Offer(&toilet);
}

void ToiletRoom::OnToiletActivated(Toilet& toilet) {
    Offer(&toilet);
}

void ToiletRoom::Offer(Toilet* toilet) {
    // A toilet that has just served its last visit also comes here and is turned down.
    if (!toilet || !toilet->IsAvailable()) {
        return;
    }
    if (BaseMover* head = _queue->GetMover()) {
        toilet->VisitToilet(*head);
    }
}

} // namespace Tessary::Toilet
