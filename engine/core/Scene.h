/*
 * Declares the container that owns a scene's objects and the state flags its friends drive.
 * Outsiders create and look up objects, while moving them between scenes is kept to the friend
 * classes.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class Transform;

// The objects of one loaded scene, in scene-file order (pre-order over the hierarchy), followed by
// the objects made at run time.
class Scene {
  public:
    Scene(Engine& engine, std::string name, int buildIndex);
    // Defined in the source file, because destroying the list needs the complete GameObject type.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& GetEngine() const { return _engine; }
    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    bool IsBuilding() const { return _building; }
    bool IsUnloading() const { return _unloading; }

    GameObject& CreateObject(std::string name, std::int32_t instanceId, Transform* parent = nullptr);
    std::vector<GameObject*> RootObjects() const;
    // Objects keep their address when the list grows, but creating one during a loop over this
    // vector can invalidate the iterators.
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
    GameObject* FindById(std::int32_t instanceId) const;
    GameObject* FindByName(const std::string& name) const;

  private:
    friend class Engine;
    friend class SceneLoader;
    friend class SceneManager;

    // Hands over ownership, or returns null when the object is not in this scene.
    std::unique_ptr<GameObject> Release(GameObject& object);
    void Adopt(std::unique_ptr<GameObject> object);

    Engine& _engine;
    std::string _name;
    int _buildIndex;
    // Raised by SceneManager::Prepare before the loader fills the scene.
    bool _building = false;
    bool _unloading = false;
    std::vector<std::unique_ptr<GameObject>> _objects;
};

} // namespace engine
