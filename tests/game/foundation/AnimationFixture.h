#pragma once

#include "engine/core/Scene.h"
#include "engine/inject/Composition.h"
#include "engine/tween/TweenManager.h"
#include "game/GameTypes.h"
#include "game/foundation/Animations/BaseProceduralAnimation.h"
#include "support/SceneObjects.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

// An engine that knows and composes the game's types, stepped in sixteenths of a second so that the
// animations' lengths fall on frames; its scenes are written by the tests.
class AnimationFixture : public ::testing::Test {
  protected:
    static constexpr float FRAME = 1.0f / 16;

    AnimationFixture() {
        RegisterGameTypes(_engine->Types());
        _engine->Module<engine::Composition>();
    }

    static nlohmann::json Ref(int id) { return {{"ref", id}}; }
    // Lists are vectors: a braced list of one json value would copy it instead of making a list.
    static nlohmann::json Node(const std::string& name, int id,
                               const std::vector<nlohmann::json>& components = {},
                               const std::vector<nlohmann::json>& children = {}) {
        return {{"name", name}, {"id", id}, {"components", components}, {"children", children}};
    }
    static nlohmann::json List(const std::vector<nlohmann::json>& items) { return items; }
    static nlohmann::json Part(const std::string& type, nlohmann::json fields) {
        return {{"type", type}, {"fields", fields}};
    }

    engine::Scene& Load(const std::vector<nlohmann::json>& objects) {
        std::filesystem::path file = _engine.DataFolder() / "Animations.json";
        std::ofstream(file) << nlohmann::json{{"name", "Animations"}, {"objects", objects}}.dump();
        return *_engine->Scenes().LoadSceneFile(file.string());
    }
    engine::GameObject& Object(const std::string& name) {
        return ObjectNamed(_engine->Scenes().ActiveScene(), name);
    }
    engine::Transform& TransformOf(const std::string& name) { return Object(name).GetTransform(); }
    template <class T> T& Get(const std::string& name) {
        return ComponentNamed<T>(_engine->Scenes().ActiveScene(), name);
    }
    void Step(int frames = 1) { _engine.Step(frames, FRAME); }
    long Frame() { return _engine->GetTime().FrameCount(); }
    // The frames in which the animation reports its finish.
    std::vector<long>& FinishesOf(BaseProceduralAnimation& animation) {
        auto& frames = _finishes.emplace_back(std::make_unique<std::vector<long>>());
        std::vector<long>* list = frames.get();
        animation.FinishAnimEvent.Subscribe([this, list] { list->push_back(Frame()); });
        return *list;
    }
    std::size_t ErrorsAbout(const std::string& text) const {
        std::size_t count = 0;
        for (const auto& e : _engine.LogOf(engine::LogKind::Error)) {
            count += e.message.find(text) != std::string::npos;
        }
        return count;
    }

    TestEngine _engine;
    std::vector<std::unique_ptr<std::vector<long>>> _finishes;
};
