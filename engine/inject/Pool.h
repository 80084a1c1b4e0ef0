#pragma once

#include "engine/core/GameObject.h"
#include "engine/inject/InjectError.h"
#include "engine/inject/Prefab.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Container;
class SceneLoader;

// The pool a member was spawned from, as the member sees it: it gives itself back through it.
class IPool {
  public:
    // Runs the member's despawn hook, deactivates it and puts it back under the pool's group.
    virtual void Despawn(Component& member) = 0;

  protected:
    ~IPool() = default;
};

// The spawn and despawn hooks of a pooled component.
class IPoolMember {
  public:
    // Called after the member was activated, with the pool it came from.
    virtual void OnSpawned(IPool& pool) = 0;
    // Called before the member is deactivated and put back.
    virtual void OnDespawned() = 0;

  protected:
    ~IPoolMember() = default;
};

struct PoolSettings {
    Prefab prefab;
    // Members built when the pool is first needed; more are built whenever none is free.
    int initialSize = 0;
    // Name of the object the members live under, found or made in the pool's context (at the scene
    // root for a scene's context, under the context's object for a nested one). Empty: no group.
    std::string group;
    // Where these settings come from, for messages ("field '_carriedWheat' of ...").
    std::string origin;
};

// Members of one class built from one prefab. They are built inactive, composed with the pool's
// context before any of their creation steps, and never freed during play.
class PoolBase : public IPool {
  public:
    PoolBase(const PoolBase&) = delete;
    PoolBase& operator=(const PoolBase&) = delete;

    void Despawn(Component& member) override;
    // Builds the initial members.
    void Prefill();

    int Size() const { return static_cast<int>(_members.size()); }
    int FreeCount() const { return static_cast<int>(_free.size()); }
    GameObject* Group() const { return _group; }

  protected:
    struct Member {
        Component* component = nullptr;
        IPoolMember* hooks = nullptr;
        bool free = false;
    };

    PoolBase(Container& container, PoolSettings settings, std::string memberType);
    ~PoolBase();

    // A free member, or a new one: activated, then given its spawn hook. One that gives itself back
    // meanwhile stays free and another is taken.
    Component& Take();

  private:
    // The pooled component on a member's root object, or none.
    virtual Member MemberOn(GameObject& root) const = 0;

    std::size_t Build();
    std::size_t TakeFree();
    // Activates a member and calls its spawn hook; false when it gave itself back meanwhile.
    bool Hand(std::size_t index);
    Transform* GroupTransform();
    std::string Where() const;

    Container& _container;
    PoolSettings _settings;
    std::string _memberType;
    std::unique_ptr<SceneLoader> _loader;
    GameObject* _group = nullptr;
    bool _groupFound = false;
    std::vector<Member> _members;
    std::vector<std::size_t> _free;
    std::unordered_map<const Component*, std::size_t> _index;
};

template <class T> class Pool final : public PoolBase {
  public:
    Pool(Container& container, PoolSettings settings)
        : PoolBase(container, std::move(settings), TypeNameOf(typeid(T))) {}

    T& Spawn() { return static_cast<T&>(Take()); }

  private:
    Member MemberOn(GameObject& root) const override {
        T* member = root.GetComponent<T>();
        return {member, member};
    }
};

// The factory a pooled class is asked for: `Create` hands out a member of its pool.
template <class T> class PooledFactory {
  public:
    PooledFactory(Container& container, PoolSettings settings) : _pool(container, std::move(settings)) {}

    T& Create() { return _pool.Spawn(); }
    Pool<T>& GetPool() { return _pool; }

  private:
    Pool<T> _pool;
};

} // namespace engine
