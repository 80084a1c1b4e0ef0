#pragma once

#include "engine/core/Scene.h"
#include "engine/inject/Composer.h"
#include "engine/inject/Composition.h"
#include "game/GameTypes.h"
#include "game/progression/experience/Experience.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

// A scene named "Hall" whose context holds the experience installer with a table given per test,
// and the analytics builder; more objects come per test. Analytics lines are read from the log.
class ExperienceFixture : public ::testing::Test {
  protected:
    ExperienceFixture() { Prepare(); }

    static nlohmann::json Table(std::vector<int> thresholds, std::vector<int> rewards = {}) {
        return {{"_expOnLevel", thresholds}, {"_rewardOnLevel", rewards}};
    }

    void LoadHall(const nlohmann::json& table, const nlohmann::json& objects = nlohmann::json::array()) {
        _table = table;
        _objects = objects;
        nlohmann::json all = {
            {{"name", "Context"},
             {"id", 1},
             {"components",
              {{{"type", "SceneContext"}},
               {{"type", "ExperienceInstaller"}, {"fields", {{"_levelDataOnScene", table}}}}}}},
            {{"name", "Analizer"}, {"id", 2}, {"components", {{{"type", "Analizer"}}}}}};
        for (const auto& object : objects) {
            all.push_back(object);
        }
        std::ofstream(_folder.Path() / "Hall.json")
            << nlohmann::json{{"name", "Hall"}, {"objects", all}}.dump();
        _engine->Scenes().LoadSceneFile((_folder.Path() / "Hall.json").string());
        _engine.Step();
    }
    // A new run on the same data folder and the same scene.
    void RestartHall() {
        _engine.Restart();
        Prepare();
        LoadHall(_table, _objects);
    }

    engine::Container& Context() {
        return *engine::ContainerOf(*_engine->Scenes().ActiveScene()->FindByName("Context"));
    }
    Exp::Experience& Experience() { return Context().Resolve<Exp::Experience>(); }
    // The analytics lines of one event, in order.
    std::vector<std::string> Reports(const std::string& event) const {
        std::vector<std::string> found;
        for (const engine::LogEntry& entry : _engine.Log()) {
            if (entry.message.rfind(event + " : ", 0) == 0) {
                found.push_back(entry.message);
            }
        }
        return found;
    }

    TestEngine _engine;

  private:
    TempFolder _folder;
    void Prepare() {
        RegisterGameTypes(_engine->Types());
        _engine->Module<engine::Composition>();
    }

    nlohmann::json _table;
    nlohmann::json _objects;
};
