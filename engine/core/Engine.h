#pragma once

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/serial/SaveWriter.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;
class TweenManager;
class TypeRegistry;

struct EngineOptions {
    std::filesystem::path dataFolder;
    std::uint32_t seed = 1;
    // Folder that scene and prefab paths are relative to.
    std::filesystem::path assetFolder;
    // Scene files by build index, relative to assetFolder: 0 is the boot scene.
    std::vector<std::string> buildList;
};

// A service of an engine outside the core (physics, navigation, composition, cameras...), made on
// first use with the engine as its argument and kept until the engine ends.
class EngineModule {
  public:
    virtual ~EngineModule() = default;
};

// Stages of the frame that modules outside the core plug into.
enum class FramePhase { TriggerPass, Navigation, CameraBrain, Draw, Count };

// One running game: owns the scenes, the clock, the random source, the preferences, the log, the
// routines, the tweens and the save writer. Everything is stepped frame by frame by its owner.
class Engine {
  public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process, for the few static services of the game (the save system).
    static Engine* Current();

    Log& GetLog() { return _log; }
    Time& GetTime() { return _time; }
    Random& GetRandom() { return _random; }
    Preferences& Prefs();
    SaveWriter& Saves() { return *_saves; }
    RoutineScheduler& Routines() { return _routines; }
    TweenManager& Tweens() { return *_tweens; }
    TypeRegistry& Types() { return *_types; }
    SceneManager& Scenes() { return _scenes; }
    const EngineOptions& Options() const { return _options; }
    const std::filesystem::path& DataFolder() const { return _options.dataFolder; }

    // Runs one frame of `deltaTime` unscaled seconds.
    void Step(float deltaTime);
    // Tears everything down, writes pending saves and the preferences. Idempotent. Asked for inside a
    // step, it waits for the end of the frame, so HasQuit reads true only from then on.
    void Quit();
    bool HasQuit() const { return _quit; }
    // Why the run ended when it could not go on (a scene that failed while being composed, with the
    // running one already gone), naming the file; empty while it runs or after a plain quit.
    const std::optional<std::string>& Failure() const { return _failure; }
    // True while a step, a routine step, a callback, a scene load or a frame runs: loads and quits
    // asked for then wait for the end of the frame, so that nothing is freed under a running step.
    bool InsideStep() const { return _stepDepth > 0; }

    void SetPhaseHook(FramePhase phase, std::function<void()> hook);
    // Composers run, in the order added, when a scene's objects and fields exist and before any of
    // their creation steps. What they throw stops the load: it is a fault of the scene.
    void AddSceneComposer(std::function<void(Scene&)> composer) { _composers.push_back(std::move(composer)); }

    template <class T> T& Module() {
        static_assert(std::is_base_of_v<EngineModule, T>);
        auto it = _modules.find(std::type_index(typeid(T)));
        if (it == _modules.end()) {
            it = _modules.emplace(std::type_index(typeid(T)), std::make_unique<T>(*this)).first;
        }
        return static_cast<T&>(*it->second);
    }
    template <class T> T* FindModule() const {
        auto it = _modules.find(std::type_index(typeid(T)));
        return it == _modules.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // The application went to the background or came back (on the desktop: the window minimised or
    // unfocused, and back). Every notification is raised, repeats included; going to the background
    // writes the preferences, as the player may never come back.
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return _applicationPaused; }
    Event<bool> ApplicationPauseEvent;

    // Runs `callback` at the start of the next frame, before its first-frame steps: how the outside
    // services' stand-ins answer on the main thread. Main thread only.
    void RunNextFrame(std::function<void()> callback) { _nextFrame.push_back(std::move(callback)); }

    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // Objects made at run time; their ids count down from -1.
    GameObject& CreateObject(std::string name, Scene* scene = nullptr, Transform* parent = nullptr);
    std::int32_t NextRuntimeId() { return _nextRuntimeId--; }
    void Destroy(GameObject& object);
    // Runs the creation steps of a subtree built while its scene was building (a prefab instance
    // made at run time), in pre-order as a scene build does.
    void Awaken(GameObject& root);
    void DontDestroyOnLoad(GameObject& object);

    // Runs a component step with exceptions caught and logged, as every step of the engine is.
    template <class F> void Guarded(Component& component, const char* step, F&& f) {
        StepScope inside(*this);
        try {
            f();
        } catch (const std::exception& e) {
            LogException(component, step, e.what());
        } catch (...) {
            LogException(component, step, "unknown exception");
        }
    }

  private:
    friend class Component;
    friend class GameObject;
    friend class SceneManager;

    // Counts a step (or a frame, or a load) as running for as long as it lives.
    class StepScope {
      public:
        explicit StepScope(Engine& engine) : _engine(engine) { ++_engine._stepDepth; }
        ~StepScope() { --_engine._stepDepth; }
        StepScope(const StepScope&) = delete;
        StepScope& operator=(const StepScope&) = delete;

      private:
        Engine& _engine;
    };

    // An object destroyed during play, with the objects of its subtree marked at the call.
    struct DestroyRequest {
        GameObject* root;
        std::vector<GameObject*> marked;
        std::uint64_t serial;
    };

    void RegisterComponent(Component& component);
    void ApplyActivityChange(const std::vector<GameObject*>& changed);
    void ApplyEnabledChange(Component& component);
    void MoveSubtree(GameObject& root, Scene& target);
    RoutineHandle StartRoutineOn(Component& owner, Routine routine);

    void Activate(Component& component);
    void Deactivate(Component& component);
    void QueueStart(Component& component);
    void RunPendingStarts();
    void RunNextFrameCallbacks();
    void RunFixedSteps();
    // The components whose class has its own step of a kind, in registration order: the frame visits
    // only these.
    enum StepKind { FIXED_UPDATE, UPDATE, LATE_UPDATE, STEP_KINDS };
    template <class F> void ForEachRunning(StepKind kind, const char* step, F&& f);
    void RunPhase(FramePhase phase);
    void EndOfFrame();
    void QuitNow();
    void EndRun(std::string failure);
    bool GoesWithPendingDestroy(GameObject& object) const;
    void Unmark(const std::vector<GameObject*>& subtree);
    void DestroyPending(std::uint64_t fromSerial = 0);
    void TearDownDestroyed(const DestroyRequest& request);
    void RunDisabledSteps(GameObject& object, std::vector<Component*>* disabled = nullptr);
    void RunDestroySteps(GameObject& object);
    void Revive(const std::vector<GameObject*>& objects);
    void FreeObjects(const std::vector<GameObject*>& objects);
    void ForgetFreed(const std::vector<GameObject*>& freed);
    template <class F> void WalkObjectsOf(Scene& scene, F&& visit);
    void TearDown(Scene& scene);
    void Discard(Scene& scene);
    void FreeComponents(const std::vector<GameObject*>& objects);
    void Compact();
    void LogException(Component& component, const char* step, const std::string& message);
    void Build(Scene& scene);

    EngineOptions _options;
    Log _log;
    Time _time;
    Random _random;
    std::unique_ptr<Preferences> _prefs;
    std::unique_ptr<SaveWriter> _saves;
    RoutineScheduler _routines;
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<TypeRegistry> _types;
    SceneManager _scenes;
    std::vector<Component*> _steppers[STEP_KINDS];
    std::vector<Component*> _startQueue;
    std::vector<std::function<void()>> _nextFrame;
    std::vector<DestroyRequest> _destroyQueue;
    std::uint64_t _nextDestroySerial = 0;
    std::function<void()> _phaseHooks[static_cast<int>(FramePhase::Count)];
    std::vector<std::function<void(Scene&)>> _composers;
    std::unordered_map<std::type_index, std::unique_ptr<EngineModule>> _modules;
    std::int32_t _nextRuntimeId = -1;
    int _targetFrameRate = -1;
    bool _applicationPaused = false;
    bool _quit = false;
    bool _quitAsked = false;
    std::optional<std::string> _failure;
    int _stepDepth = 0;
    bool _hasFreedComponents = false;
};

} // namespace engine
