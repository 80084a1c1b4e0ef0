#pragma once

#include "engine/assets/LoadContext.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>

namespace engine {

class Engine;
class GameObject;
class Scene;
class Transform;

// Builds objects from scene and prefab files (JSON). Only objects, components and field values are
// made here; the life-cycle steps are the engine's.
class SceneLoader {
  public:
    explicit SceneLoader(Engine& engine) : _engine(engine) {}

    // Reads a scene file and returns its document; the name defaults to the file's stem.
    nlohmann::json ReadScene(const std::string& path);
    static std::string SceneName(const nlohmann::json& doc, const std::string& path);
    // Creates the objects of a scene document in `scene`.
    void Build(const nlohmann::json& doc, const std::string& path, Scene& scene);
    // Creates a run-time instance of a prefab; its objects take ids from the run-time counter.
    GameObject& Instantiate(const std::string& prefabPath, Scene& scene, Transform* parent);
    // The same with the instance's root inactive from the start: none of its components has had a
    // creation step when this returns, and its references are resolved (pool members).
    GameObject& InstantiateInactive(const std::string& prefabPath, Scene& scene, Transform* parent);

  private:
    // Where the instance ids of new objects come from: the file itself, consecutive numbers from a
    // prefab instance's own id, or the run-time counter.
    struct IdSource {
        enum class Mode { File, Consecutive, Runtime } mode;
        std::int32_t next = 0;
    };
    std::int32_t TakeId(IdSource& ids, std::int32_t fileId);

    const nlohmann::json& Prefab(const std::string& path, LoadContext& ctx);
    nlohmann::json ReadJson(const std::string& path);
    GameObject& InstantiateRuntime(const std::string& prefabPath, Scene& scene, Transform* parent,
                                   bool inactive);
    GameObject& BuildObject(const nlohmann::json& desc, Scene& scene, Transform* parent, LoadContext& ctx,
                            IdSource& ids);
    GameObject& BuildPrefabInstance(const nlohmann::json& desc, Scene& scene, Transform* parent,
                                    LoadContext& ctx, IdSource& ids);
    GameObject& BuildPrefabTree(const std::string& path, Scene& scene, Transform* parent, LoadContext& ctx,
                                IdSource& ids);
    void BuildComponent(const nlohmann::json& desc, GameObject& object, LoadContext& ctx);
    void SetFields(Component& component, const std::string& type, const nlohmann::json& fields,
                   LoadContext& ctx);
    void ApplyPose(const nlohmann::json& desc, GameObject& object, LoadContext& ctx);
    static void AddInstanceParts(GameObject& root, LoadContext& ctx);

    Engine& _engine;
    std::map<std::string, nlohmann::json> _prefabs;
};

} // namespace engine
