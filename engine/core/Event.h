#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace engine {

// Identifies a handler so that it can be removed later: either the owner and member function it
// calls, or the token that Subscribe returned for a free callable.
struct HandlerKey {
    const void* owner = nullptr;
    const std::type_info* memberType = nullptr;
    unsigned char member[2 * sizeof(void*)] = {};
    std::uint64_t token = 0;

    bool operator==(const HandlerKey& other) const {
        if (token != 0 || other.token != 0) {
            return token == other.token;
        }
        return owner == other.owner && memberType != nullptr && other.memberType != nullptr &&
               *memberType == *other.memberType && std::memcmp(member, other.member, sizeof(member)) == 0;
    }
};

template <class Member> HandlerKey MakeMemberKey(const void* owner, Member member) {
    static_assert(sizeof(Member) <= sizeof(HandlerKey::member));
    HandlerKey key;
    key.owner = owner;
    key.memberType = &typeid(Member);
    std::memcpy(key.member, &member, sizeof(Member));
    return key;
}

std::uint64_t NextHandlerToken();

// Writes an exception that escaped an event handler to the log of the running engine; the raise
// goes on with the next handler.
void ReportHandlerException(std::exception_ptr error);

template <class F, class... Args> void CallHandler(const F& call, Args&... args) {
    try {
        call(args...);
    } catch (...) {
        ReportHandlerException(std::current_exception());
    }
}

// Multicast callback list. Raising iterates the list as it was when the raise began, so handlers
// added during a raise wait for the next one and handlers removed during it still run.
template <class... Args> class Event {
  public:
    struct Handler {
        HandlerKey key;
        std::function<void(Args...)> call;
    };
    using List = std::vector<Handler>;
    using Snapshot = std::shared_ptr<const List>;

    template <class T, class R, class... P> void Subscribe(T* owner, R (T::*member)(P...)) {
        Add({MakeMemberKey(owner, member), [owner, member](Args... args) { (owner->*member)(args...); }});
    }

    template <class T, class R, class... P> void Unsubscribe(T* owner, R (T::*member)(P...)) {
        Remove(MakeMemberKey(owner, member));
    }

    template <class T, class R, class... P> bool Contains(T* owner, R (T::*member)(P...)) const {
        return Find(MakeMemberKey(owner, member));
    }

    // Free callables are identified by the token returned here.
    std::uint64_t Subscribe(std::function<void(Args...)> call) {
        HandlerKey key;
        key.token = NextHandlerToken();
        Add({key, std::move(call)});
        return key.token;
    }

    void Unsubscribe(std::uint64_t token) {
        HandlerKey key;
        key.token = token;
        Remove(key);
    }

    bool Contains(std::uint64_t token) const {
        HandlerKey key;
        key.token = token;
        return Find(key);
    }

    bool HasHandlers() const { return _handlers && !_handlers->empty(); }

    Snapshot TakeSnapshot() const { return _handlers ? _handlers : std::make_shared<const List>(); }

    static void RaiseSnapshot(const Snapshot& snapshot, Args... args) {
        if (!snapshot) {
            return;
        }
        for (const Handler& handler : *snapshot) {
            CallHandler(handler.call, args...);
        }
    }

    void Raise(Args... args) const {
        Snapshot snapshot = _handlers;
        RaiseSnapshot(snapshot, args...);
    }

    void operator()(Args... args) const { Raise(args...); }

    void Clear() { _handlers.reset(); }

  private:
    // Copy on write: a raise in progress keeps its own reference to the list it started with.
    List& Mutable() {
        if (!_handlers) {
            _handlers = std::make_shared<List>();
        } else if (_handlers.use_count() > 1) {
            _handlers = std::make_shared<List>(*_handlers);
        }
        return const_cast<List&>(*_handlers);
    }

    void Add(Handler handler) { Mutable().push_back(std::move(handler)); }

    void Remove(const HandlerKey& key) {
        if (!Find(key)) {
            return;
        }
        List& list = Mutable();
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (it->key == key) {
                list.erase(std::next(it).base());
                return;
            }
        }
    }

    bool Find(const HandlerKey& key) const {
        return _handlers && std::any_of(_handlers->begin(), _handlers->end(),
                                        [&](const Handler& h) { return h.key == key; });
    }

    std::shared_ptr<const List> _handlers;
};

// An event whose handlers answer: the last handler's answer wins, false (or the default) with none.
template <class R, class... Args> class Query {
  public:
    std::uint64_t Subscribe(std::function<R(Args...)> call) {
        std::uint64_t token = NextHandlerToken();
        _handlers.push_back({token, std::move(call)});
        return token;
    }

    void Unsubscribe(std::uint64_t token) {
        for (auto it = _handlers.rbegin(); it != _handlers.rend(); ++it) {
            if (it->first == token) {
                _handlers.erase(std::next(it).base());
                return;
            }
        }
    }

    bool HasHandlers() const { return !_handlers.empty(); }

    R Raise(Args... args) const {
        auto copy = _handlers;
        R result{};
        for (auto& [token, call] : copy) {
            try {
                result = call(args...);
            } catch (...) {
                ReportHandlerException(std::current_exception());
            }
        }
        return result;
    }

  private:
    std::vector<std::pair<std::uint64_t, std::function<R(Args...)>>> _handlers;
};

} // namespace engine
