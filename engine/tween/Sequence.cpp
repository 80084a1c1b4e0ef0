/*
 * Builds a timeline of owned tweens and callbacks and plays it by position. Placing a tween takes
 * it from the manager and records its start and end; appending uses the current length, which
 * grows to the latest end. Render then drives the elements that are due, and a rewind readies them
 * for the next loop. Building needs a manager and is refused from the first update on.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"

#include <stdexcept>

namespace engine {

void Sequence::CheckOpen() const {
    if (!Manager()) {
        throw std::logic_error("a sequence takes tweens once a manager has started it");
    }
    if (_begun) {
        throw std::logic_error("a sequence takes tweens and callbacks only before its first update");
    }
}

void Sequence::Extend(float end) {
    if (end > Duration()) {
        SetDuration(end);
    }
}

// Appending 2 seconds and then joining 3 to an empty sequence puts both at 0; the length becomes
// 3, where the next append starts.
Sequence& Sequence::Place(float at, Tween& tween) {
    CheckOpen();
    if (&tween == this) {
        throw std::logic_error("a sequence cannot hold itself");
    }
    std::unique_ptr<Tween> owned = Manager()->Release(tween);
    // An endless child gets one loop, so that it can complete like the others.
    if (owned->_loops < 0) {
        owned->_loops = 1;
    }
    float end = at + owned->FullDuration();
    _elements.push_back({at, end, std::move(owned), {}});
    _lastPlaced = at;
    Extend(end);
    return *this;
}

Sequence& Sequence::Append(Tween& tween) {
    return Place(Duration(), tween);
}

Sequence& Sequence::Join(Tween& tween) {
    return Place(_lastPlaced, tween);
}

Sequence& Sequence::Insert(float at, Tween& tween) {
    return Place(at > 0 ? at : 0, tween);
}

Sequence& Sequence::AppendInterval(float seconds) {
    CheckOpen();
    if (seconds > 0) {
        SetDuration(Duration() + seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(Duration(), std::move(callback));
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    CheckOpen();
    at = at > 0 ? at : 0;
    _elements.push_back({at, at, nullptr, std::move(callback)});
    Extend(at);
    return *this;
}

void Sequence::Render(float position) {
    for (std::size_t i = 0; i < _elements.size(); ++i) {
        Element& e = _elements[i];
        if (e.done || position < e.at) {
            continue;
        }
        if (e.tween) {
            // The stored end decides, since position - at may round to just under the child's
            // length and leave it unfinished.
            bool finished = position >= e.end ? e.tween->Finish() : e.tween->MoveTo(position - e.at);
            if (!finished) {
                continue;
            }
            e.done = true;
            Manager()->RunCallback(e.tween->_onComplete);
        } else {
            e.done = true;
            Manager()->RunCallback(e.callback);
        }
        // The callback may have killed the sequence, and later elements must not play then.
        if (IsKilled()) {
            return;
        }
    }
}

void Sequence::OnRewind() {
    for (Element& e : _elements) {
        e.done = false;
        if (e.tween) {
            e.tween->Rewind();
        }
    }
}

bool Sequence::IsTiedTo(const std::function<bool(const GameObject&)>& test) const {
    if (Tween::IsTiedTo(test)) {
        return true;
    }
    for (const Element& e : _elements) {
        if (e.tween && e.tween->IsTiedTo(test)) {
            return true;
        }
    }
    return false;
}

} // namespace engine
