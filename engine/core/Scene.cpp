/*
 * Keeps the list of objects a scene owns: creation appends to it, lookups walk it from the front,
 * and Release and Adopt pass ownership between scenes. The list is flat, with children beside
 * their parents, so roots are found by their missing parent. Where ids or names repeat, the
 * earliest object in the list wins.
 */
#include "engine/core/Scene.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : _engine(engine), _name(std::move(name)), _buildIndex(buildIndex) {
}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, std::int32_t instanceId, Transform* parent) {
    _objects.push_back(std::make_unique<GameObject>(_engine, *this, std::move(name), instanceId));
    GameObject& object = *_objects.back();
    if (parent) {
        object.GetTransform().SetParent(parent, false);
    } else {
        // A new transform has no parent yet, so SetParent(nullptr) would return early; the notice
        // it sends for a child is sent directly for a root.
        object.OnParentChanged();
    }
    return object;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : _objects) {
        if (!o->GetTransform().Parent()) {
            roots.push_back(o.get());
        }
    }
    return roots;
}

GameObject* Scene::FindById(std::int32_t instanceId) const {
    for (const auto& o : _objects) {
        if (o->InstanceId() == instanceId) {
            return o.get();
        }
    }
    return nullptr;
}

GameObject* Scene::FindByName(const std::string& name) const {
    for (const auto& o : _objects) {
        if (o->Name() == name) {
            return o.get();
        }
    }
    return nullptr;
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    auto it =
        std::find_if(_objects.begin(), _objects.end(), [&](const auto& o) { return o.get() == &object; });
    if (it == _objects.end()) {
        return nullptr;
    }
    // Ownership moves out first, so that erase removes an empty slot and not the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    _objects.erase(it);
    return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    // Release leaves the object's scene pointer as it was, so it is set here. Children are
    // separate entries and do not follow.
    object->_scene = this;
    _objects.push_back(std::move(object));
}

} // namespace engine
