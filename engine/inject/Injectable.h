#pragma once

#include "engine/inject/Container.h"

#include <functional>
#include <type_traits>

namespace engine {

class Component;

// What the type registry keeps of a component class for composition: its inject methods, and how
// to bind a pool of it when it has spawn hooks.
using InjectMethod = std::function<void(Component&, Container&)>;
using PoolBinder = std::function<void(Container&, PoolSettings)>;

template <class T, class C, class... A> InjectMethod MakeInjectMethod(void (C::*method)(A...)) {
    return [method](Component& component, Container& from) {
        C& self = dynamic_cast<T&>(component);
        CallWithArguments<A...>(from, [&](auto&... args) { (self.*method)(args...); });
    };
}

template <class T> PoolBinder MakePoolBinder() {
    if constexpr (std::is_base_of_v<IPoolMember, T> && std::is_base_of_v<Component, T> &&
                  !std::is_abstract_v<T>) {
        return [](Container& container, PoolSettings settings) {
            container.BindPooledFactory<T>(std::move(settings));
        };
    } else {
        return {};
    }
}

} // namespace engine
