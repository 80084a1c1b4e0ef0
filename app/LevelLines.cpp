/*
 * Describes a scene's progress as text: it finds the first `Level` component, reaches the
 * experience through the container of that component's game object, and then reads each level's
 * record. Without a level list the result is empty even if experience is kept somewhere, since the
 * list is the only way to the container.
 */
#include "app/LevelLines.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/inject/Composer.h"
#include "engine/inject/Container.h"
#include "game/goods/movement/Player.h"
#include "game/interface/LevelPlate.h"
#include "game/progression/experience/Experience.h"
#include "game/progression/levels/Level.h"

#include <sstream>

namespace {

const Level* LevelListOf(const engine::Scene& scene) {
    for (const auto& object : scene.Objects()) {
        if (const Level* level = object->GetComponent<Level>()) {
            return level;
        }
    }
    return nullptr;
}

} // namespace

std::string LevelLines(const engine::Scene* scene) {
    if (!scene) {
        return {};
    }
    const Level* list = LevelListOf(*scene);
    if (!list) {
        return {};
    }
    std::ostringstream lines;
    engine::Container* container = engine::ContainerOf(list->GetGameObject());
    // Experience is optional: without a container, or when nothing resolves, its line is left out
    // and the levels still follow.
    if (const Exp::Experience* experience = container ? container->TryResolve<Exp::Experience>() : nullptr) {
        lines << "experience: " << experience->CurrentValue() << " (level " << experience->CurrentLevel()
              << ")\n";
    }
    for (const auto& record : list->LevelsModels()) {
        // The record of the level played is brought up to date only when the level is left.
        float progress = record == list->CurrentLevelModel() ? list->Progress() : record->_progress;
        lines << "level " << record->_level << ": "
              << (record->_isUnlcok ? LevelPlate::CompletionText(progress) : "locked") << "\n";
    }
    return lines.str();
}
