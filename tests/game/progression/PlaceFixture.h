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
    // The kind of place and fields of its own.
    std::string type = "BuildPlace";
    nlohmann::json fields = nlohmann::json::object();
    // More objects beside the place.
    nlohmann::json objects = nlohmann::json::array();
    // The scene's experience table, when it keeps experience.
    nlohmann::json experience = nullptr;
    // More installers of the scene's context, and more components on the place's object.
    nlohmann::json installers = nlohmann::json::array();
    nlohmann::json components = nlohmann::json::array();
    // The place's object id; its parts' ids follow it as they follow 300. What the build animation
    // grows.
    int id = 300;
    int grown = 400;
};

// A place of `place.type` with id 300 (the component 303), 6 to the right of the avatar: its
// trigger (301), a build animation (302) growing `place.grown`, a payment storage (312, tick 0.1 s,
// jumps of 0.1 s), a price label (314), a fill bar (315) and a floor sign (317). The ids given are
// those of a place of id 300.
nlohmann::json PlaceObject(const PlaceSetup& place, float standWait);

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
        _extraInstallers.clear();
        if (!place.experience.is_null()) {
            _extraInstallers.push_back(
                {{"type", "ExperienceInstaller"}, {"fields", {{"_levelDataOnScene", place.experience}}}});
        }
        for (const auto& installer : place.installers) {
            _extraInstallers.push_back(installer);
        }
        setup.levelObjects = {PlaceObject(place, STAND_WAIT), Machine()};
        for (const auto& object : place.objects) {
            setup.levelObjects.push_back(object);
        }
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
    BaseBuyPlace& AnyPlace() { return Get<BaseBuyPlace>("Place"); }
    Exp::Experience& Experience() { return _container->Resolve<Exp::Experience>(); }
    engine::GameObject& MachineObject() { return Object("Machine"); }
    engine::Collider& Avatar() { return Get<engine::Collider>("Player"); }
    void Enter() { AnyPlace().OnTriggerEnter(Avatar()); }
    void Exit() { AnyPlace().OnTriggerExit(Avatar()); }
    int Cost() { return static_cast<int>(AnyPlace().Cost()); }
    std::string Label() { return Get<engine::Text>("Price").GetText(); }
    float Fill() { return Get<engine::Image>("Fill").FillAmount(); }
    int StoredCost() {
        BuyPlaceModel model;
        SaveSystem::Saver::Load(AnyPlace().SavePath(), model);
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
        AnyPlace().PayedEvent.Subscribe([this] { ++_payed; });
        AnyPlace().FullBuyedEvent.Subscribe([this] { ++_fullBuyed; });
        if (auto* build = dynamic_cast<BuildPlace*>(&AnyPlace())) {
            build->BuildEvent.Subscribe([this] { ++_built; });
        }
    }

    static nlohmann::json Machine() {
        return {{"name", "Machine"},
                {"id", 400},
                {"active", false},
                {"position", {6, 0, 6}},
                {"children", {{{"name", "Machine Part"}, {"id", 401}, {"position", {0, 1, 0}}}}}};
    }
};

inline nlohmann::json PlaceObject(const PlaceSetup& place, float standWait) {
    nlohmann::json storage = {{"_timeOffset", 0.1}, {"_jumpTime", 0.1}, {"_minJumpPower", 1}};
    if (place.withStacks) {
        storage["_stacks"] = {{{"_maxSize", 20}, {"_startPoint", {{"ref", place.id + 11}}}}};
    }
    nlohmann::json fields = {{"_payDuration", place.payDuration},
                             {"_stayToActivateDuration", standWait},
                             {"_model", {{"_startCost", place.price}, {"_cost", place.price}}},
                             {"_anim", {{"ref", place.id + 2}}},
                             {"_storage", {{"ref", place.id + 12}}},
                             {"_counterText", {{"ref", place.id + 14}}},
                             {"_fillImage", {{"ref", place.id + 15}}}};
    if (place.type == "BuildPlace" || place.type == "BuyBlockPlace") {
        fields.update({{"_renderer", {{"ref", place.id + 17}}},
                       {"_orig", {{"ref", place.grown}}},
                       {"_withPlayerStop", place.withPlayerStop}});
    }
    fields.update(place.fields);
    nlohmann::json object = {
        {"name", "Place"},
        {"id", place.id},
        {"position", {6, 0, 0}},
        {"components",
         {{{"type", "BoxCollider"},
           {"id", place.id + 1},
           {"fields", {{"_isTrigger", true}, {"_size", {2, 2, 2}}}}},
          {{"type", "BuildAnimation"},
           {"id", place.id + 2},
           {"fields",
            {{"_origin", {{"ref", place.grown}}},
             {"_growTime", 0.1},
             {"_cooldownTime", 0.1},
             {"_waitInterval", 0.2},
             {"_punchStrength", {1.2, 1.2, 1.2}}}}},
          {{"type", place.type}, {"id", place.id + 3}, {"fields", fields}}}},
        {"children",
         {{{"name", "Pay Point"},
           {"id", place.id + 10},
           {"position", {0, 0.1, 0}},
           {"children", {{{"name", "Pay Stack"}, {"id", place.id + 11}}}},
           {"components", {{{"type", "PaymentStorage"}, {"id", place.id + 12}, {"fields", storage}}}}},
          {{"name", "Price"},
           {"id", place.id + 13},
           {"components", {{{"type", "Text"}, {"id", place.id + 14}}}}},
          {{"name", "Fill"},
           {"id", place.id + 16},
           {"components", {{{"type", "Image"}, {"id", place.id + 15}}}}},
          {{"name", "Sign"},
           {"id", place.id + 18},
           {"components", {{{"type", "Renderer"}, {"id", place.id + 17}}}}}}}};
    for (const auto& component : place.components) {
        object["components"].push_back(component);
    }
    return object;
}
