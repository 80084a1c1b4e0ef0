#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#if !defined(__GNUC__)
#error "member handlers read member function pointers as the Itanium C++ ABI lays them out"
#endif

namespace engine {

// An owner of member handlers that a raise can see is gone, so that it skips its handlers rather
// than call into a destroyed or freed object. Engine objects and components are such owners; the
// handlers of other objects are called as long as they are subscribed.
class EventOwner {
  public:
    EventOwner(const EventOwner&) = delete;
    EventOwner& operator=(const EventOwner&) = delete;

    // Destroyed, although maybe still in memory until the end of the frame.
    virtual bool HasEnded() const = 0;
    // Expires when the owner is freed.
    std::weak_ptr<const void> Lifetime() const {
        if (!_lifetime) {
            _lifetime = std::make_shared<const char>(0);
        }
        return _lifetime;
    }

  protected:
    EventOwner() = default;
    ~EventOwner() = default;

  private:
    // Made when a handler first asks for it: most objects never own one.
    mutable std::shared_ptr<const char> _lifetime;
};

// What a handler knows of its owner's end.
struct OwnerWatch {
    const EventOwner* owner = nullptr;
    std::weak_ptr<const void> lifetime;

    bool Gone() const { return owner && (lifetime.expired() || owner->HasEnded()); }
};

template <class O> OwnerWatch WatchOf(const O* owner) {
    const EventOwner* watched = nullptr;
    if constexpr (std::is_polymorphic_v<O>) {
        // Also an engine component subscribed through an interface it implements.
        watched = dynamic_cast<const EventOwner*>(owner);
    }
    return watched ? OwnerWatch{watched, watched->Lifetime()} : OwnerWatch{};
}

// The function a member function pointer finally calls on `object`: a virtual member is looked up
// in the object's virtual table, so every spelling of one slot names the override that runs. Member
// pointers are laid out as the Itanium C++ ABI says, as GCC and Clang do on every platform we build
// for; its Arm variant keeps the virtual flag in the adjustment.
template <class T, class Member> const void* FinalFunction(const T* object, Member member) {
    struct Layout {
        std::uintptr_t function;
        std::ptrdiff_t adjustment;
    };
    static_assert(sizeof(Member) == sizeof(Layout),
                  "a member function pointer as the Itanium C++ ABI lays it out");
    Layout layout;
    std::memcpy(&layout, &member, sizeof(layout));
#if defined(__arm__) || defined(__aarch64__)
    const bool isVirtual = (layout.adjustment & 1) != 0;
    const std::ptrdiff_t adjustment = layout.adjustment >> 1;
    const std::uintptr_t slot = layout.function;
#else
    const bool isVirtual = (layout.function & 1) != 0;
    const std::ptrdiff_t adjustment = layout.adjustment;
    const std::uintptr_t slot = layout.function - 1;
#endif
    if (!isVirtual) {
        return reinterpret_cast<const void*>(layout.function);
    }
    const char* self = reinterpret_cast<const char*>(object) + adjustment;
    const char* table = *reinterpret_cast<const char* const*>(self);
    return *reinterpret_cast<const void* const*>(table + slot);
}

// The object itself, not the base part a pointer to it may name.
template <class O> const void* Identity(const O* owner) {
    if constexpr (std::is_polymorphic_v<O>) {
        return dynamic_cast<const void*>(owner);
    } else {
        return owner;
    }
}

// Identifies a handler so that it can be removed later: either its owner and the member function
// it finally calls, or the token that Subscribe returned for a free callable.
struct HandlerKey {
    const void* owner = nullptr;
    const void* function = nullptr;
    // The member pointer as spelled, for a removal while the owner is being built or torn down,
    // when its virtual table is a base class's.
    const std::type_info* memberType = nullptr;
    unsigned char member[2 * sizeof(void*)] = {};
    std::uint64_t token = 0;

    bool operator==(const HandlerKey& other) const {
        if (token != 0 || other.token != 0) {
            return token == other.token;
        }
        return owner == other.owner && (function == other.function || SameSpelling(other));
    }

    bool SameSpelling(const HandlerKey& other) const {
        return *memberType == *other.memberType && std::memcmp(member, other.member, sizeof(member)) == 0;
    }
};

template <class O, class T, class Member>
HandlerKey MakeMemberKey(const O* owner, const T* self, Member member) {
    static_assert(sizeof(Member) <= sizeof(HandlerKey::member));
    HandlerKey key;
    key.owner = Identity(owner);
    key.function = FinalFunction(self, member);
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
// added during a raise wait for the next one and handlers removed during it still run, unless their
// owner is gone.
template <class... Args> class Event {
  public:
    struct Handler {
        HandlerKey key;
        std::function<void(Args...)> call;
        OwnerWatch watch;
    };
    using List = std::vector<Handler>;
    using Snapshot = std::shared_ptr<const List>;

    // A member of the owner's class or of one of its bases; a virtual one runs the override.
    template <class O, class T, class R, class... P> void Subscribe(O* owner, R (T::*member)(P...)) {
        T* self = owner;
        Add({MakeMemberKey(owner, self, member), [self, member](Args... args) { (self->*member)(args...); },
             WatchOf(owner)});
    }

    template <class O, class T, class R, class... P> void Unsubscribe(O* owner, R (T::*member)(P...)) {
        T* self = owner;
        Remove(MakeMemberKey(owner, self, member));
    }

    template <class O, class T, class R, class... P> bool Contains(O* owner, R (T::*member)(P...)) const {
        T* self = owner;
        return Find(MakeMemberKey(owner, self, member));
    }

    // Free callables are identified by the token returned here.
    std::uint64_t Subscribe(std::function<void(Args...)> call) {
        HandlerKey key;
        key.token = NextHandlerToken();
        Add({key, std::move(call), {}});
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
            if (!handler.watch.Gone()) {
                CallHandler(handler.call, args...);
            }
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
