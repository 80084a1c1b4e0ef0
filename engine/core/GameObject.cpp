/*
 * Keeps an object's component list and its cached activity in step with the engine. A change of
 * its own flag or of its parent recomputes the cached flag down the subtree, gathers the objects
 * that flipped and hands them to the engine in one call.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Engine& engine, Scene& scene, std::string name, std::int32_t instanceId)
    : _engine(engine), _scene(&scene), _name(std::move(name)), _instanceId(instanceId), _transform(*this) {
}

GameObject::~GameObject() = default;

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The back pointer and the list entry come first, so that the engine is given a component that
    // is already in place.
    component->_gameObject = this;
    Component& added = *component;
    _components.push_back(std::move(component));
    _engine.RegisterComponent(added);
}

bool GameObject::ComputeActiveInHierarchy() const {
    if (!_activeSelf || _destroyed) {
        return false;
    }
    Transform* parent = _transform.Parent();
    return !parent || parent->GetGameObject()._activeInHierarchy;
}

void GameObject::RefreshHierarchy(std::vector<GameObject*>& changed) {
    bool active = ComputeActiveInHierarchy();
    // Children look at this cached flag, not further up, so an unchanged flag ends the walk here.
    if (active == _activeInHierarchy) {
        return;
    }
    _activeInHierarchy = active;
    changed.push_back(this);
    for (Transform* child : _transform.Children()) {
        child->GetGameObject().RefreshHierarchy(changed);
    }
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    std::vector<GameObject*> changed;
    RefreshHierarchy(changed);
    _engine.ApplyActivityChange(changed);
}

void GameObject::OnParentChanged() {
    Transform* parent = _transform.Parent();
    // Without a parent the object stays in its present scene.
    if (parent && &parent->GetGameObject().GetScene() != _scene) {
        _engine.MoveSubtree(*this, parent->GetGameObject().GetScene());
    }
    std::vector<GameObject*> changed;
    RefreshHierarchy(changed);
    _engine.ApplyActivityChange(changed);
}

} // namespace engine
