#include "engine/core/Engine.h"

#include "engine/assets/EngineTypes.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
Engine* s_current = nullptr;
}

Engine::Engine(EngineOptions options)
    : _options(std::move(options)), _random(_options.seed), _routines(_time, _log),
      _tweens(std::make_unique<TweenManager>(_time, _log)), _types(std::make_unique<TypeRegistry>()),
      _scenes(*this) {
    std::filesystem::create_directories(_options.dataFolder);
    _saves = std::make_unique<SaveWriter>(_options.dataFolder);
    _scenes.SetBuildList(_options.buildList);
    RegisterEngineTypes(*_types);
    s_current = this;
}

Engine::~Engine() {
    Quit();
    if (s_current == this) {
        s_current = nullptr;
    }
}

Engine* Engine::Current() {
    return s_current;
}

// Read on first use rather than in the constructor, so that a damaged file is reported to the log's
// listeners, which can subscribe only once the engine exists.
Preferences& Engine::Prefs() {
    if (!_prefs) {
        _prefs = std::make_unique<Preferences>(_options.dataFolder, _log);
    }
    return *_prefs;
}

void Engine::SetPhaseHook(FramePhase phase, std::function<void()> hook) {
    _phaseHooks[static_cast<int>(phase)] = std::move(hook);
}

void Engine::RunPhase(FramePhase phase) {
    if (auto& hook = _phaseHooks[static_cast<int>(phase)]) {
        hook();
    }
}

void Engine::LogException(Component& component, const char* step, const std::string& message) {
    _log.Exception(message,
                   component.TypeName() + "." + step + " on '" + component.GetGameObject().Name() + "'");
}

// ---- life cycle ----

void Engine::RegisterComponent(Component& component) {
    _components.push_back(&component);
    GameObject& object = component.GetGameObject();
    if (!object.GetScene().IsBuilding() && object.ActiveInHierarchy()) {
        Activate(component);
    }
}

void Engine::Activate(Component& c) {
    if (c.IsGone() || !c.GetGameObject().ActiveInHierarchy()) {
        return;
    }
    if (!c._awoken) {
        c._awoken = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
        if (c.IsGone() || !c.GetGameObject().ActiveInHierarchy()) {
            return;
        }
    }
    if (c._enabled && !c._on) {
        c._on = true;
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
        QueueStart(c);
    }
}

void Engine::Deactivate(Component& c) {
    if (c.GetGameObject().ActiveInHierarchy()) {
        return;
    }
    if (c._on) {
        c._on = false;
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
    _routines.EndRunsOf(c);
}

void Engine::QueueStart(Component& c) {
    if (!c._started && !c._startQueued) {
        c._startQueued = true;
        _startQueue.push_back(&c);
    }
}

void Engine::ApplyActivityChange(const std::vector<GameObject*>& changed) {
    for (GameObject* object : changed) {
        if (object->GetScene().IsBuilding()) {
            continue;
        }
        // Steps may add components; walk by index over the ones present now.
        std::size_t count = object->_components.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component& c = *object->_components[i];
            if (object->ActiveInHierarchy()) {
                Activate(c);
            } else {
                Deactivate(c);
            }
        }
    }
}

void Engine::ApplyEnabledChange(Component& c) {
    GameObject* object = c._gameObject;
    if (object->GetScene().IsBuilding() || c.IsGone() || !object->ActiveInHierarchy()) {
        return;
    }
    if (!c._awoken) {
        Activate(c);
        return;
    }
    if (c._enabled && !c._on) {
        c._on = true;
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
        QueueStart(c);
    } else if (!c._enabled && c._on) {
        c._on = false;
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

RoutineHandle Engine::StartRoutineOn(Component& owner, Routine routine) {
    if (owner.GetGameObject().GetScene().IsUnloading()) {
        return {};
    }
    return _routines.Start(owner, std::move(routine));
}

// ---- objects ----

GameObject& Engine::CreateObject(std::string name, Scene* scene, Transform* parent) {
    Scene* target = scene ? scene : (parent ? &parent->GetGameObject().GetScene() : _scenes.ActiveScene());
    if (!target) {
        target = &_scenes.PersistentScene();
    }
    return target->CreateObject(std::move(name), NextRuntimeId(), parent);
}

static void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().Children()) {
        CollectSubtree(child->GetGameObject(), out);
    }
}

void Engine::MoveSubtree(GameObject& root, Scene& target) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* o : subtree) {
        Scene& from = o->GetScene();
        if (&from != &target) {
            target.Adopt(from.Release(*o));
        }
    }
}

void Engine::Awaken(GameObject& root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    ApplyActivityChange(subtree);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    Transform* root = &object.GetTransform();
    while (root->Parent()) {
        root = root->Parent();
    }
    MoveSubtree(root->GetGameObject(), _scenes.PersistentScene());
}

void Engine::Destroy(GameObject& object) {
    if (object._destroyed) {
        return;
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        o->_destroyed = true;
        for (auto& c : o->_components) {
            _routines.EndRunsOf(*c);
        }
    }
    _destroyQueue.push_back(&object);
}

void Engine::FreeComponents(const std::vector<GameObject*>& objects) {
    for (GameObject* o : objects) {
        _tweens->KillOfObject(*o);
        for (auto& c : o->_components) {
            c->_destroyed = true;
            _routines.EndRunsOf(*c);
        }
    }
    _hasFreedComponents = true;
    auto dead = [](Component* c) { return c == nullptr || c->_destroyed; };
    std::erase_if(_startQueue, dead);
    std::replace_if(_components.begin(), _components.end(), dead, nullptr);
}

void Engine::DestroyPending() {
    while (!_destroyQueue.empty()) {
        std::vector<GameObject*> queue;
        queue.swap(_destroyQueue);
        for (GameObject* root : queue) {
            std::vector<GameObject*> subtree;
            CollectSubtree(*root, subtree);
            for (GameObject* o : subtree) {
                for (auto& c : o->_components) {
                    if (c->_on) {
                        c->_on = false;
                        Guarded(*c, "OnDisable", [&] { c->OnDisable(); });
                    }
                }
            }
            for (GameObject* o : subtree) {
                for (auto& c : o->_components) {
                    if (c->_awoken) {
                        Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
                    }
                }
            }
            FreeComponents(subtree);
            root->GetTransform().Detach();
            Scene& scene = root->GetScene();
            for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
                scene.Release(**it);
            }
        }
    }
}

// ---- scenes ----

void Engine::Build(Scene& scene) {
    // Objects destroyed during the build (the later copies of kept objects) are torn down right
    // after it; those destroyed before it wait for the end of the frame.
    std::vector<GameObject*> destroyedBefore = std::exchange(_destroyQueue, {});
    for (auto& composer : _composers) {
        composer(scene);
    }
    scene._building = false;
    for (std::size_t i = 0; i < scene._objects.size(); ++i) {
        GameObject* object = scene._objects[i].get();
        std::size_t count = object->_components.size();
        for (std::size_t k = 0; k < count && object->ActiveInHierarchy(); ++k) {
            Activate(*object->_components[k]);
        }
    }
    DestroyPending();
    _destroyQueue = std::move(destroyedBefore);
}

void Engine::TearDown(Scene& scene) {
    scene._unloading = true;
    auto& objects = scene._objects;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        for (auto& c : objects[i]->_components) {
            if (c->_on) {
                c->_on = false;
                Guarded(*c, "OnDisable", [&] { c->OnDisable(); });
            }
        }
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        for (auto& c : objects[i]->_components) {
            if (c->_awoken && !c->_destroyed) {
                Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
            }
        }
    }
    // Objects of the scene destroyed before or during its teardown have had their steps with it.
    std::erase_if(_destroyQueue, [&](GameObject* o) { return &o->GetScene() == &scene; });
    _tweens->KillOfScene(scene);
    std::vector<GameObject*> all;
    for (auto& o : objects) {
        all.push_back(o.get());
    }
    FreeComponents(all);
}

// ---- frame ----

void Engine::RunPendingStarts() {
    std::vector<Component*> queue;
    queue.swap(_startQueue);
    std::vector<Component*> waiting;
    for (Component* c : queue) {
        if (c->IsGone()) {
            continue;
        }
        if (!c->_on) {
            waiting.push_back(c);
            continue;
        }
        c->_startQueued = false;
        c->_started = true;
        Guarded(*c, "Start", [&] { c->Start(); });
    }
    waiting.insert(waiting.end(), _startQueue.begin(), _startQueue.end());
    _startQueue.swap(waiting);
}

template <class F> void Engine::ForEachRunning(const char* step, F&& f) {
    std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c && c->_on && c->_started && !c->IsGone()) {
            Guarded(*c, step, [&] { f(*c); });
        }
    }
}

void Engine::RunFixedSteps() {
    int steps = _time.TakeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        RunPendingStarts();
        RunPhase(FramePhase::TriggerPass);
        ForEachRunning("FixedUpdate", [](Component& c) { c.FixedUpdate(); });
    }
}

void Engine::Step(float deltaTime) {
    if (_quit) {
        return;
    }
    _time.BeginFrame(deltaTime);
    RunPendingStarts();
    RunFixedSteps();
    ForEachRunning("Update", [](Component& c) { c.Update(); });
    RunPhase(FramePhase::Navigation);
    _tweens->Step();
    _routines.ResumeWaits();
    ForEachRunning("LateUpdate", [](Component& c) { c.LateUpdate(); });
    RunPhase(FramePhase::CameraBrain);
    RunPhase(FramePhase::Draw);
    EndOfFrame();
}

void Engine::Compact() {
    if (_hasFreedComponents) {
        std::erase(_components, nullptr);
        _hasFreedComponents = false;
    }
}

void Engine::EndOfFrame() {
    DestroyPending();
    _scenes.ProcessPendingLoad();
    Compact();
    for (std::string& failure : _saves->TakeFailures()) {
        _log.Error(std::move(failure));
    }
    if (_prefs) {
        _prefs->Flush();
    }
}

void Engine::Quit() {
    if (_quit) {
        return;
    }
    _quit = true;
    DestroyPending();
    _scenes.UnloadAll();
    _scenes.TearDownPersistent();
    Compact();
    _saves->Drain();
    for (std::string& failure : _saves->TakeFailures()) {
        _log.Error(std::move(failure));
    }
    if (_prefs) {
        _prefs->Flush();
    }
}

} // namespace engine
