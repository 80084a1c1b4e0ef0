#include "engine/assets/LoadContext.h"

namespace engine {

std::string LoadContext::Where() const {
    std::string where = _file;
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

void LoadContext::AddObject(std::int32_t localId, GameObject& object) {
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
    _deferred.emplace_back(_scopes, std::move(resolve));
    _deferredPlaces.push_back({_object, _component, _field, _objectId});
}

void LoadContext::ResolveDeferred() {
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
        deferred[i].second(*this);
    }
    _scopes.resize(1);
}

} // namespace engine
