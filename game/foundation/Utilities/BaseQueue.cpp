/*
 * Keeps the waiting movers in order of arrival and sends each to the place of its index. Taking
 * the front mover shifts the others down by one, so GetMover sends the whole line again, while
 * AddMover sends only the newcomer.
 */
#include "game/foundation/Utilities/BaseQueue.h"

#include "game/goods/movement/BaseMover.h"

#include <algorithm>

namespace Queue {

BaseMover* BaseQueue::GetMover() {
    if (_availableMovers.empty()) {
        return nullptr;
    }
    BaseMover* first = _availableMovers.front();
    _availableMovers.erase(_availableMovers.begin());
    MoveQueue();
    return first;
}

void BaseQueue::AddMover(BaseMover& mover) {
    if (std::find(_availableMovers.begin(), _availableMovers.end(), &mover) != _availableMovers.end()) {
        return;
    }
    // The size before the push is the newcomer's index.
    SendToPlace(mover, _availableMovers.size());
    _availableMovers.push_back(&mover);
}

void BaseQueue::MoveQueue() {
    for (std::size_t i = 0; i < _availableMovers.size(); ++i) {
        SendToPlace(*_availableMovers[i], i);
    }
}

void BaseQueue::SendToPlace(BaseMover& mover, std::size_t index) {
    if (_positions.empty()) {
        return;
    }
    // With 3 places, index 5 becomes 2.
    mover.MoveToTarget(_positions[std::min(index, _positions.size() - 1)]);
}

} // namespace Queue
