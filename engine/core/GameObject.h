#pragma once

#include "engine/core/Event.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class Engine;
class Scene;

// A named object in a scene with a transform and an ordered list of components.
class GameObject final : public EventOwner {
  public:
    GameObject(Engine& engine, Scene& scene, std::string name, std::int32_t instanceId);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    std::int32_t InstanceId() const { return _instanceId; }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Engine& GetEngine() const { return _engine; }
    Scene& GetScene() const { return *_scene; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // On a destroyed object the flag is kept and no creation or enabled step follows.
    void SetActive(bool active);
    bool IsDestroyed() const { return _destroyed; }
    bool HasEnded() const override { return _destroyed; }

    // Adds a component; on an object that is active in a running scene its creation and enabled
    // steps run at once.
    template <class T, class... A> T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    // First component that is a T (a class or an interface), or nullptr.
    template <class T> T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                found.push_back(t);
            }
        }
        return found;
    }
    // Searches this object, then its descendants in pre-order.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) {
        T* found = nullptr;
        VisitPreOrder(includeInactive, [&](GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> found;
        VisitPreOrder(includeInactive, [&](GameObject& o) {
            for (T* t : o.GetComponents<T>()) {
                found.push_back(t);
            }
            return true;
        });
        return found;
    }
    template <class T> T* GetComponentInParent() {
        for (Transform* t = &_transform; t; t = t->Parent()) {
            if (T* found = t->GetGameObject().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  private:
    friend class Engine;
    friend class Scene;
    friend class Transform;

    template <class F> bool VisitPreOrder(bool includeInactive, F&& visit) {
        if (!includeInactive && !_activeInHierarchy) {
            return true;
        }
        if (!visit(*this)) {
            return false;
        }
        for (Transform* child : _transform.Children()) {
            if (!child->GetGameObject().VisitPreOrder(includeInactive, visit)) {
                return false;
            }
        }
        return true;
    }

    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    bool ComputeActiveInHierarchy() const;
    // Sets the cached activity of this subtree and lists the objects whose activity changed.
    void RefreshHierarchy(std::vector<GameObject*>& changed);

    Engine& _engine;
    Scene* _scene;
    std::string _name;
    std::string _tag;
    std::int32_t _instanceId;
    Transform _transform;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyed = false;
    std::vector<std::unique_ptr<Component>> _components;
};

} // namespace engine
