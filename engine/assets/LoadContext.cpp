/*
 * Tracks where a load stands in its file, which ids name what, and which references must wait.
 * Where joins the current place into the prefix of the message that Fail throws. Ids are added to
 * the innermost scope and looked up from there outwards. Defer stores a callback with a copy of
 * the place and of the scope list, and ResolveDeferred restores both before it runs each callback.
 * Enter calls need their matching Leave calls.
 */
#include "engine/assets/LoadContext.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

SceneFileError::SceneFileError(std::string_view message) : std::runtime_error(Escaped(message)) {
}

std::string LoadContext::Where() const {
    std::string where = _file;
    for (const Instance& instance : _instances) {
        where += ": instance '" + instance.object + "' (id " + std::to_string(instance.objectId) + ") of " +
                 instance.prefab;
    }
    if (!_object.empty()) {
        where += ": object '" + _object + "' (id " + std::to_string(_objectId) + ")";
    }
    if (!_component.empty()) {
        where += ": component '" + _component + "'";
    }
    if (!_field.empty()) {
        where += ": field '" + _field + "'";
    }
    return where;
}

void LoadContext::Fail(const std::string& message) const {
    throw SceneFileError(Where() + ": " + message);
}

void LoadContext::EnterPrefab(const std::string& prefab) {
    // A prefab is in the chain only while it is being built, so using it twice side by side is
    // allowed. If a builds b and b asks for a again, the message ends in "a -> b -> a".
    if (std::find(_prefabChain.begin(), _prefabChain.end(), prefab) != _prefabChain.end()) {
        std::string chain;
        for (const std::string& file : _prefabChain) {
            chain += file + " -> ";
        }
        Fail("the prefabs include each other: " + chain + prefab);
    }
    _prefabChain.push_back(prefab);
}

void LoadContext::LeavePrefab() {
    _prefabChain.pop_back();
}

void LoadContext::EnterInstance(const std::string& prefab) {
    // The object being read becomes the instance entry; clearing the current place keeps its name
    // from being printed twice.
    _instances.push_back({_object, _objectId, prefab});
    _object.clear();
    _component.clear();
    _field.clear();
}

void LoadContext::EnterChildren() {
    constexpr std::size_t MAX_DEPTH = 200;
    // The level is counted before the test, so level 200 passes and level 201 fails.
    if (++_depth > MAX_DEPTH) {
        Fail("objects nest more than " + std::to_string(MAX_DEPTH) + " deep");
    }
}

void LoadContext::AddObject(std::int32_t localId, GameObject& object) {
    // Objects and components share one set of ids within a scope; another scope may use the same
    // number.
    if (_scopes.back()->components.contains(localId) ||
        !_scopes.back()->objects.emplace(localId, &object).second) {
        Fail("duplicate id " + std::to_string(localId));
    }
}

void LoadContext::AddComponent(std::int32_t localId, Component& component) {
    if (_scopes.back()->objects.contains(localId) ||
        !_scopes.back()->components.emplace(localId, &component).second) {
        Fail("duplicate id " + std::to_string(localId));
    }
}

GameObject* LoadContext::FindObject(std::int32_t id) const {
    for (auto it = _scopes.rbegin(); it != _scopes.rend(); ++it) {
        if (auto found = (*it)->objects.find(id); found != (*it)->objects.end()) {
            return found->second;
        }
    }
    return nullptr;
}

Component* LoadContext::FindComponent(std::int32_t id) const {
    for (auto it = _scopes.rbegin(); it != _scopes.rend(); ++it) {
        if (auto found = (*it)->components.find(id); found != (*it)->components.end()) {
            return found->second;
        }
    }
    return nullptr;
}

void LoadContext::Defer(std::function<void(LoadContext&)> resolve) {
    // The copied list shares the scopes themselves, so they outlive PopScope and show entries
    // added to them later.
    _deferred.emplace_back(_scopes, std::move(resolve));
    _deferredPlaces.push_back({_object, _component, _field, _objectId, _instances});
}

void LoadContext::ResolveDeferred() {
    // Moved out first, so that a callback that calls Defer does not grow the list being walked.
    auto deferred = std::move(_deferred);
    auto places = std::move(_deferredPlaces);
    _deferred.clear();
    _deferredPlaces.clear();
    for (std::size_t i = 0; i < deferred.size(); ++i) {
        _scopes = deferred[i].first;
        _object = places[i].object;
        _objectId = places[i].objectId;
        _component = places[i].component;
        _field = places[i].field;
        _instances = places[i].instances;
        deferred[i].second(*this);
    }
    _scopes.resize(1);
    _instances.clear();
}

} // namespace engine
