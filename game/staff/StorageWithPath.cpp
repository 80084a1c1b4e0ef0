/*
 * Holds the route of one storage to be filled and hands out its way points in turn. JSON fills the
 * fields, FillMissingPoints derives absent points from the storages' usage positions, and
 * PathFault tells whether the result could be served. PathFault changes nothing and looks up the
 * same fallbacks itself, so it gives the same answer before and after filling; a change to one of
 * the two must be matched in the other.
 */
#include "game/staff/StorageWithPath.h"

#include "engine/assets/FieldCodec.h"
#include "game/goods/storages/Storage.h"

engine::Transform* StorageWithPath::GetCurrentPoint() {
    if (_wayPoints.empty()) {
        return nullptr;
    }
    int count = static_cast<int>(_wayPoints.size());
    // The stored index is that of the next point and wraps when read. With 3 points the calls give
    // 0, 1, 2, and the stored 3 then becomes 0. Wrapping here also keeps the index in range after
    // SetWayPoints brings a shorter list.
    int index = _currentPointIndex >= count ? 0 : _currentPointIndex;
    _currentPointIndex = index + 1;
    return _wayPoints[static_cast<std::size_t>(index)];
}

namespace {

engine::Transform* FirstUsagePosition(const BaseStorage* storage) {
    if (!storage || storage->UsagePositions().empty()) {
        return nullptr;
    }
    return storage->UsagePositions().front();
}

} // namespace

void StorageWithPath::FillMissingPoints() {
    if (!_loadPoint) {
        _loadPoint = FirstUsagePosition(_storage);
    }
    if (_wayPoints.empty()) {
        if (engine::Transform* point = FirstUsagePosition(_resourceStorage)) {
            _wayPoints = {point};
        }
    }
}

std::optional<std::string> StorageWithPath::PathFault() const {
    if (!_storage) {
        return "has no storage to fill";
    }
    if (!_loadPoint && !FirstUsagePosition(_storage)) {
        return "has no load point and its storage no usage position to hand the goods in at";
    }
    // A loop needs no source, so the checks below concern only entries with one way point or none.
    if (_wayPoints.size() > 1) {
        return std::nullopt;
    }
    if (!_resourceStorage) {
        return "has at most one way point and no resource storage to take the goods from";
    }
    if (!_resourceStorage->Fabric()) {
        return "takes from a resource storage that belongs to no machine";
    }
    if (_wayPoints.empty() && !FirstUsagePosition(_resourceStorage)) {
        return "has no way point and its resource storage no usage position to stand at";
    }
    return std::nullopt;
}

bool StorageWithPath::ReadPathField(const std::string& key, const nlohmann::json& field,
                                    engine::LoadContext& ctx) {
    if (key == "_storage") {
        engine::ReadField(field, _storage, ctx);
    } else if (key == "_resourceStorage") {
        engine::ReadField(field, _resourceStorage, ctx);
    } else if (key == "_wayPoints") {
        engine::ReadField(field, _wayPoints, ctx);
    } else if (key == "_loadPoint") {
        engine::ReadField(field, _loadPoint, ctx);
    } else {
        // An unknown key is left to the caller, so a derived entry can add keys of its own before
        // failing.
        return false;
    }
    return true;
}

void ReadField(const nlohmann::json& j, StorageWithPath& value, engine::LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected an object with the storage, its source and its points");
    }
    for (const auto& [key, field] : j.items()) {
        if (!value.ReadPathField(key, field, ctx)) {
            ctx.Fail("unknown field '" + key + "' of a worker's storage");
        }
    }
}
