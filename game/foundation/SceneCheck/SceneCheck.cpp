/*
 * Runs the game's rules over a loaded scene and words their reports. Run builds one context, which
 * numbers the scene's components once, and passes it to the rules in the order they were added. A
 * warning is logged and checking goes on; a fault throws, which skips the remaining rules and
 * fails the load.
 */
#include "game/foundation/SceneCheck/SceneCheck.h"

#include "engine/assets/LoadContext.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/SceneCheck/SceneRules.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The build list names the file of a level; a scene opened by its file alone is known by its name.
std::string FileOf(engine::Engine& engine, const engine::Scene& scene) {
    const std::vector<std::string>& build = engine.Scenes().BuildList();
    // A negative index turns into a huge number in this cast, so the sign is tested on the
    // original value before the list is accessed.
    auto index = static_cast<std::size_t>(scene.BuildIndex());
    return scene.BuildIndex() >= 0 && index < build.size() ? build[index] : scene.Name();
}

} // namespace

SceneCheckContext::SceneCheckContext(engine::Engine& engine, engine::Scene& scene, std::string file)
    : _engine(engine), _scene(scene), _file(std::move(file)) {
    for (const auto& object : scene.Objects()) {
        for (const auto& component : object->Components()) {
            // Numbers start at 1, which leaves 0 for components not in this scene. The size is
            // read before the insertion, so the first component gets 1 and the second 2.
            _order.emplace(component.get(), _order.size() + 1);
        }
    }
}

// With 0 for an unknown component, a link from component 3 to a kept object compares 0 > 3 and
// OrderRule gives no warning.
std::size_t SceneCheckContext::OrderOf(const engine::Component& component) const {
    auto found = _order.find(&component);
    return found == _order.end() ? 0 : found->second;
}

std::string SceneCheckContext::Name(const engine::GameObject& object) {
    return "'" + object.Name() + "' (id " + std::to_string(object.InstanceId()) + ")";
}

std::string SceneCheckContext::Where(const engine::GameObject& object) const {
    return _file + ": object " + Name(object);
}

void SceneCheckContext::Warn(const engine::GameObject& object, const std::string& message) const {
    _engine.GetLog().Warning(Where(object) + ": " + message);
}

// Never returns, so a rule reports at most one fault; the exception leaves both Check and Run.
void SceneCheckContext::Fail(const engine::Component& component, const std::string& field,
                             const std::string& message) const {
    throw engine::SceneFileError(Where(component.GetGameObject()) + ": component '" + component.TypeName() +
                                 "': field '" + field + "': " + message);
}

void SceneCheck::Run(engine::Engine& engine, engine::Scene& scene) const {
    // The context holds references to the engine and scene and a snapshot of the order, so it
    // lives just for this run.
    SceneCheckContext context(engine, scene, FileOf(engine, scene));
    for (const auto& rule : _rules) {
        rule->Check(context);
    }
}

// Names no scene file, as the component may not come from one, and throws a plain runtime_error
// instead of the loader's SceneFileError.
void ThrowFieldFault(const engine::Component& component, const FieldFault& fault) {
    throw std::runtime_error("field '" + fault.field + "' of " + component.TypeName() + " on '" +
                             component.GetGameObject().Name() + "': " + fault.message);
}
