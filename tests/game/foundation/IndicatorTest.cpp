/*
 * Drives different indicator kinds through the one base class and checks what Play and Stop leave
 * behind: log lines, active objects or running particles. The first test adds components straight
 * to new objects. The others load a scene file in which the things to be shown start hidden, so a
 * change after Play is the indicator's doing.
 */
#include "engine/core/Scene.h"
#include "engine/media/ParticleSystem.h"
#include "game/GameTypes.h"
#include "game/foundation/Indicator/BaseIndicator.h"
#include "support/AddWithFields.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Keeps the text in log order and drops the kind; comparing the full list also fails on an
// unexpected extra line.
std::vector<std::string> Messages(const TestEngine& engine) {
    std::vector<std::string> messages;
    for (const engine::LogEntry& entry : engine.Log()) {
        messages.push_back(entry.message);
    }
    return messages;
}

TEST(IndicatorTest, ThePlainKindLogsAndTheAudioKindDoesNothing) {
    TestEngine engine;
    RegisterGameTypes(engine->Types());
    auto& plain =
        AddWithFields<Indicator::BaseIndicator>(engine->CreateObject("Sleep"), "Indicator.BaseIndicator");
    auto& audio =
        AddWithFields<Indicator::BaseIndicator>(engine->CreateObject("Bell"), "Indicator.AudioIndicator");
    plain.Play();
    audio.Play();
    audio.Stop();
    plain.Stop();
    // The audio calls fall between the plain ones, so a line from either of them would break this
    // list.
    EXPECT_EQ(Messages(engine), (std::vector<std::string>{"indicator Sleep", "stop indicator Sleep"}));
}

// An indicator object (id 1) with hidden effects "Smoke" and "Sparks" below it and a hidden "Sign".
class ShownIndicatorTest : public ::testing::Test {
  protected:
    // Must run before Object or Emits, which follow _scene and find it null until then. The
    // returned indicator belongs to the loaded scene.
    Indicator::BaseIndicator& Load(const std::string& type, const nlohmann::json& fields) {
        RegisterGameTypes(_engine->Types());
        auto effect = [](const char* name, int id) {
            // The particle component takes the id after its object's, so "Smoke" at 10 is referred
            // to as 11 and "Sparks" at 20 as 21.
            return nlohmann::json{{"name", name},
                                  {"id", id},
                                  {"active", false},
                                  {"components", {{{"type", "ParticleSystem"}, {"id", id + 1}}}}};
        };
        nlohmann::json indicator = {{"name", "Indicator"},
                                    {"id", 1},
                                    {"components", {{{"type", type}, {"fields", fields}}}},
                                    {"children", {effect("Smoke", 10), effect("Sparks", 20)}}};
        nlohmann::json sign = {{"name", "Sign"}, {"id", 30}, {"active", false}};
        std::ofstream(_assets.Path() / "Scene.json")
            << nlohmann::json{{"name", "Room"}, {"objects", {indicator, sign}}}.dump();
        _scene = _engine->Scenes().LoadSceneFile("Scene.json");
        return *_scene->FindByName("Indicator")->GetComponent<Indicator::BaseIndicator>();
    }
    // The lookup has to find inactive objects too, since the effects and the sign start hidden.
    engine::GameObject& Object(const char* name) { return *_scene->FindByName(name); }
    bool Emits(const char* name) { return Object(name).GetComponent<engine::ParticleSystem>()->IsPlaying(); }

    TempFolder _assets;
    TestEngine _engine{{{}, 1, _assets.Path()}};
    engine::Scene* _scene = nullptr;
};

TEST_F(ShownIndicatorTest, ParticlesShowAndPlayThenHideAndStop) {
    // The null is an unfilled slot between the two effects; it must be skipped without cutting off
    // "Sparks" behind it.
    Indicator::BaseIndicator& indicator =
        Load("Indicator.ParticlesIndicator", {{"_particles", {{{"ref", 11}}, nullptr, {{"ref", 21}}}}});
    indicator.Play();
    for (const char* name : {"Smoke", "Sparks"}) {
        EXPECT_TRUE(Object(name).ActiveSelf()) << name;
        EXPECT_TRUE(Emits(name)) << name;
    }
    indicator.Stop();
    for (const char* name : {"Smoke", "Sparks"}) {
        EXPECT_FALSE(Object(name).ActiveSelf()) << name;
        EXPECT_FALSE(Emits(name)) << name;
    }
}

TEST_F(ShownIndicatorTest, TheSignShowsAndHides) {
    Indicator::BaseIndicator& indicator = Load("Indicator.SignIndicator", {{"_sign", {{"ref", 30}}}});
    indicator.Play();
    EXPECT_TRUE(Object("Sign").ActiveSelf());
    indicator.Stop();
    EXPECT_FALSE(Object("Sign").ActiveSelf());
    // Unlike the plain kind, the sign adds no log line when it is shown or hidden.
    EXPECT_TRUE(_engine.Log().empty());
}

TEST_F(ShownIndicatorTest, AMissingSignIsReportedAndShowsNothing) {
    Indicator::BaseIndicator& indicator = Load("Indicator.SignIndicator", {{"_sign", nullptr}});
    indicator.Play();
    indicator.Stop();
    // Play and Stop both run with the empty field, yet the log holds one report in all.
    EXPECT_EQ(Messages(_engine),
              (std::vector<std::string>{"SignIndicator on 'Indicator': field _sign is empty"}));
}

} // namespace
