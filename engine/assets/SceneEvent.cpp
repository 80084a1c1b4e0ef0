/*
 * Turns a JSON list of calls into functions that an event can run, in two stages. ReadField checks
 * the shape of each call at once, then defers the binding, because a target may be an object that
 * is built later in the file. Bind finds the target and picks SetActive or a registered method, so
 * a wrong name or id fails the load and not a later Invoke.
 */
#include "engine/assets/SceneEvent.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace engine {

namespace {

constexpr const char* SET_ACTIVE = "SetActive";

struct CallDesc {
    std::int32_t target;
    std::string method;
    std::optional<nlohmann::json> argument;
};

CallDesc ReadCallDesc(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("target") || !j.contains("method") || !j["method"].is_string()) {
        ctx.Fail("a call needs a \"target\" reference and a \"method\" name");
    }
    for (const auto& [key, value] : j.items()) {
        if (key != "target" && key != "method" && key != "argument") {
            ctx.Fail("unknown key '" + key + "' in a call");
        }
    }
    CallDesc desc{ReadReferenceId(j["target"], ctx), j["method"].get<std::string>(), std::nullopt};
    // A call without the key keeps an empty optional, which reaches the method binder as a null
    // pointer.
    if (j.contains("argument")) {
        desc.argument = j["argument"];
    }
    return desc;
}

const MethodBinder* FindMethod(const Component& component, const std::string& method) {
    const TypeRegistry& types = component.GetEngine().Types();
    // The type name is tried first; a component whose name is not registered can still be found by
    // its C++ class.
    const TypeInfo* info = types.Find(component.TypeName());
    if (!info) {
        info = types.Find(typeid(component));
    }
    return info ? info->FindMethod(method) : nullptr;
}

SceneCall BindSetActive(GameObject& object, const std::optional<nlohmann::json>& argument, LoadContext& ctx) {
    if (!argument) {
        ctx.Fail("SetActive needs a true or false \"argument\"");
    }
    bool state = ReadArgument<bool>(*argument, ctx);
    // The bool is already read here, but the object is held by reference and must be alive when
    // the call runs.
    return [&object, state] { object.SetActive(state); };
}

SceneCall Bind(const CallDesc& desc, LoadContext& ctx) {
    const nlohmann::json* argument = desc.argument ? &*desc.argument : nullptr;
    Component* component = ctx.FindComponent(desc.target);
    // A component id also leads to its object, so SetActive accepts either kind of target.
    GameObject* object = component ? &component->GetGameObject() : ctx.FindObject(desc.target);
    if (!object) {
        ctx.Fail("a call's target id " + std::to_string(desc.target) + " names no object or component");
    }
    // Tested before the registered methods, so a method registered under this name is not reached.
    if (desc.method == SET_ACTIVE) {
        return BindSetActive(*object, desc.argument, ctx);
    }
    if (component) {
        if (const MethodBinder* bind = FindMethod(*component, desc.method)) {
            return (*bind)(*component, argument, ctx);
        }
        // A component target is exact: the other components of its object are not tried.
        ctx.Fail("no method '" + desc.method + "' of '" + component->TypeName() +
                 "' may be called from a scene");
    }
    for (const auto& candidate : object->Components()) {
        if (const MethodBinder* bind = FindMethod(*candidate, desc.method)) {
            return (*bind)(*candidate, argument, ctx);
        }
    }
    ctx.Fail("no component of object '" + object->Name() + "' has a method '" + desc.method +
             "' that a scene may call");
}

} // namespace

void SceneEvent::Invoke() const {
    for (const SceneCall& call : _calls) {
        CallHandler(call);
    }
}

void ReadField(const nlohmann::json& j, SceneEvent& value, LoadContext& ctx) {
    if (!j.is_array()) {
        ctx.Fail("expected a list of calls");
    }
    // All calls are read before the event is touched, so a malformed list leaves its old calls in
    // place.
    std::vector<CallDesc> calls;
    for (const auto& call : j) {
        calls.push_back(ReadCallDesc(call, ctx));
    }
    value.Clear();
    // The event is captured by reference and must stay at the same address until the deferred
    // calls are resolved.
    ctx.Defer([&value, calls](LoadContext& c) {
        // Filled aside, so that a call that fails to bind leaves the event empty and not half
        // bound.
        SceneEvent bound;
        for (const CallDesc& desc : calls) {
            bound.Add(Bind(desc, c));
        }
        value = std::move(bound);
    });
}

} // namespace engine
