#pragma once

#include "engine/core/Scene.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;

// Progress of a background load. Done reads true from the frame after the scene was built.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
};

// Scenes by build index: index 0 is the boot scene, the levels follow. Loads replace every loaded
// scene; objects kept across loads live in a scene of their own.
class SceneManager {
  public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    int SceneCountInBuildSettings() const { return static_cast<int>(_buildList.size()); }
    const std::vector<std::string>& BuildList() const { return _buildList; }
    void SetBuildList(std::vector<std::string> scenes) { _buildList = std::move(scenes); }

    // Loads at the end of the current frame; a later request in the same frame replaces it, and a
    // background load so replaced completes with the load that replaced it. A file that fails its
    // checks leaves the running scene with the error in the log; one that fails once the running
    // scene is gone ends the run (Engine::Failure).
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Builds a scene at once, replacing the loaded ones, and returns it (start-up, tests, between
    // frames); a broken file throws, and fails before the running scene is torn down where it can.
    // Asked for inside a step, the load waits for the end of the frame as LoadScene does, and this
    // returns nullptr.
    Scene* LoadSceneNow(int buildIndex);
    // The same for a file outside the build list (tests, tools).
    Scene* LoadSceneFile(const std::string& path, int buildIndex = -1);

    Scene* ActiveScene() const { return _loaded.empty() ? nullptr : _loaded.back().get(); }
    Scene& PersistentScene() { return *_persistent; }
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return _loaded; }
    // Scenes built so far. A front end that sees it change knows a new scene is up, which comparing
    // scene addresses cannot tell: the new scene is often built where the one it replaced was.
    std::uint64_t LoadCount() const { return _loadCount; }

    // Engine-internal: carries out the load asked for in this frame.
    void ProcessPendingLoad();
    void UnloadAll();
    void TearDownPersistent();

  private:
    struct Request {
        std::string path;
        int buildIndex;
        std::shared_ptr<AsyncOperation> operation;
    };

    const std::string& PathOf(int buildIndex) const;
    void Ask(Request request);
    // Drops the request of this frame; its background operation completes with the next load.
    void Supersede();
    Scene* LoadOrAsk(const std::string& path, int buildIndex);
    // Reads the file and makes its objects and fields, with the running scenes untouched.
    std::unique_ptr<Scene> Prepare(const std::string& path, int buildIndex);
    // Tears the running scenes down, then composes and creates the prepared one.
    Scene& Compose(std::unique_ptr<Scene> scene);
    void CompleteReplaced();

    Engine& _engine;
    std::vector<std::string> _buildList;
    std::vector<std::unique_ptr<Scene>> _loaded;
    std::unique_ptr<Scene> _persistent;
    std::optional<Request> _pending;
    std::vector<std::shared_ptr<AsyncOperation>> _replaced;
    std::uint64_t _loadCount = 0;
};

} // namespace engine
