#include "app/StorageLines.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/goods/storages/BaseStorage.h"

#include <sstream>

std::string StorageLines(const engine::Scene* scene) {
    std::ostringstream lines;
    if (scene) {
        for (const auto& object : scene->Objects()) {
            for (const BaseStorage* storage : object->GetComponents<BaseStorage>()) {
                if (!storage->Stacks().empty()) {
                    lines << object->Name() << ": " << storage->Count() << "/" << storage->MaxCount() << "\n";
                }
            }
        }
    }
    return lines.str();
}
