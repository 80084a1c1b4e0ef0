/*
 * Builds trees of objects from parsed JSON, depth first. Build and InstantiateRuntime each start a
 * LoadContext, create all objects, and only then resolve the deferred references. BuildObject
 * makes one object with its components and children, and hands a description with a "prefab" key
 * to BuildPrefabInstance, which comes back to BuildObject through BuildPrefabTree. One IdSource is
 * passed down by reference and decides the instance ids, while the ids written in a file serve as
 * lookup keys in the context's scopes.
 */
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

// Scenes and prefabs are a few hundred kilobytes at most; this leaves room for far larger levels.
constexpr std::uintmax_t MAX_SCENE_FILE_BYTES = 1 << 24;

const std::set<std::string> OBJECT_KEYS = {"name",     "id",    "active",     "tag",     "position",
                                           "rotation", "scale", "components", "children"};
// There is no "components" or "children" here: an instance changes its prefab only through the
// pose, the name, the tag, the activity and "overrides".
const std::set<std::string> INSTANCE_KEYS = {"prefab",   "name",     "id",    "active",   "tag",
                                             "position", "rotation", "scale", "overrides"};
const std::set<std::string> COMPONENT_KEYS = {"type", "id", "enabled", "fields"};

// Unknown keys are refused, so a misspelt key fails the load instead of being ignored.
void CheckKeys(const nlohmann::json& desc, const std::set<std::string>& allowed, LoadContext& ctx) {
    if (!desc.is_object()) {
        ctx.Fail("expected an object description");
    }
    for (const auto& [key, value] : desc.items()) {
        if (!allowed.contains(key)) {
            ctx.Fail("unknown key '" + key + "'");
        }
    }
}

// The name and id an object description gives, for messages, before the description is checked.
std::string StatedName(const nlohmann::json& desc, const std::string& fallback) {
    return desc.is_object() && desc.contains("name") && desc["name"].is_string()
               ? desc["name"].get<std::string>()
               : fallback;
}

// The 0 is only for messages; FileId makes the strict check afterwards.
std::int32_t StatedId(const nlohmann::json& desc) {
    return desc.is_object() && desc.contains("id") ? WholeNumberIn<std::int32_t>(desc["id"]).value_or(0) : 0;
}

std::string StatedType(const nlohmann::json& desc) {
    return desc.is_object() && desc.contains("type") && desc["type"].is_string()
               ? desc["type"].get<std::string>()
               : "?";
}

void CheckName(const nlohmann::json& desc, LoadContext& ctx) {
    if (desc.contains("name") && !desc["name"].is_string()) {
        ctx.Fail("\"name\" must be a text");
    }
}

std::int32_t FileId(const nlohmann::json& desc, LoadContext& ctx) {
    // A number written as 3.0 is parsed as floating point and is refused here.
    if (!desc.contains("id") || !desc["id"].is_number_integer()) {
        ctx.Fail("every object needs a whole-number \"id\"");
    }
    return ReadId(desc["id"], ctx);
}

// The list or object under `key`, refused when it is of another JSON type.
const nlohmann::json* Part(const nlohmann::json& desc, const char* key, bool list, LoadContext& ctx) {
    // A missing key means there is nothing to build, whereas an explicit null has the wrong type
    // and fails.
    if (!desc.contains(key)) {
        return nullptr;
    }
    const nlohmann::json& part = desc[key];
    if (list ? !part.is_array() : !part.is_object()) {
        ctx.Fail("\"" + std::string(key) + "\" must be " + (list ? "a list" : "an object"));
    }
    return &part;
}

} // namespace

std::int32_t SceneLoader::TakeId(IdSource& ids, std::int32_t fileId) {
    switch (ids.mode) {
    case IdSource::Mode::File:
        return fileId;
    case IdSource::Mode::Consecutive:
        // The first id handed out is the instance's own: an instance with id 40 whose prefab has a
        // root and two children gets 40, 41 and 42.
        return ids.next++;
    case IdSource::Mode::Runtime:
        break;
    }
    return _engine.NextRuntimeId();
}

nlohmann::json SceneLoader::ReadJson(const std::string& path) {
    WholeFile file = ReadWholeFile(_engine.Options().assetFolder / path, MAX_SCENE_FILE_BYTES);
    if (!file.bytes) {
        throw SceneFileError(path +
                             ": cannot read the file: " + (file.missing ? "no such file" : file.error));
    }
    // Parse errors become SceneFileError, the one type that Prefab catches to add the place that
    // asked for the file.
    try {
        return nlohmann::json::parse(file.bytes->begin(), file.bytes->end());
    } catch (const nlohmann::json::exception& e) {
        throw SceneFileError(path + ": not valid JSON: " + e.what());
    }
}

nlohmann::json SceneLoader::ReadScene(const std::string& path) {
    nlohmann::json doc = ReadJson(path);
    LoadContext ctx(path);
    // Only the top level is checked here; each object description is checked when it is built.
    CheckKeys(doc, {"name", "objects"}, ctx);
    if (!doc.contains("objects") || !doc["objects"].is_array()) {
        ctx.Fail("a scene needs an \"objects\" list");
    }
    return doc;
}

std::string SceneLoader::SceneName(const nlohmann::json& doc, const std::string& path) {
    // A name that is not a string also falls back to the stem, so "levels/intro.json" gives
    // "intro".
    if (doc.contains("name") && doc["name"].is_string()) {
        return doc["name"].get<std::string>();
    }
    return std::filesystem::path(path).stem().string();
}

void SceneLoader::Build(const nlohmann::json& doc, const std::string& path, Scene& scene) {
    LoadContext ctx(path);
    IdSource fromFile{IdSource::Mode::File};
    // The document must have passed ReadScene: on a const document, looking up a missing key with
    // [] is undefined behaviour.
    for (const auto& desc : doc["objects"]) {
        BuildObject(desc, scene, nullptr, ctx, fromFile);
    }
    ctx.SetObject("", 0);
    // This waits for the whole loop, since a reference may point to an object further down the
    // file.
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
    // The old value is kept because this can run while the scene is already building; the flag
    // must then stay set afterwards.
    bool wasBuilding = std::exchange(target._building, true);
    GameObject* root = nullptr;
    try {
        root = &BuildPrefabTree(prefabPath, target, parent, ctx, runtime);
        ctx.ResolveDeferred();
        // Done before Awaken, so that the engine already finds the root inactive.
        if (inactive) {
            root->SetActive(false);
        }
    } catch (...) {
        // Without this, a failed load would leave the scene marked as building.
        target._building = wasBuilding;
        throw;
    }
    target._building = wasBuilding;
    // Inside an outer build, awakening is left to that build.
    if (!wasBuilding) {
        _engine.Awaken(*root);
    }
    return *root;
}

const nlohmann::json& SceneLoader::Prefab(const std::string& path, LoadContext& ctx) {
    // Each prefab file is parsed once and then kept, so later changes on disk are not seen by this
    // loader. Building a prefab can add others to the map while a reference to this one is in use;
    // std::map keeps such references valid.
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
        // Stored only after the check, so a file that failed is read again on the next request.
        it = _prefabs.emplace(path, std::move(doc)).first;
    }
    return it->second["object"];
}

GameObject& SceneLoader::BuildObject(const nlohmann::json& desc, Scene& scene, Transform* parent,
                                     LoadContext& ctx, IdSource& ids) {
    if (desc.is_object() && desc.contains("prefab")) {
        return BuildPrefabInstance(desc, scene, parent, ctx, ids);
    }
    std::string name = StatedName(desc, "GameObject");
    // The place is set before any check, so that even a malformed description is named in the
    // message.
    ctx.SetObject(name, StatedId(desc));
    CheckKeys(desc, OBJECT_KEYS, ctx);
    CheckName(desc, ctx);
    std::int32_t fileId = FileId(desc, ctx);
    GameObject& object = scene.CreateObject(name, TakeId(ids, fileId), parent);
    // Registered under the id from the file, not the one from TakeId, because references in the
    // same file use the file's numbers.
    ctx.AddObject(fileId, object);
    // This also checks that "active" is a boolean, which the read of "active" at the end relies
    // on.
    ApplyPose(desc, object, ctx);
    if (const nlohmann::json* components = Part(desc, "components", true, ctx)) {
        for (const auto& c : *components) {
            BuildComponent(c, object, ctx);
        }
    }
    if (const nlohmann::json* children = Part(desc, "children", true, ctx)) {
        ctx.EnterChildren();
        for (const auto& child : *children) {
            BuildObject(child, scene, &object.GetTransform(), ctx, ids);
        }
        ctx.LeaveChildren();
    }
    // Inactive objects become inactive only once their children exist, so that every child's
    // activity is decided by its whole ancestry.
    if (desc.contains("active") && !desc["active"].get<bool>()) {
        object.SetActive(false);
    }
    return object;
}

GameObject& SceneLoader::BuildPrefabTree(const std::string& path, Scene& scene, Transform* parent,
                                         LoadContext& ctx, IdSource& ids) {
    // Must come before the build: a prefab whose root is an instance of itself would recurse
    // without ever entering a child level, so the depth limit would not stop it.
    ctx.EnterPrefab(path);
    const nlohmann::json& prefab = Prefab(path, ctx);
    // A scope of its own lets two instances of one prefab use the same file ids. References
    // deferred inside it keep the scope after PopScope.
    ctx.PushScope();
    GameObject& root = BuildObject(prefab, scene, parent, ctx, ids);
    ctx.PopScope();
    ctx.LeavePrefab();
    return root;
}

GameObject& SceneLoader::BuildPrefabInstance(const nlohmann::json& desc, Scene& scene, Transform* parent,
                                             LoadContext& ctx, IdSource& ids) {
    ctx.SetObject(StatedName(desc, desc["prefab"].is_string() ? desc["prefab"].get<std::string>() : ""),
                  StatedId(desc));
    CheckKeys(desc, INSTANCE_KEYS, ctx);
    CheckName(desc, ctx);
    if (!desc["prefab"].is_string()) {
        ctx.Fail("\"prefab\" must be a path");
    }
    std::int32_t fileId = FileId(desc, ctx);
    // Objects of an instance in a scene file take consecutive ids from the instance's own, in pre-order.
    IdSource consecutive{IdSource::Mode::Consecutive, fileId};
    // Only an instance placed directly in a scene file starts a new count. One nested in a prefab
    // goes on with the caller's: if the outer root has 40 and its first child is a nested instance
    // of two objects, these get 41 and 42, and the next child gets 43.
    IdSource& instanceIds = ids.mode == IdSource::Mode::File ? consecutive : ids;
    const std::string& prefab = desc["prefab"].get_ref<const std::string&>();
    ctx.EnterInstance(prefab);
    GameObject& root = BuildPrefabTree(prefab, scene, parent, ctx, instanceIds);
    // Building the prefab left the place at its last part; messages from here on concern the root.
    ctx.SetObject(root.Name(), root.InstanceId());
    // The prefab's scope is closed by now, so the root becomes known to the enclosing file under
    // the instance's id.
    ctx.AddObject(fileId, root);
    if (ids.mode == IdSource::Mode::File) {
        // Parts take up ids in the scene: if an instance with id 40 covers 40 to 42, another scene
        // object with id 41 fails as a duplicate.
        AddInstanceParts(root, ctx);
    }
    if (desc.contains("name")) {
        root.SetName(desc["name"].get<std::string>());
    }
    // Applied after the prefab's own values, so keys given here win and missing ones keep what the
    // prefab set.
    ApplyPose(desc, root, ctx);
    if (const nlohmann::json* overrides = Part(desc, "overrides", false, ctx)) {
        for (const auto& [type, fields] : overrides->items()) {
            Component* target = nullptr;
            // Overrides reach only the root's components, and of several with the same type name
            // only the first.
            for (const auto& c : root.Components()) {
                if (c->TypeName() == type) {
                    target = c.get();
                    break;
                }
            }
            if (!target) {
                ctx.Fail("the prefab has no component '" + type + "' to override");
            }
            // An overriding reference also wins, because deferred callbacks run in the order they
            // were queued and this one comes after the prefab's.
            SetFields(*target, type, fields, ctx);
        }
    }
    ctx.LeaveInstance();
    // Unlike in BuildObject, true matters too: it can activate a root that the prefab made
    // inactive.
    if (desc.contains("active")) {
        root.SetActive(desc["active"].get<bool>());
    }
    return root;
}

// The parts of an instance in a scene file are known to the scene by their consecutive ids, so that
// the scene can refer to a part of a prefab; a reference to such an object takes its first component
// of the expected type.
void SceneLoader::AddInstanceParts(GameObject& root, LoadContext& ctx) {
    // The root itself is left out because the caller has already added it; the recursion covers
    // all levels below.
    for (Transform* child : root.GetTransform().Children()) {
        ctx.AddObject(child->GetGameObject().InstanceId(), child->GetGameObject());
        AddInstanceParts(child->GetGameObject(), ctx);
    }
}

void SceneLoader::ApplyPose(const nlohmann::json& desc, GameObject& object, LoadContext& ctx) {
    Transform& t = object.GetTransform();
    // Values are relative to the parent, and a missing key leaves the current value alone.
    if (desc.contains("position")) {
        Vector3 p;
        ReadField(desc["position"], p, ctx);
        t.SetLocalPosition(p);
    }
    if (desc.contains("rotation")) {
        Quaternion q;
        ReadField(desc["rotation"], q, ctx);
        t.SetLocalRotation(q);
    }
    if (desc.contains("scale")) {
        Vector3 s;
        ReadField(desc["scale"], s, ctx);
        t.SetLocalScale(s);
    }
    if (desc.contains("tag")) {
        std::string tag;
        ReadField(desc["tag"], tag, ctx);
        object.SetTag(tag);
    }
    // Only checked here. The callers apply it later, once the children or overrides are in place.
    if (desc.contains("active") && !desc["active"].is_boolean()) {
        ctx.Fail("\"active\" must be true or false");
    }
}

void SceneLoader::BuildComponent(const nlohmann::json& desc, GameObject& object, LoadContext& ctx) {
    ctx.SetComponent(StatedType(desc));
    CheckKeys(desc, COMPONENT_KEYS, ctx);
    if (!desc.contains("type") || !desc["type"].is_string()) {
        ctx.Fail("a component needs a \"type\"");
    }
    std::string type = desc["type"].get<std::string>();
    const TypeInfo* info = _engine.Types().Find(type);
    if (!info || !info->create) {
        ctx.Fail("unknown component type");
    }
    std::unique_ptr<Component> component = info->create();
    // The type name is what "overrides" and the method lookup of scene events compare against
    // later.
    component->SetTypeName(type);
    if (desc.contains("enabled")) {
        if (!desc["enabled"].is_boolean()) {
            ctx.Fail("\"enabled\" must be true or false");
        }
        component->SetEnabled(desc["enabled"].get<bool>());
    }
    // Ownership moves to the object here, so the code below works through the returned component.
    Component& added = *object.AddComponent(std::move(component));
    // The id is optional, but without one a file cannot refer to this component by an id of its
    // own. It must differ from the object ids in the same scope as well.
    if (desc.contains("id")) {
        if (!desc["id"].is_number_integer()) {
            ctx.Fail("a component id must be a whole number");
        }
        added.SetFileId(ReadId(desc["id"], ctx));
        ctx.AddComponent(added.FileId(), added);
    }
    if (desc.contains("fields")) {
        SetFields(added, type, desc["fields"], ctx);
    }
}

void SceneLoader::SetFields(Component& component, const std::string& type, const nlohmann::json& fields,
                            LoadContext& ctx) {
    // Needed for overrides, which arrive here without going through BuildComponent.
    ctx.SetComponent(type);
    if (!fields.is_object()) {
        ctx.Fail("\"fields\" must be an object");
    }
    const TypeInfo* info = _engine.Types().Find(type);
    // The JSON library keeps keys sorted, so fields are set in alphabetical order and not in file
    // order: "speed" comes after "mass" however they are written.
    for (const auto& [name, value] : fields.items()) {
        ctx.SetField(name);
        const FieldSetter* setter = info ? info->FindField(name) : nullptr;
        if (!setter) {
            ctx.Fail("no such field");
        }
        (*setter)(component, value, ctx);
    }
    // Keeps a later message about this component from naming the last field.
    ctx.SetField("");
}

} // namespace engine
