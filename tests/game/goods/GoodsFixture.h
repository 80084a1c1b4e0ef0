/*
 * Writes a small goods scene as JSON, loads it into a test engine and hands tests its pools and
 * two piles. Load builds the scene file in a temporary folder, takes the container of "Context"
 * and gives its pooled factories to the ledger. The helpers that make goods draw on the same
 * factories, so the ledger can match what left the pools against the piles in _holders. Load must
 * run before a helper that uses _container or _holder, since both start as null. The match is
 * checked at teardown and at the start of each further Load.
 */
#pragma once

#include "PoolLedger.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/inject/Composer.h"
#include "engine/inject/Composition.h"
#include "game/GameTypes.h"
#include "game/goods/gatherers/GathererObjectsStack.h"
#include "game/goods/objects/CarriedGoods.h"
#include "game/goods/objects/CarriedMoney.h"
#include "support/SceneObjects.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

// Owns one pile of each kind, set up from the scene like a storage's and a carrier's.
class StackHolder : public engine::Component {
  public:
    CarriedObjectsStack _storagePile;
    GathererObjectsStack _carriedPile;

    // These strings are the keys under which the scene file fills the piles, so they must stay
    // equal to the keys in the "StackHolder" fields that Load writes.
    template <class B> static void Describe(B& t) {
        t.Field("_storagePile", &StackHolder::_storagePile).Field("_carriedPile", &StackHolder::_carriedPile);
    }
};

// The game's goods pools (wheat, milk, money, corn, flour and bread from the game's prefabs) and a holder
// whose storage pile steps by (0, 0, 1) and whose carried pile starts at "Hands"; both show the marker
// towards "Camera", the scene camera, when full. Pile sizes are given per test.
class GoodsFixture : public ::testing::Test {
  protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    GoodsFixture() {
        // Types come before scenes: Load names its components by strings such as "StackHolder",
        // and the engine can only make types it knows.
        RegisterGameTypes(_engine->Types());
        _engine->Types().Register<StackHolder>("StackHolder");
        _engine->Module<engine::Composition>();
    }

    // May be called several times in one test; each call replaces the scene, the ledger and the
    // list of holders. The sizes become the _maxSize of the two piles, and extraObjects are added
    // at the root of the scene.
    void Load(int storageSize, int carriedSize, bool withMarkers = true,
              const nlohmann::json& extraObjects = nlohmann::json::array()) {
        // The goods of the scene before are checked first, while its piles still exist and before
        // the ledger that knows them is replaced.
        CheckLedger();
        _ledger = PoolLedger();
        // Without markers the fields hold a JSON null instead of a reference. The two marker
        // objects are in the scene either way.
        nlohmann::json marker = withMarkers ? nlohmann::json{{"ref", 10}} : nlohmann::json();
        nlohmann::json carriedMarker = withMarkers ? nlohmann::json{{"ref", 11}} : nlohmann::json();
        nlohmann::json context = {{"name", "Context"},
                                  {"id", 1},
                                  {"components",
                                   {{{"type", "SceneContext"}},
                                    {{"type", "ConsumablesPoolsInstallerLevel1"},
                                     {"fields",
                                      {{"_carriedWheat", "prefabs/CarriedWheat.json"},
                                       {"_carriedMilk", "prefabs/CarriedMilk.json"},
                                       {"_carriedMoney", "prefabs/CarriedMoney.json"},
                                       {"_carriedCorn", "prefabs/CarriedCorn.json"},
                                       {"_carriedFlour", "prefabs/CarriedFlour.json"},
                                       {"_carriedBread", "prefabs/CarriedBread.json"},
                                       {"_poolInitialSize", 2},
                                       {"_moneyPoolInitialSize", 2},
                                       {"_transformGroupName", "Goods"}}}},
                                    {{"type", "BindInstaller"}, {"fields", {{"_camera", {{"ref", 6}}}}}}}}};
        // A plain string becomes a component with just that type; anything else is taken as a
        // whole component with its fields.
        for (const auto& installer : _extraInstallers) {
            context["components"].push_back(installer.is_string() ? nlohmann::json{{"type", installer}}
                                                                  : installer);
        }
        nlohmann::json holder = {{"name", "Holder"},
                                 {"id", 2},
                                 {"components",
                                  {{{"type", "StackHolder"},
                                    {"fields",
                                     {{"_storagePile",
                                       {{"_maxSize", storageSize},
                                        {"_startPoint", {{"ref", 3}}},
                                        {"_maxIdentefier", marker},
                                        {"_maxIdentifierTarget", {{"ref", 5}}},
                                        {"_offset", {0, 0, 1}}}},
                                      {"_carriedPile",
                                       {{"_maxSize", carriedSize},
                                        {"_startPoint", {{"ref", 4}}},
                                        {"_maxIdentefier", carriedMarker},
                                        {"_maxIdentifierTarget", {{"ref", 5}}}}}}}}}}};
        // The references above point at the ids 1 to 6, 10 and 11 given here, so extra objects
        // need other ids. Id 5 is the camera's object, the markers' target, while id 6 is its
        // Camera component, which the installer binds.
        nlohmann::json scene = {
            {"name", "Goods"},
            {"objects",
             {context,
              holder,
              {{"name", "Pile"}, {"id", 3}, {"position", {5, 0, 0}}},
              {{"name", "Hands"}, {"id", 4}, {"position", {0, 1, 0}}},
              {{"name", "Camera"},
               {"id", 5},
               {"position", {0, 10, -10}},
               {"components", {{{"type", "Camera"}, {"id", 6}}}}},
              {{"prefab", "prefabs/CarriedMaxIdentifier.json"}, {"name", "PileMarker"}, {"id", 10}},
              {{"prefab", "prefabs/CarriedMaxIdentifier.json"}, {"name", "HandsMarker"}, {"id", 11}}}}};
        for (const auto& object : extraObjects) {
            scene["objects"].push_back(object);
        }
        std::filesystem::path file = _folder.Path() / "Goods.json";
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before the loader opens the file.
        std::ofstream(file) << scene.dump();
        engine::Scene& loaded = *_engine->Scenes().LoadSceneFile(file.string(), _buildIndex);
        _container = engine::ContainerOf(*loaded.FindByName("Context"));
        _holder = loaded.FindByName("Holder")->GetComponent<StackHolder>();
        // Watched anew at each load, because the ledger was replaced above and these factories
        // belong to the new container. Pools from extra installers are not covered here.
        _ledger.Watch(Factory<CarriedWheat>());
        _ledger.Watch(Factory<CarriedMilk>());
        _ledger.Watch(Factory<CarriedMoney>());
        _ledger.Watch(Factory<CarriedCorn>());
        _ledger.Watch(Factory<CarriedFlour>());
        _ledger.Watch(Factory<CarriedBread>());
        // The list starts over with the two piles, so a fixture or test with further piles adds
        // them after Load.
        _holders = {&StoragePile(), &CarriedPile()};
        Step();
    }

    // Resolved at each call from the container of the scene loaded last, so it follows a reload; a
    // reference kept from before does not.
    template <class T> engine::PooledFactory<T>& Factory() {
        return _container->Resolve<engine::PooledFactory<T>>();
    }
    BaseCarriedObject& Wheat() { return Factory<CarriedWheat>().Create(); }
    BaseCarriedObject& Milk() { return Factory<CarriedMilk>().Create(); }
    CarriedMoney& Coin() { return Factory<CarriedMoney>().Create(); }
    CarriedObjectsStack& StoragePile() { return _holder->_storagePile; }
    GathererObjectsStack& CarriedPile() { return _holder->_carriedPile; }
    // False for a pile without a marker as well as for one whose marker is switched off.
    bool MarkerShown(const CarriedObjectsStack& stack) const {
        return stack.MaxIdentifier() && stack.MaxIdentifier()->GetGameObject().ActiveSelf();
    }
    void Step(int frames = 1) { _engine.Step(frames, FRAME); }
    engine::GameObject& Object(const std::string& name) {
        return ObjectNamed(_engine->Scenes().ActiveScene(), name);
    }
    template <class T> T& Get(const std::string& name) {
        return ComponentNamed<T>(_engine->Scenes().ActiveScene(), name);
    }

    void TearDown() override { CheckLedger(); }
    // Every object taken from the pools of the scene loaded last is back or held by a pile.
    void CheckLedger() {
        // Null before the first Load, and after a fixture has dropped its scene on purpose, as a
        // restart does; the check is then skipped.
        if (_holder) {
            EXPECT_EQ(_ledger.Unaccounted(_holders), 0)
                << "a carried object left its pool and is held by nothing";
        }
    }

    // Declared first and so destroyed last, after the ledger that watches the pools of its scenes.
    TestEngine _engine{{{}, 1, TYCOON_ASSET_DIR}};
    TempFolder _folder;
    // This and _holder point into the loaded scene and own nothing; each Load sets them again.
    engine::Container* _container = nullptr;
    StackHolder* _holder = nullptr;
    PoolLedger _ledger;
    // Installers that the scene's context also runs: a type name, or a component with its fields.
    std::vector<nlohmann::json> _extraInstallers;
    // The build index the scene loads under; test scenes are not in the build list.
    int _buildIndex = -1;
    // The piles that may hold goods at the end of a scenario.
    std::vector<const CarriedObjectsStack*> _holders;
};
