#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Component;
class Engine;
} // namespace engine

// What a rule sees of a scene being loaded, and how it reports: a warning goes to the log, a fault
// fails the load.
class SceneCheckContext {
  public:
    SceneCheckContext(engine::Engine& engine, engine::Scene& scene, std::string file);

    const std::string& File() const { return _file; }
    // Place in scene order: pre-order over the hierarchy, components in listed order. Components
    // of other scenes (kept objects) exist already and count as first.
    std::size_t OrderOf(const engine::Component& component) const;
    // Every component of the scene that is a T, in scene order.
    template <class T> std::vector<T*> All() const {
        std::vector<T*> found;
        for (const auto& object : _scene.Objects()) {
            for (T* t : object->GetComponents<T>()) {
                found.push_back(t);
            }
        }
        return found;
    }
    // "'name' (id n)".
    static std::string Name(const engine::GameObject& object);
    // "file: object 'name' (id n)", as the loader names places.
    std::string Where(const engine::GameObject& object) const;
    void Warn(const engine::GameObject& object, const std::string& message) const;
    [[noreturn]] void Fail(const engine::Component& component, const std::string& field,
                           const std::string& message) const;

  private:
    engine::Engine& _engine;
    engine::Scene& _scene;
    std::string _file;
    std::unordered_map<const engine::Component*, std::size_t> _order;
};

// One thing the loader checks in every scene that the engine itself cannot know of.
class SceneRule {
  public:
    virtual ~SceneRule() = default;
    virtual void Check(const SceneCheckContext& context) const = 0;
};

// The game's checks of a scene at load, after its objects exist and are composed and before any
// creation step runs. Each part of the game adds its own rules.
class SceneCheck {
  public:
    void Add(std::unique_ptr<SceneRule> rule) { _rules.push_back(std::move(rule)); }
    // Throws engine::SceneFileError at the first fault; warnings go to the engine's log.
    void Run(engine::Engine& engine, engine::Scene& scene) const;

  private:
    std::vector<std::unique_ptr<SceneRule>> _rules;
};
