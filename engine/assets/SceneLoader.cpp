#include "engine/assets/SceneLoader.h"

#include "engine/assets/FieldCodec.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <set>
#include <utility>

namespace engine {

namespace {

const std::set<std::string> OBJECT_KEYS = {"name",     "id",    "active",     "tag",     "position",
                                           "rotation", "scale", "components", "children"};
const std::set<std::string> INSTANCE_KEYS = {"prefab",   "name",     "id",    "active",   "tag",
                                             "position", "rotation", "scale", "overrides"};
const std::set<std::string> COMPONENT_KEYS = {"type", "id", "enabled", "fields"};

void CheckKeys(const nlohmann::json& spec, const std::set<std::string>& allowed, LoadContext& ctx) {
    if (!spec.is_object()) {
        ctx.Fail("expected an object description");
    }
    for (const auto& [key, value] : spec.items()) {
        if (!allowed.contains(key)) {
            ctx.Fail("unknown key '" + key + "'");
        }
    }
}

// The name and id an object description gives, for messages, before the description is checked.
std::string StatedName(const nlohmann::json& spec, const std::string& fallback) {
    return spec.is_object() && spec.contains("name") && spec["name"].is_string()
               ? spec["name"].get<std::string>()
               : fallback;
}

std::int32_t StatedId(const nlohmann::json& spec) {
    return spec.is_object() && spec.contains("id") && spec["id"].is_number_integer()
               ? spec["id"].get<std::int32_t>()
               : 0;
}

void CheckName(const nlohmann::json& spec, LoadContext& ctx) {
    if (spec.contains("name") && !spec["name"].is_string()) {
        ctx.Fail("\"name\" must be a text");
    }
}

std::int32_t FileId(const nlohmann::json& spec, LoadContext& ctx) {
    if (!spec.contains("id") || !spec["id"].is_number_integer()) {
        ctx.Fail("every object needs a whole-number \"id\"");
    }
    return spec["id"].get<std::int32_t>();
}

} // namespace

std::int32_t SceneLoader::TakeId(IdSource& ids, std::int32_t fileId) {
    switch (ids.mode) {
    case IdSource::Mode::File:
        return fileId;
    case IdSource::Mode::Consecutive:
        return ids.next++;
    case IdSource::Mode::Runtime:
        break;
    }
    return _engine.NextRuntimeId();
}

nlohmann::json SceneLoader::ReadJson(const std::string& path) {
    auto bytes = ReadWholeFile(_engine.Options().assetFolder / path);
    if (!bytes) {
        throw SceneFileError(path + ": cannot read the file");
    }
    try {
        return nlohmann::json::parse(bytes->begin(), bytes->end());
    } catch (const nlohmann::json::parse_error& e) {
        throw SceneFileError(path + ": not valid JSON: " + e.what());
    }
}

nlohmann::json SceneLoader::ReadScene(const std::string& path) {
    nlohmann::json doc = ReadJson(path);
    LoadContext ctx(path);
    CheckKeys(doc, {"name", "objects"}, ctx);
    if (!doc.contains("objects") || !doc["objects"].is_array()) {
        ctx.Fail("a scene needs an \"objects\" list");
    }
    return doc;
}

std::string SceneLoader::SceneName(const nlohmann::json& doc, const std::string& path) {
    if (doc.contains("name") && doc["name"].is_string()) {
        return doc["name"].get<std::string>();
    }
    return std::filesystem::path(path).stem().string();
}

void SceneLoader::Build(const nlohmann::json& doc, const std::string& path, Scene& scene) {
    LoadContext ctx(path);
    IdSource fromFile{IdSource::Mode::File};
    for (const auto& spec : doc["objects"]) {
        BuildObject(spec, scene, nullptr, ctx, fromFile);
    }
    ctx.SetObject("", 0);
    ctx.ResolveDeferred();
}

GameObject& SceneLoader::Instantiate(const std::string& prefabPath, Scene& scene, Transform* parent) {
    return InstantiateRuntime(prefabPath, scene, parent, false);
}

GameObject& SceneLoader::InstantiateInactive(const std::string& prefabPath, Scene& scene, Transform* parent) {
    return InstantiateRuntime(prefabPath, scene, parent, true);
}

GameObject& SceneLoader::InstantiateRuntime(const std::string& prefabPath, Scene& scene, Transform* parent,
                                            bool inactive) {
    LoadContext ctx(prefabPath);
    IdSource runtime{IdSource::Mode::Runtime};
    // As in a scene build, creation steps wait until every object, field and reference is set.
    Scene& target = parent ? parent->GetGameObject().GetScene() : scene;
    bool wasBuilding = std::exchange(target._building, true);
    GameObject* root = nullptr;
    try {
        root = &BuildPrefabTree(prefabPath, target, parent, ctx, runtime);
        ctx.ResolveDeferred();
        if (inactive) {
            root->SetActive(false);
        }
    } catch (...) {
        target._building = wasBuilding;
        throw;
    }
    target._building = wasBuilding;
    if (!wasBuilding) {
        _engine.Awaken(*root);
    }
    return *root;
}

const nlohmann::json& SceneLoader::Prefab(const std::string& path, LoadContext& ctx) {
    auto it = _prefabs.find(path);
    if (it == _prefabs.end()) {
        nlohmann::json doc;
        try {
            doc = ReadJson(path);
        } catch (const SceneFileError& e) {
            ctx.Fail(std::string("prefab: ") + e.what());
        }
        if (!doc.is_object() || !doc.contains("object")) {
            ctx.Fail("prefab " + path + " needs an \"object\"");
        }
        it = _prefabs.emplace(path, std::move(doc)).first;
    }
    return it->second["object"];
}

GameObject& SceneLoader::BuildObject(const nlohmann::json& spec, Scene& scene, Transform* parent,
                                     LoadContext& ctx, IdSource& ids) {
    if (spec.is_object() && spec.contains("prefab")) {
        return BuildPrefabInstance(spec, scene, parent, ctx, ids);
    }
    std::string name = StatedName(spec, "GameObject");
    ctx.SetObject(name, StatedId(spec));
    CheckKeys(spec, OBJECT_KEYS, ctx);
    CheckName(spec, ctx);
    std::int32_t fileId = FileId(spec, ctx);
    GameObject& object = scene.CreateObject(name, TakeId(ids, fileId), parent);
    ctx.AddObject(fileId, object);
    ApplyPose(spec, object, ctx);
    if (spec.contains("components")) {
        for (const auto& c : spec["components"]) {
            BuildComponent(c, object, ctx);
        }
    }
    if (spec.contains("children")) {
        for (const auto& child : spec["children"]) {
            BuildObject(child, scene, &object.GetTransform(), ctx, ids);
        }
    }
    // Inactive objects become inactive only once their children exist, so that every child's
    // activity is decided by its whole ancestry.
    if (spec.contains("active") && !spec["active"].get<bool>()) {
        object.SetActive(false);
    }
    return object;
}

GameObject& SceneLoader::BuildPrefabTree(const std::string& path, Scene& scene, Transform* parent,
                                         LoadContext& ctx, IdSource& ids) {
    const nlohmann::json& prefab = Prefab(path, ctx);
    ctx.PushScope();
    GameObject& root = BuildObject(prefab, scene, parent, ctx, ids);
    ctx.PopScope();
    return root;
}

GameObject& SceneLoader::BuildPrefabInstance(const nlohmann::json& spec, Scene& scene, Transform* parent,
                                             LoadContext& ctx, IdSource& ids) {
    ctx.SetObject(StatedName(spec, spec["prefab"].is_string() ? spec["prefab"].get<std::string>() : ""),
                  StatedId(spec));
    CheckKeys(spec, INSTANCE_KEYS, ctx);
    CheckName(spec, ctx);
    if (!spec["prefab"].is_string()) {
        ctx.Fail("\"prefab\" must be a path");
    }
    std::int32_t fileId = FileId(spec, ctx);
    // Objects of an instance in a scene file take consecutive ids from the instance's own, in pre-order.
    IdSource consecutive{IdSource::Mode::Consecutive, fileId};
    IdSource& instanceIds = ids.mode == IdSource::Mode::File ? consecutive : ids;
    GameObject& root = BuildPrefabTree(spec["prefab"].get<std::string>(), scene, parent, ctx, instanceIds);
    ctx.SetObject(root.Name(), root.InstanceId());
    ctx.AddObject(fileId, root);
    if (spec.contains("name")) {
        root.SetName(spec["name"].get<std::string>());
    }
    ApplyPose(spec, root, ctx);
    if (spec.contains("overrides")) {
        for (const auto& [type, fields] : spec["overrides"].items()) {
            Component* target = nullptr;
            for (const auto& c : root.Components()) {
                if (c->TypeName() == type) {
                    target = c.get();
                    break;
                }
            }
            if (!target) {
                ctx.Fail("the prefab has no component '" + type + "' to override");
            }
            SetFields(*target, type, fields, ctx);
        }
    }
    if (spec.contains("active")) {
        root.SetActive(spec["active"].get<bool>());
    }
    return root;
}

void SceneLoader::ApplyPose(const nlohmann::json& spec, GameObject& object, LoadContext& ctx) {
    Transform& t = object.GetTransform();
    if (spec.contains("position")) {
        Vector3 p;
        ReadField(spec["position"], p, ctx);
        t.SetLocalPosition(p);
    }
    if (spec.contains("rotation")) {
        Quaternion q;
        ReadField(spec["rotation"], q, ctx);
        t.SetLocalRotation(q);
    }
    if (spec.contains("scale")) {
        Vector3 s;
        ReadField(spec["scale"], s, ctx);
        t.SetLocalScale(s);
    }
    if (spec.contains("tag")) {
        std::string tag;
        ReadField(spec["tag"], tag, ctx);
        object.SetTag(tag);
    }
    if (spec.contains("active") && !spec["active"].is_boolean()) {
        ctx.Fail("\"active\" must be true or false");
    }
}

void SceneLoader::BuildComponent(const nlohmann::json& spec, GameObject& object, LoadContext& ctx) {
    ctx.SetComponent(spec.is_object() ? spec.value("type", std::string("?")) : "?");
    CheckKeys(spec, COMPONENT_KEYS, ctx);
    if (!spec.contains("type") || !spec["type"].is_string()) {
        ctx.Fail("a component needs a \"type\"");
    }
    std::string type = spec["type"].get<std::string>();
    const TypeInfo* info = _engine.Types().Find(type);
    if (!info || !info->create) {
        ctx.Fail("unknown component type");
    }
    std::unique_ptr<Component> component = info->create();
    component->SetTypeName(type);
    if (spec.contains("enabled")) {
        if (!spec["enabled"].is_boolean()) {
            ctx.Fail("\"enabled\" must be true or false");
        }
        component->SetEnabled(spec["enabled"].get<bool>());
    }
    Component& added = *object.AddComponent(std::move(component));
    if (spec.contains("id")) {
        if (!spec["id"].is_number_integer()) {
            ctx.Fail("a component id must be a whole number");
        }
        added.SetFileId(spec["id"].get<std::int32_t>());
        ctx.AddComponent(added.FileId(), added);
    }
    if (spec.contains("fields")) {
        SetFields(added, type, spec["fields"], ctx);
    }
}

void SceneLoader::SetFields(Component& component, const std::string& type, const nlohmann::json& fields,
                            LoadContext& ctx) {
    ctx.SetComponent(type);
    if (!fields.is_object()) {
        ctx.Fail("\"fields\" must be an object");
    }
    const TypeInfo* info = _engine.Types().Find(type);
    for (const auto& [name, value] : fields.items()) {
        ctx.SetField(name);
        const FieldSetter* setter = info ? info->FindField(name) : nullptr;
        if (!setter) {
            ctx.Fail("no such field");
        }
        (*setter)(component, value, ctx);
    }
    ctx.SetField("");
}

} // namespace engine
