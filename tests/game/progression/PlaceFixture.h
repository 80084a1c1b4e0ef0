#pragma once

#include "engine/physics/Collider.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "game/goods/PlayerFixture.h"
#include "game/progression/places/BuildPlace.h"

#include <string>
#include <vector>

struct PlaceSetup {
    int price = 100;
    int wallet = 200;
    bool withStacks = true;
    bool withPlayerStop = false;
    float payDuration = 3;
};

// The player scene with one build place 6 to the right of the avatar: a floor sign, a price label,
// a fill bar, a payment storage (tick 0.1 s, jumps of 0.1 s) and a stand wait of 0.5 s. Paid, it
// grows "Machine" (inactive until then, 6 ahead of the place) with its build animation. The avatar
// enters and leaves the place by calls, as its collider would.
class PlaceFixture : public PlayerFixture {
  protected:
    static constexpr float STAND_WAIT = 0.5f;
    static constexpr int SECONDS = 60;

    void LoadPlace(PlaceSetup place = {}) {
        PlayerSetup setup;
        setup.initCost = place.wallet;
        setup.withCollider = true;
        setup.levelObjects = {PlaceObject(place), Machine()};
        // A later case of a table starts a new game.
        if (_player) {
            _setup = setup;
            Restart(true);
        } else {
            LoadPlayer(setup);
        }
        Watch();
    }
    // Quits and starts again on the same data folder: the place and the wallet come from the saves.
    void RestartPlace() {
        Restart();
        Watch();
    }

    BuildPlace& Place() { return Get<BuildPlace>("Place"); }
    engine::GameObject& MachineObject() { return Object("Machine"); }
    engine::Collider& Avatar() { return Get<engine::Collider>("Player"); }
    void Enter() { Place().OnTriggerEnter(Avatar()); }
    void Exit() { Place().OnTriggerExit(Avatar()); }
    int Cost() { return static_cast<int>(Place().Cost()); }
    std::string Label() { return Get<engine::Text>("Price").GetText(); }
    float Fill() { return Get<engine::Image>("Fill").FillAmount(); }
    int StoredCost() {
        BuyPlaceModel model;
        SaveSystem::Saver::Load(Place().SavePath(), model);
        return model._cost;
    }
    // Steps until `done` holds, at most a minute of game time; false if it never did.
    template <class F> bool StepUntil(F done) {
        for (int i = 0; i < SECONDS * 60; ++i) {
            if (done()) {
                return true;
            }
            Step();
        }
        return done();
    }

    std::vector<std::string> _labels;
    int _payed = 0;
    int _fullBuyed = 0;
    int _built = 0;

  private:
    void Watch() {
        _labels.clear();
        _payed = _fullBuyed = _built = 0;
        Place().PayedEvent.Subscribe([this] { ++_payed; });
        Place().FullBuyedEvent.Subscribe([this] { ++_fullBuyed; });
        Place().BuildEvent.Subscribe([this] { ++_built; });
    }

    static nlohmann::json PlaceObject(const PlaceSetup& place) {
        nlohmann::json storage = {{"_timeOffset", 0.1}, {"_jumpTime", 0.1}, {"_minJumpPower", 1}};
        if (place.withStacks) {
            storage["_stacks"] = {{{"_maxSize", 20}, {"_startPoint", {{"ref", 311}}}}};
        }
        return {{"name", "Place"},
                {"id", 300},
                {"position", {6, 0, 0}},
                {"components",
                 {{{"type", "BoxCollider"}, {"fields", {{"_isTrigger", true}, {"_size", {2, 2, 2}}}}},
                  {{"type", "BuildAnimation"},
                   {"id", 302},
                   {"fields",
                    {{"_origin", {{"ref", 400}}},
                     {"_growTime", 0.1},
                     {"_cooldownTime", 0.1},
                     {"_waitInterval", 0.2},
                     {"_punchStrength", {1.2, 1.2, 1.2}}}}},
                  {{"type", "BuildPlace"},
                   {"id", 303},
                   {"fields",
                    {{"_payDuration", place.payDuration},
                     {"_stayToActivateDuration", STAND_WAIT},
                     {"_model", {{"_startCost", place.price}, {"_cost", place.price}}},
                     {"_anim", {{"ref", 302}}},
                     {"_storage", {{"ref", 312}}},
                     {"_counterText", {{"ref", 314}}},
                     {"_fillImage", {{"ref", 315}}},
                     {"_renderer", {{"ref", 317}}},
                     {"_orig", {{"ref", 400}}},
                     {"_withPlayerStop", place.withPlayerStop}}}}}},
                {"children",
                 {{{"name", "Pay Point"},
                   {"id", 310},
                   {"position", {0, 0.1, 0}},
                   {"children", {{{"name", "Pay Stack"}, {"id", 311}}}},
                   {"components", {{{"type", "PaymentStorage"}, {"id", 312}, {"fields", storage}}}}},
                  {{"name", "Price"}, {"id", 313}, {"components", {{{"type", "Text"}, {"id", 314}}}}},
                  {{"name", "Fill"}, {"id", 316}, {"components", {{{"type", "Image"}, {"id", 315}}}}},
                  {{"name", "Sign"}, {"id", 318}, {"components", {{{"type", "Renderer"}, {"id", 317}}}}}}}};
    }

    static nlohmann::json Machine() {
        return {{"name", "Machine"},
                {"id", 400},
                {"active", false},
                {"position", {6, 0, 6}},
                {"children", {{{"name", "Machine Part"}, {"id", 401}, {"position", {0, 1, 0}}}}}};
    }
};
