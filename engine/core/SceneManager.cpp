#include "engine/core/SceneManager.h"

#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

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
    PathOf(buildIndex);
    _pending = Request{buildIndex, nullptr};
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    PathOf(buildIndex);
    auto operation = std::make_shared<AsyncOperation>();
    _pending = Request{buildIndex, operation};
    return operation;
}

Scene& SceneManager::LoadSceneNow(int buildIndex) {
    return Replace(PathOf(buildIndex), buildIndex);
}

Scene& SceneManager::LoadSceneFile(const std::string& path, int buildIndex) {
    return Replace(path, buildIndex);
}

void SceneManager::ProcessPendingLoad() {
    if (!_pending) {
        return;
    }
    Request request = std::move(*_pending);
    _pending.reset();
    Replace(PathOf(request.buildIndex), request.buildIndex);
    if (request.operation) {
        request.operation->progress = 1;
        request.operation->isDone = true;
    }
}

Scene& SceneManager::Replace(const std::string& path, int buildIndex) {
    SceneLoader loader(_engine);
    // The file is read before anything is torn down, so a broken scene leaves the running one alone.
    nlohmann::json doc = loader.ReadScene(path);
    UnloadAll();
    _loaded.push_back(std::make_unique<Scene>(_engine, SceneLoader::SceneName(doc, path), buildIndex));
    Scene& scene = *_loaded.back();
    scene._building = true;
    try {
        loader.Build(doc, path, scene);
        _engine.Build(scene);
    } catch (...) {
        // A scene that failed half way would run with objects missing or unwired: it goes, whole.
        _engine.TearDown(scene);
        _loaded.pop_back();
        throw;
    }
    ++_loadCount;
    return scene;
}

void SceneManager::UnloadAll() {
    for (auto& scene : _loaded) {
        _engine.TearDown(*scene);
    }
    _loaded.clear();
}

void SceneManager::TearDownPersistent() {
    _engine.TearDown(*_persistent);
    _persistent = std::make_unique<Scene>(_engine, "DontDestroyOnLoad", -1);
}

} // namespace engine
