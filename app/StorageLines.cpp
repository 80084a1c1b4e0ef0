/*
 * Walks the scene's objects in order and sums up their storages and buy places as text for the
 * reports. Components are counted one by one, so an object with two storages gives two lines under
 * the same name. A null scene gives an empty string from both functions.
 */
#include "app/StorageLines.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/goods/storages/BaseStorage.h"
#include "game/progression/places/BaseBuyPlace.h"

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

std::string PlaceLines(const engine::Scene* scene) {
    if (!scene) {
        return {};
    }
    int places = 0;
    int bought = 0;
    for (const auto& object : scene->Objects()) {
        for (const BaseBuyPlace* place : object->GetComponents<BaseBuyPlace>()) {
            ++places;
            // A place counts as bought once its cost is down to zero. The cast cuts off fractions
            // first, so a cost below 1 counts too.
            bought += static_cast<int>(place->Cost()) <= 0 ? 1 : 0;
        }
    }
    if (places == 0) {
        return {};
    }
    return "places bought: " + std::to_string(bought) + " of " + std::to_string(places) + "\n";
}
