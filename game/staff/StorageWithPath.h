#pragma once

#include "engine/assets/LoadContext.h"
#include "engine/core/Transform.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

class BaseStorage;
class Storage;

// A storage a worker keeps filled: where the goods come from (a machine's output, or none when they
// lie in the field), the points walked to fetch them and where they are handed in. One way point
// means standing by the machine; several are walked in a loop.
class StorageWithPath {
  public:
    BaseStorage* GetStorage() const { return _storage; }
    void SetStorage(BaseStorage* storage) { _storage = storage; }
    Storage* ResourceStorage() const { return _resourceStorage; }
    void SetResourceStorage(Storage* storage) { _resourceStorage = storage; }
    const std::vector<engine::Transform*>& WayPoints() const { return _wayPoints; }
    void SetWayPoints(std::vector<engine::Transform*> points) { _wayPoints = std::move(points); }
    engine::Transform* LoadPoint() const { return _loadPoint; }
    void SetLoadPoint(engine::Transform* point) { _loadPoint = point; }
    int CurrentPointIndex() const { return _currentPointIndex; }
    void ResetPointIndex() { _currentPointIndex = 0; }
    // The way points in order, endlessly: none when the entry has none.
    engine::Transform* GetCurrentPoint();
    // A missing load point becomes the storage's first usage position, and a source without way
    // points gives its first usage position as the one point to stand at.
    void FillMissingPoints();
    // Why a worker could not serve this entry once its missing points are filled, or nothing.
    std::optional<std::string> PathFault() const;

    friend void ReadField(const nlohmann::json& j, StorageWithPath& value, engine::LoadContext& ctx);

  protected:
    // Reads one of the fields above; false for a key that is not one of them.
    bool ReadPathField(const std::string& key, const nlohmann::json& field, engine::LoadContext& ctx);

  private:
    BaseStorage* _storage = nullptr;
    Storage* _resourceStorage = nullptr;
    std::vector<engine::Transform*> _wayPoints;
    engine::Transform* _loadPoint = nullptr;
    int _currentPointIndex = 0;
};

void ReadField(const nlohmann::json& j, StorageWithPath& value, engine::LoadContext& ctx);
