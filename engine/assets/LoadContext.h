#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Transform;

// A scene or prefab file that cannot be read; the message names the file, object and field. It may
// quote the file, so its control bytes and bytes that are not UTF-8 are escaped.
class SceneFileError : public std::runtime_error {
  public:
    explicit SceneFileError(std::string_view message);
};

// What the loader knows while it reads one file: where it is (for messages), which ids name which
// objects and components, and the references still to be resolved once every object exists.
class LoadContext {
  public:
    explicit LoadContext(std::string file) : _file(std::move(file)) {}

    void SetObject(const std::string& name, std::int32_t id) {
        _object = name;
        _objectId = id;
        _component.clear();
        _field.clear();
    }
    void SetComponent(const std::string& type) {
        _component = type;
        _field.clear();
    }
    void SetField(const std::string& field) { _field = field; }
    std::string Where() const;
    // While an instance's prefab is built, places name the instance and the prefab file; a prefab
    // that is already being built (it includes itself) is refused, naming the chain of files.
    void EnterPrefab(const std::string& prefab);
    void LeavePrefab();
    void EnterInstance(const std::string& prefab);
    void LeaveInstance() { _instances.pop_back(); }
    // Deeper nesting of objects than any scene needs is refused before it exhausts the stack.
    void EnterChildren();
    void LeaveChildren() { --_depth; }
    [[noreturn]] void Fail(const std::string& message) const;

    // Ids are looked up in the innermost scope first (a prefab instance), then outwards.
    void PushScope() { _scopes.push_back(std::make_shared<Scope>()); }
    void PopScope() { _scopes.pop_back(); }
    void AddObject(std::int32_t localId, GameObject& object);
    void AddComponent(std::int32_t localId, Component& component);
    GameObject* FindObject(std::int32_t id) const;
    Component* FindComponent(std::int32_t id) const;

    // References are resolved after the whole file was built; the deferred call keeps the place
    // in the file for its message.
    void Defer(std::function<void(LoadContext&)> resolve);
    void ResolveDeferred();

  private:
    struct Scope {
        std::unordered_map<std::int32_t, GameObject*> objects;
        std::unordered_map<std::int32_t, Component*> components;
    };

    struct Instance {
        std::string object;
        std::int32_t objectId;
        std::string prefab;
    };

    std::string _file;
    std::vector<std::string> _prefabChain;
    std::vector<Instance> _instances;
    std::size_t _depth = 0;
    std::string _object;
    std::int32_t _objectId = 0;
    std::string _component;
    std::string _field;
    std::vector<std::shared_ptr<Scope>> _scopes{std::make_shared<Scope>()};
    std::vector<std::pair<std::vector<std::shared_ptr<Scope>>, std::function<void(LoadContext&)>>> _deferred;
    struct Place {
        std::string object, component, field;
        std::int32_t objectId;
        std::vector<Instance> instances;
    };
    std::vector<Place> _deferredPlaces;
};

} // namespace engine
