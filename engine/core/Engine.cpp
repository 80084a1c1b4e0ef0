#include "engine/core/Engine.h"

#include "engine/assets/EngineTypes.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <unordered_set>
#include <utility>

namespace engine {

namespace {

Engine* s_current = nullptr;

// Which update kinds the component's class defines itself, by engine step kind. GCC turns a member
// pointer bound to an object into the function that object runs, and a member pointer constant into
// the base's own empty step; with other compilers every component has every kind.
std::array<bool, 3> OwnSteps(Component& c) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    using Function = void (*)(Component*);
    auto own = [&](void (Component::*step)(), Function base) {
        return reinterpret_cast<Function>(c.*step) != base;
    };
    return {own(&Component::FixedUpdate, reinterpret_cast<Function>(&Component::FixedUpdate)),
            own(&Component::Update, reinterpret_cast<Function>(&Component::Update)),
            own(&Component::LateUpdate, reinterpret_cast<Function>(&Component::LateUpdate))};
#pragma GCC diagnostic pop
#else
    (void)c;
    return {true, true, true};
#endif
}

} // namespace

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
    std::array<bool, STEP_KINDS> own = OwnSteps(component);
    for (int kind = 0; kind < STEP_KINDS; ++kind) {
        if (own[kind]) {
            _steppers[kind].push_back(&component);
        }
    }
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
    // A component not yet created (later in the scene than the step that changed it) keeps its turn.
    if (!c._awoken) {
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
    StepScope inside(*this);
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

static std::vector<GameObject*> Subtree(GameObject& root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    return subtree;
}

static bool IsUnder(const GameObject& object, const GameObject& root) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        if (&t->GetGameObject() == &root) {
            return true;
        }
    }
    return false;
}

void Engine::Destroy(GameObject& object) {
    if (GoesWithPendingDestroy(object)) {
        return;
    }
    std::vector<GameObject*> subtree = Subtree(object);
    // An object marked by an earlier call that has left that subtree since goes with this one.
    Unmark(subtree);
    for (GameObject* o : subtree) {
        o->_destroyed = true;
        for (auto& c : o->_components) {
            _routines.EndRunsOf(*c);
        }
    }
    _destroyQueue.push_back({&object, std::move(subtree), _nextDestroySerial++});
}

bool Engine::GoesWithPendingDestroy(GameObject& object) const {
    return std::any_of(_destroyQueue.begin(), _destroyQueue.end(),
                       [&](const DestroyRequest& r) { return IsUnder(object, *r.root); });
}

void Engine::Unmark(const std::vector<GameObject*>& subtree) {
    std::unordered_set<GameObject*> objects(subtree.begin(), subtree.end());
    for (DestroyRequest& request : _destroyQueue) {
        std::erase_if(request.marked, [&](GameObject* o) { return objects.contains(o); });
    }
}

void Engine::DestroyPending(std::uint64_t fromSerial) {
    for (;;) {
        auto it = std::find_if(_destroyQueue.begin(), _destroyQueue.end(),
                               [&](const DestroyRequest& r) { return r.serial >= fromSerial; });
        if (it == _destroyQueue.end()) {
            return;
        }
        DestroyRequest request = std::move(*it);
        _destroyQueue.erase(it);
        TearDownDestroyed(request);
    }
}

// The subtree is the one under the root when its steps have run: what left it meanwhile (a pool
// member put back under its group) is no longer destroyed and lives on.
void Engine::TearDownDestroyed(const DestroyRequest& request) {
    GameObject& root = *request.root;
    for (GameObject* o : Subtree(root)) {
        if (IsUnder(*o, root)) {
            RunDisabledSteps(*o);
        }
    }
    for (GameObject* o : Subtree(root)) {
        if (IsUnder(*o, root)) {
            RunDestroySteps(*o);
        }
    }
    std::vector<GameObject*> freed = Subtree(root);
    std::unordered_set<GameObject*> going(freed.begin(), freed.end());
    std::vector<GameObject*> left;
    std::copy_if(request.marked.begin(), request.marked.end(), std::back_inserter(left),
                 [&](GameObject* o) { return !going.contains(o); });
    FreeObjects(freed);
    Revive(left);
}

void Engine::RunDisabledSteps(GameObject& object, std::vector<Component*>* disabled) {
    Scene& scene = object.GetScene();
    // Steps may add components or move the object away; walk the components present now, while
    // the object stays where it was.
    std::size_t count = object._components.size();
    for (std::size_t i = 0; i < count && &object.GetScene() == &scene; ++i) {
        Component& c = *object._components[i];
        if (c._on) {
            c._on = false;
            if (disabled) {
                disabled->push_back(&c);
            }
            Guarded(c, "OnDisable", [&] { c.OnDisable(); });
        }
    }
}

void Engine::RunDestroySteps(GameObject& object) {
    Scene& scene = object.GetScene();
    std::size_t count = object._components.size();
    for (std::size_t i = 0; i < count && &object.GetScene() == &scene; ++i) {
        Component& c = *object._components[i];
        if (c._awoken && !c._destroyed) {
            Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
        }
    }
}

// Objects that left a destroyed subtree, unless a later call destroys them where they are now.
void Engine::Revive(const std::vector<GameObject*>& objects) {
    std::vector<GameObject*> living;
    std::copy_if(objects.begin(), objects.end(), std::back_inserter(living),
                 [this](GameObject* o) { return !GoesWithPendingDestroy(*o); });
    for (GameObject* o : living) {
        o->_destroyed = false;
    }
    for (GameObject* o : living) {
        std::vector<GameObject*> changed;
        o->RefreshHierarchy(changed);
        ApplyActivityChange(changed);
    }
}

void Engine::FreeObjects(const std::vector<GameObject*>& objects) {
    FreeComponents(objects);
    ForgetFreed(objects);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        (*it)->GetTransform().Detach();
        (*it)->GetScene().Release(**it);
    }
}

// Requests of freed roots go; objects they marked that are not freed live on.
void Engine::ForgetFreed(const std::vector<GameObject*>& freed) {
    std::unordered_set<GameObject*> going(freed.begin(), freed.end());
    auto isFreed = [&](GameObject* o) { return going.contains(o); };
    std::vector<GameObject*> left;
    std::erase_if(_destroyQueue, [&](DestroyRequest& request) {
        std::erase_if(request.marked, isFreed);
        if (!isFreed(request.root)) {
            return false;
        }
        left.insert(left.end(), request.marked.begin(), request.marked.end());
        return true;
    });
    Revive(left);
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
    for (auto& steppers : _steppers) {
        std::replace_if(steppers.begin(), steppers.end(), dead, nullptr);
    }
}

// ---- scenes ----

static std::vector<GameObject*> ObjectsOf(const Scene& scene) {
    std::vector<GameObject*> objects;
    for (const auto& o : scene.Objects()) {
        objects.push_back(o.get());
    }
    return objects;
}

void Engine::Build(Scene& scene) {
    // Objects destroyed during the build (the later copies of kept objects) are torn down right
    // after it; those destroyed before it wait for the end of the frame.
    std::uint64_t destroyedFrom = _nextDestroySerial;
    for (auto& composer : _composers) {
        composer(scene);
    }
    scene._building = false;
    // Steps keep, move and destroy objects: walk the objects as built. One kept meanwhile still has
    // its turn; one destroyed has none.
    for (GameObject* object : ObjectsOf(scene)) {
        std::size_t count = object->_components.size();
        for (std::size_t k = 0; k < count && object->ActiveInHierarchy() && !object->IsDestroyed(); ++k) {
            Activate(*object->_components[k]);
        }
    }
    DestroyPending(destroyedFrom);
}

// Visits the scene's objects as they stand, then those made in it meanwhile, each once; an object
// that has left the scene by its turn is passed over.
template <class F> void Engine::WalkObjectsOf(Scene& scene, F&& visit) {
    std::vector<GameObject*> round = ObjectsOf(scene);
    std::unordered_set<GameObject*> seen(round.begin(), round.end());
    while (!round.empty()) {
        for (GameObject* o : round) {
            if (&o->GetScene() == &scene) {
                visit(*o);
            }
        }
        round.clear();
        for (const auto& o : scene._objects) {
            if (seen.insert(o.get()).second) {
                round.push_back(o.get());
            }
        }
    }
}

void Engine::TearDown(Scene& scene) {
    scene._unloading = true;
    std::vector<Component*> disabled;
    WalkObjectsOf(scene, [&](GameObject& o) { RunDisabledSteps(o, &disabled); });
    WalkObjectsOf(scene, [&](GameObject& o) { RunDestroySteps(o); });
    // Objects of the scene destroyed before or during its teardown have had their steps with it.
    std::vector<GameObject*> all = ObjectsOf(scene);
    ForgetFreed(all);
    _tweens->KillOfScene(scene);
    FreeComponents(all);
    // An object that left for the kept set meanwhile goes on there, enabled as it was.
    for (Component* c : disabled) {
        if (&c->GetGameObject().GetScene() != &scene) {
            Activate(*c);
        }
    }
}

// A scene that failed before any of its steps: its objects go without steps.
void Engine::Discard(Scene& scene) {
    FreeComponents(ObjectsOf(scene));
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

// Components registered during the walk wait for the next one, as a step's own additions do.
template <class F> void Engine::ForEachRunning(StepKind kind, const char* step, F&& f) {
    std::vector<Component*>& steppers = _steppers[kind];
    std::size_t count = steppers.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = steppers[i];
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
        ForEachRunning(FIXED_UPDATE, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
    }
}

void Engine::Step(float deltaTime) {
    if (_quit) {
        return;
    }
    {
        StepScope frame(*this);
        _time.BeginFrame(deltaTime);
        RunNextFrameCallbacks();
        RunPendingStarts();
        RunFixedSteps();
        ForEachRunning(UPDATE, "Update", [](Component& c) { c.Update(); });
        RunPhase(FramePhase::Navigation);
        _tweens->Step();
        _routines.ResumeWaits();
        ForEachRunning(LATE_UPDATE, "LateUpdate", [](Component& c) { c.LateUpdate(); });
        RunPhase(FramePhase::CameraBrain);
        RunPhase(FramePhase::Draw);
    }
    EndOfFrame();
}

void Engine::RunNextFrameCallbacks() {
    std::vector<std::function<void()>> due;
    due.swap(_nextFrame);
    for (std::function<void()>& callback : due) {
        try {
            callback();
        } catch (...) {
            _log.Exception(ExceptionMessage(std::current_exception()), "a callback run at the next frame");
        }
    }
}

void Engine::SetApplicationPaused(bool paused) {
    StepScope inside(*this);
    _applicationPaused = paused;
    if (paused && _prefs) {
        _prefs->Flush();
    }
    ApplicationPauseEvent.Raise(paused);
}

void Engine::Compact() {
    if (_hasFreedComponents) {
        for (auto& steppers : _steppers) {
            std::erase(steppers, nullptr);
        }
        _hasFreedComponents = false;
    }
}

void Engine::EndOfFrame() {
    DestroyPending();
    if (_quitAsked) {
        QuitNow();
        return;
    }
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
    if (InsideStep()) {
        _quitAsked = true;
    } else {
        QuitNow();
    }
}

void Engine::EndRun(std::string failure) {
    _log.Error(failure);
    _failure = std::move(failure);
    QuitNow();
}

void Engine::QuitNow() {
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
