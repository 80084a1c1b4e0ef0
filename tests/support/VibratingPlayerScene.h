#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

// Writes FOLDER/Level.json, a level for the player's haptic feedback, with the coin prefab its pools
// need. Its context holds the settings installer (a vibration preset on), POOLS_INSTALLER over the
// coin, and BINDER handing the player (component id 12) to the context. The object "Player" (id 10)
// has a carrier (id 11) and Player, then PLAYER_EXTRAS; OTHERS are objects of their own.
inline void WriteVibratingPlayerScene(const std::filesystem::path& folder, const std::string& poolsInstaller,
                                      const std::string& binder, const nlohmann::json& playerExtras,
                                      const nlohmann::json& others = nlohmann::json::array()) {
    std::ofstream(folder / "CarriedMoney.json")
        << nlohmann::json{{"object",
                           {{"name", "Coin"}, {"id", 1}, {"components", {{{"type", "CarriedMoney"}}}}}}}
               .dump();
    nlohmann::json vibration = {{"type", 2}, {"_amplitude", 0.5}, {"_frequence", 0.5}};
    nlohmann::json context = {
        {"name", "Context"},
        {"id", 1},
        {"components",
         {{{"type", "SceneContext"}},
          {{"type", "Tessary.UI.SettingsInstaller"}, {"fields", {{"_vibrationInitValue", vibration}}}},
          {{"type", poolsInstaller},
           {"fields", {{"_carriedMoney", "CarriedMoney.json"}, {"_transformGroupName", "Goods"}}}},
          {{"type", binder}, {"fields", {{"_player", {{"ref", 12}}}}}}}}};
    nlohmann::json components = {
        {{"type", "PlayerGatherer"}, {"id", 11}},
        {{"type", "Player"}, {"id", 12}, {"fields", {{"_gatherer", {{"ref", 11}}}}}}};
    for (const nlohmann::json& extra : playerExtras) {
        components.push_back(extra);
    }
    nlohmann::json objects = {context, {{"name", "Player"}, {"id", 10}, {"components", components}}};
    for (const nlohmann::json& other : others) {
        objects.push_back(other);
    }
    std::ofstream(folder / "Level.json") << nlohmann::json{{"name", "Level"}, {"objects", objects}}.dump();
}
