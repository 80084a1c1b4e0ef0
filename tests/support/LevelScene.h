#pragma once

#include "engine/assets/BuildList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/inject/Composer.h"
#include "engine/inject/Composition.h"
#include "engine/inject/Container.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "game/GameTypes.h"
#include "support/SceneObjects.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// A level of the game's build loaded by its index from an empty save, set up as the game sets up
// its engine; 60 frames a second. The player is walked by warping it onto places.
class LevelSceneTest : public ::testing::Test {
  protected:
    explicit LevelSceneTest(int buildIndex) : _buildIndex(buildIndex) { LoadLevel(); }

    void LoadLevel() {
        RegisterGameTypes(_engine->Types());
        _engine->Module<engine::Composition>();
        _engine->Module<engine::NavWorld>();
        _scene = _engine->Scenes().LoadSceneNow(_buildIndex);
        _engine.Step();
    }
    // A new engine on the same data folder, the level loaded again from what was saved.
    void Restart() {
        _engine.Restart();
        LoadLevel();
    }
    engine::GameObject& Object(const std::string& name) const { return ObjectNamed(_scene, name); }
    template <class T> T& Get(const std::string& name) const { return ComponentNamed<T>(_scene, name); }
    template <class T> std::vector<T*> All() const {
        std::vector<T*> found;
        for (const auto& object : _scene->Objects()) {
            if (T* component = object->GetComponent<T>()) {
                found.push_back(component);
            }
        }
        return found;
    }
    // The player stands on the named object for `seconds`.
    void StandAt(const std::string& place, float seconds) {
        Get<engine::NavMeshAgent>("Player").Warp(Object(place).GetTransform().Position());
        _engine.Step(static_cast<int>(seconds * 60));
    }
    // Steps until `done` holds, for up to `seconds`; false when it never did.
    template <class Done> bool StepUntil(Done done, float seconds = 60) {
        for (int frames = 0; frames < static_cast<int>(seconds * 60); ++frames) {
            if (done()) {
                return true;
            }
            _engine.Step();
        }
        return done();
    }
    // The player steps into the open exit zone; true once the next level of the build is active.
    bool WalkOutToTheNextLevel(float seconds = 60) {
        StandAt("Exit Zone", 0);
        return StepUntil(
            [this] {
                const engine::Scene* active = _engine->Scenes().ActiveScene();
                return active && active->BuildIndex() == _buildIndex + 1;
            },
            seconds);
    }
    template <class T> engine::PooledFactory<T>& Factory() {
        return engine::ContainerOf(Object("Player"))->Resolve<engine::PooledFactory<T>>();
    }
    void ExpectACleanLog() const {
        EXPECT_THAT(_engine.LogOf(engine::LogKind::Error), ::testing::IsEmpty());
        EXPECT_THAT(_engine.LogOf(engine::LogKind::Exception), ::testing::IsEmpty());
    }

    TestEngine _engine{{engine::ReadBuildList(TYCOON_ASSET_DIR), 1, TYCOON_ASSET_DIR}};
    engine::Scene* _scene = nullptr;

  private:
    int _buildIndex;
};
