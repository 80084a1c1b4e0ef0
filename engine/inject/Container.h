#pragma once

#include "engine/inject/InjectError.h"
#include "engine/inject/Pool.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Engine;
class GameObject;
class Scene;

// A text usable as a template argument, for `Id<T, "DefaultState">`.
template <std::size_t N> struct Identifier {
    constexpr Identifier(const char (&text)[N]) { std::copy_n(text, N, value); }
    constexpr std::string_view View() const { return {value, N - 1}; }
    char value[N];
};

// An inject argument that asks for the binding made under an identifier.
template <class T, Identifier ID> struct Id {
    T& value;
    operator T&() const { return value; }
};

// The constructor arguments of a class that type bindings build, declared by the class itself:
// `using InjectConstructor = engine::InjectArgs<CinemachineBrain&>;`. A class without one is built
// with its default constructor.
template <class... A> struct InjectArgs {};

// A binding's object, given as its own class T, as one of its contracts I.
template <class T, class I> void* Upcast(void* object) {
    return static_cast<I*>(static_cast<T*>(object));
}

template <class T> class Binding;

// The bindings of one composition context. A request is served by the nearest context, this one
// first and then each parent in turn, that has a binding for it; two bindings there are an error.
// Every binding hands out one instance for as long as its context lives; objects built by type
// bindings are freed with it, so their destructors must not reach the scene's objects.
//
// Requests (inject method and constructor arguments): `Scene&` for the context's scene; `T&` for one binding;
// `std::vector<T*>` (by value or const reference) for every binding of T without an identifier, in binding
// order, own context first, unless a list itself is bound as an instance; `Id<T, "name">` for the binding
// under an identifier.
class Container {
  public:
    Container(Engine& engine, Scene& scene, GameObject* anchor, Container* parent);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    Engine& GetEngine() const { return _engine; }
    Scene& GetScene() const { return _scene; }
    // The object of a nested context; null for a scene's own.
    GameObject* Anchor() const { return _anchor; }
    Container* Parent() const { return _parent; }
    // "the context of scene 'Level1'", "the context on 'Room 2'".
    std::string Describe() const;

    // An existing object, handed out as itself.
    template <class T> Binding<T> BindInstance(T& instance) {
        static_assert(!std::is_pointer_v<T>, "bind the object, or a field together with its name");
        return BindInstance(&instance, std::string());
    }
    // An installer's field: an empty one is bound all the same, and asking for it fails naming `field`.
    template <class T> Binding<T> BindInstance(T* instance, std::string field);
    // A plain class built on first request, its constructor arguments taken from this context.
    template <class T> Binding<T> Bind();
    // The factory of a pooled component class, backed by a pool made on first request.
    template <class T> Binding<PooledFactory<T>> BindPooledFactory(PoolSettings settings);
    // The same for a component class known by the name scene files use for it.
    void BindPooledFactory(const std::string& className, PoolSettings settings);

    template <class T> T& Resolve(std::string_view id = {});
    // Null when nothing binds it.
    template <class T> T* TryResolve(std::string_view id = {});
    template <class T> std::vector<T*> ResolveList();

  private:
    template <class T> friend class Binding;
    using Cast = void* (*)(void*);

    // Hands out the object of one binding, as its own class.
    class Provider {
      public:
        virtual ~Provider() = default;
        virtual void* Get() = 0;
    };
    class InstanceProvider;
    class CachedProvider;
    struct Entry {
        std::unique_ptr<Provider> provider;
        std::string id;
    };
    struct Match {
        Entry* entry;
        Cast cast;
    };

    template <class T> Binding<T> Add(std::unique_ptr<Provider> provider);
    std::unique_ptr<Provider> Instance(void* object, std::string typeName, std::string field);
    std::unique_ptr<Provider> Cached(std::string typeName, std::function<std::shared_ptr<void>()> build);
    void Keep(std::shared_ptr<void> built) { _built.push_back(std::move(built)); }
    void AddContract(Entry& entry, std::type_index type, Cast cast);
    void RemoveContracts(Entry& entry);
    std::vector<const Match*> MatchesHere(std::type_index type, std::string_view id) const;
    void* Find(std::type_index type, std::string_view id, bool required);
    std::vector<void*> FindAll(std::type_index type);

    Engine& _engine;
    Scene& _scene;
    GameObject* _anchor;
    Container* _parent;
    std::vector<std::unique_ptr<Entry>> _entries;
    std::unordered_map<std::type_index, std::vector<Match>> _byContract;
    // Objects built by type bindings, in the order built; freed in reverse.
    std::vector<std::shared_ptr<void>> _built;
};

// The settings of one binding, made right after it (`Bind<X>().As<IX>().WithId("name")`).
template <class T> class Binding {
  public:
    // Offers the binding under these contracts only (bases or interfaces of the class, or itself).
    template <class... I> Binding& As();
    // Offers it under these contracts besides the ones it has: one instance for all of them.
    template <class... I> Binding& AlsoAs();
    // Only requests for this identifier receive it; list requests leave it out.
    Binding& WithId(std::string id);

  private:
    friend class Container;
    Binding(Container& container, Container::Entry& entry) : _container(container), _entry(entry) {}

    Container& _container;
    Container::Entry& _entry;
};

// ---- requests ----

template <class T> struct IsPointerList : std::false_type {};
template <class T> struct IsPointerList<std::vector<T*>> : std::true_type {};

template <class A> struct InjectArgument {
    static_assert(sizeof(A) == 0, "inject arguments are T&, std::vector<T*> or engine::Id<T, \"id\">");
};
template <class T> struct InjectArgument<T&> {
    static_assert(!IsPointerList<std::remove_const_t<T>>::value, "take lists by value or const reference");
    using Stored = T&;
    static T& Get(Container& from) { return from.Resolve<std::remove_const_t<T>>(); }
};
template <class T> struct InjectArgument<std::vector<T*>> {
    using Stored = std::vector<T*>;
    static Stored Get(Container& from) { return from.ResolveList<T>(); }
};
template <class T> struct InjectArgument<const std::vector<T*>&> : InjectArgument<std::vector<T*>> {};
// The scene of the context that serves the request: for plain classes that keep records under the
// scene's name or reach the engine's services.
template <> struct InjectArgument<Scene&> {
    using Stored = Scene&;
    static Scene& Get(Container& from) { return from.GetScene(); }
};
template <class T, Identifier ID> struct InjectArgument<Id<T, ID>> {
    using Stored = Id<T, ID>;
    static Stored Get(Container& from) { return {from.Resolve<std::remove_const_t<T>>(ID.View())}; }
};

// Calls `f` with the arguments resolved from `from`, left to right.
template <class... A, class F> decltype(auto) CallWithArguments(Container& from, F&& f) {
    std::tuple<typename InjectArgument<A>::Stored...> args{InjectArgument<A>::Get(from)...};
    return std::apply(std::forward<F>(f), args);
}

template <class T, class... A> std::shared_ptr<void> ConstructWith(Container& from, InjectArgs<A...>) {
    return CallWithArguments<A...>(
        from, [](auto&... args) { return std::static_pointer_cast<void>(std::make_shared<T>(args...)); });
}

template <class T> std::shared_ptr<void> Construct(Container& from) {
    if constexpr (requires { typename T::InjectConstructor; }) {
        return ConstructWith<T>(from, typename T::InjectConstructor{});
    } else {
        static_assert(
            std::is_default_constructible_v<T>,
            "declare the constructor's arguments: using InjectConstructor = engine::InjectArgs<...>");
        return std::make_shared<T>();
    }
}

// ---- templates of Container and Binding ----

template <class T> Binding<T> Container::Add(std::unique_ptr<Provider> provider) {
    _entries.push_back(std::make_unique<Entry>(Entry{std::move(provider), {}}));
    Entry& entry = *_entries.back();
    AddContract(entry, typeid(T), &Upcast<T, T>);
    return Binding<T>(*this, entry);
}

template <class T> Binding<T> Container::BindInstance(T* instance, std::string field) {
    static_assert(!std::is_const_v<T>, "instances are bound as objects that may be changed");
    return Add<T>(Instance(instance, TypeNameOf(typeid(T)), std::move(field)));
}

template <class T> Binding<T> Container::Bind() {
    static_assert(!std::is_abstract_v<T>, "bind a class that can be built, with .As<Interface>()");
    static_assert(!std::is_base_of_v<Component, T>, "scene components are bound as instances");
    return Add<T>(Cached(TypeNameOf(typeid(T)), [this] { return Construct<T>(*this); }));
}

template <class T> Binding<PooledFactory<T>> Container::BindPooledFactory(PoolSettings settings) {
    static_assert(std::is_base_of_v<Component, T> && std::is_base_of_v<IPoolMember, T>,
                  "pooled classes are components with spawn hooks (IPoolMember)");
    return Add<PooledFactory<T>>(Cached(TypeNameOf(typeid(PooledFactory<T>)), [this, settings] {
        auto factory = std::make_shared<PooledFactory<T>>(*this, settings);
        factory->GetPool().Prefill();
        return std::static_pointer_cast<void>(factory);
    }));
}

template <class T> T& Container::Resolve(std::string_view id) {
    return *static_cast<T*>(Find(typeid(T), id, true));
}

template <class T> T* Container::TryResolve(std::string_view id) {
    return static_cast<T*>(Find(typeid(T), id, false));
}

template <class T> std::vector<T*> Container::ResolveList() {
    if (auto* list = TryResolve<std::vector<T*>>()) {
        return *list;
    }
    std::vector<T*> found;
    for (void* object : FindAll(typeid(T))) {
        found.push_back(static_cast<T*>(object));
    }
    return found;
}

template <class T> template <class... I> Binding<T>& Binding<T>::As() {
    _container.RemoveContracts(_entry);
    return AlsoAs<I...>();
}

template <class T> template <class... I> Binding<T>& Binding<T>::AlsoAs() {
    static_assert((std::is_base_of_v<I, T> && ...), "a binding is offered only as its class or its bases");
    (_container.AddContract(_entry, typeid(I), &Upcast<T, I>), ...);
    return *this;
}

template <class T> Binding<T>& Binding<T>::WithId(std::string id) {
    _entry.id = std::move(id);
    return *this;
}

} // namespace engine
