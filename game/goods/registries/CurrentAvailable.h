#pragma once

#include "engine/core/Event.h"
#include "game/goods/objects/ConsumableType.h"

#include <algorithm>
#include <vector>

// A scene-wide registry that only grows. Members are kept once each, in the order they registered:
// readers that pick among them rely on that order for their ties.
template <class T> class CurrentAvailable {
  public:
    engine::Event<T&> SuccessAddEvent;

    const std::vector<T*>& Available() const { return _available; }

  protected:
    void InvokeSuccessAddEvent(T& item) { SuccessAddEvent.Raise(item); }
    // Registers the member and tells the listeners; false (and silence) when `accept` refuses it.
    template <class F> bool AddIf(T& item, F accept) {
        if (!accept()) {
            return false;
        }
        _available.push_back(&item);
        InvokeSuccessAddEvent(item);
        return true;
    }
    bool Contains(const T& item) const {
        return std::find(_available.begin(), _available.end(), &item) != _available.end();
    }

  private:
    std::vector<T*> _available;
};

// At most one registered storage per good: the first of a good to register is the one the staff know.
template <class T> class AvailableStorages : public CurrentAvailable<T> {
  public:
    void Add(T& storage) {
        this->AddIf(storage, [&] { return !HasItemOf(storage.GetConsumableType()); });
    }
    bool HasItemOf(ConsumableType type) const { return Of(type) != nullptr; }
    // The registered storage of that good, or none.
    T* Of(ConsumableType type) const {
        const auto& all = this->Available();
        auto found = std::find_if(all.begin(), all.end(),
                                  [type](const T* s) { return s->GetConsumableType() == type; });
        return found == all.end() ? nullptr : *found;
    }
};
