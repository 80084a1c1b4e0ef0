/*
 * Swaps scenes in two phases, so that a file that fails to build leaves the old scene running. A
 * request waits in a single slot until ProcessPendingLoad takes it; LoadSceneNow and LoadSceneFile
 * bypass the slot when no step is running. Either way Prepare builds the new objects beside the
 * running scene, then Compose tears the old scenes down and brings the new one up. Progress
 * objects of displaced requests gather in a list and are marked done together after a load
 * succeeds.
 */
#include "engine/core/SceneManager.h"

#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <exception>
#include <stdexcept>

namespace engine {

SceneManager::SceneManager(Engine& engine)
    : _engine(engine), _persistent(std::make_unique<Scene>(engine, "DontDestroyOnLoad", -1)) {
}

SceneManager::~SceneManager() = default;

const std::string& SceneManager::PathOf(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) {
        throw std::out_of_range("no scene with build index " + std::to_string(buildIndex) +
                                " in the build list");
    }
    return _buildList[static_cast<std::size_t>(buildIndex)];
}

void SceneManager::LoadScene(int buildIndex) {
    // PathOf throws before Ask runs, so a bad index leaves an earlier request in place.
    Ask({PathOf(buildIndex), buildIndex, nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto operation = std::make_shared<AsyncOperation>();
    Ask({PathOf(buildIndex), buildIndex, operation});
    return operation;
}

Scene* SceneManager::LoadSceneNow(int buildIndex) {
    return LoadOrAsk(PathOf(buildIndex), buildIndex);
}

Scene* SceneManager::LoadSceneFile(const std::string& path, int buildIndex) {
    return LoadOrAsk(path, buildIndex);
}

void SceneManager::Ask(Request request) {
    Supersede();
    _pending = std::move(request);
}

void SceneManager::Supersede() {
    if (_pending && _pending->operation) {
        // The caller may still be polling this operation, so it is kept for CompleteReplaced and
        // not dropped with its request.
        _replaced.push_back(std::move(_pending->operation));
    }
    _pending.reset();
}

// Inside a step the asker would be freed under its own running step.
Scene* SceneManager::LoadOrAsk(const std::string& path, int buildIndex) {
    if (_engine.InsideStep()) {
        Ask({path, buildIndex, nullptr});
        return nullptr;
    }
    // A load made at once also cancels the waiting request, which would otherwise replace the new
    // scene at the end of the frame.
    Supersede();
    Scene& scene = Compose(Prepare(path, buildIndex));
    CompleteReplaced();
    return &scene;
}

namespace {

// Scene file errors name their file already; anything else is given its file here.
std::string Describe(const std::string& path, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const SceneFileError& e) {
        return e.what();
    } catch (...) {
        return Escaped(path + ": " + ExceptionMessage(error));
    }
}

} // namespace

void SceneManager::ProcessPendingLoad() {
    if (!_pending) {
        return;
    }
    Request request = std::move(*_pending);
    // The slot is emptied before loading, so a request made while the scene is composed stays for
    // the next call and is not wiped afterwards.
    _pending.reset();
    std::unique_ptr<Scene> prepared;
    try {
        prepared = Prepare(request.path, request.buildIndex);
    } catch (...) {
        _engine.GetLog().Error("scene not loaded, the running one goes on: " +
                               Describe(request.path, std::current_exception()));
        return;
    }
    try {
        Compose(std::move(prepared));
    } catch (...) {
        // The old scenes are already torn down at this point, so unlike a failure in Prepare there
        // is nothing to go back to.
        _engine.EndRun("scene failed while being composed, with the running one gone: " +
                       Describe(request.path, std::current_exception()));
        return;
    }
    if (request.operation) {
        _replaced.push_back(std::move(request.operation));
    }
    CompleteReplaced();
}

void SceneManager::CompleteReplaced() {
    for (auto& operation : _replaced) {
        operation->progress = 1;
        operation->isDone = true;
    }
    _replaced.clear();
}

std::unique_ptr<Scene> SceneManager::Prepare(const std::string& path, int buildIndex) {
    SceneLoader loader(_engine);
    nlohmann::json doc = loader.ReadScene(path);
    auto scene = std::make_unique<Scene>(_engine, SceneLoader::SceneName(doc, path), buildIndex);
    scene->_building = true;
    try {
        loader.Build(doc, path, *scene);
    } catch (...) {
        // The half-built objects are discarded while the scene still exists; the error then goes
        // on to the caller.
        _engine.Discard(*scene);
        throw;
    }
    return scene;
}

Scene& SceneManager::Compose(std::unique_ptr<Scene> prepared) {
    // Steps and inject methods that ask for a load or a quit meanwhile wait for the end of a frame.
    Engine::StepScope loading(_engine);
    UnloadAll();
    // The scene joins the loaded list before it is built, so ActiveScene already returns it to
    // code that runs during the build.
    _loaded.push_back(std::move(prepared));
    Scene& scene = *_loaded.back();
    try {
        _engine.Build(scene);
    } catch (...) {
        // A scene that failed half way would run with objects missing or unwired: it goes, whole.
        _engine.TearDown(scene);
        _loaded.pop_back();
        throw;
    }
    // Counted only after a successful build, so a failed load does not look like a new scene.
    ++_loadCount;
    return scene;
}

// The persistent scene is not in this list and so survives a load. Clearing waits until every
// scene is torn down, so ActiveScene still answers meanwhile.
void SceneManager::UnloadAll() {
    for (auto& scene : _loaded) {
        _engine.TearDown(*scene);
    }
    _loaded.clear();
}

void SceneManager::TearDownPersistent() {
    _engine.TearDown(*_persistent);
    // A fresh empty scene takes its place, since PersistentScene dereferences the pointer
    // unchecked; references to the old one are invalid from here.
    _persistent = std::make_unique<Scene>(_engine, "DontDestroyOnLoad", -1);
}

} // namespace engine
