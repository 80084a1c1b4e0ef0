/*
 * Builds a level around one purchasable grade place and gives tests short helpers to buy it, watch
 * its advert and read the results. LoadGrades turns a GradeSetup into JSON objects that refer to
 * each other by id, loading the boot scene with the ad manager first when adverts are wanted, and
 * hands them to LoadPlace in one go. The readers below it look objects up by name, so they need a
 * loaded level. Applied variants reach the tests through RecordingGrader, which the place's
 * context lists as its grader.
 */
#pragma once

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/services/AdMediation.h"
#include "engine/ui/Button.h"
#include "game/interface/AdsObjects.h"
#include "game/progression/PlaceFixture.h"
#include "game/workplace/grades/GradeBonus.h"
#include "game/workplace/grades/GradePanel.h"
#include "game/workplace/grades/GradePlace.h"
#include "game/workplace/grades/Graders.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A grader that keeps the multipliers of the variants it applied.
class RecordingGrader final : public Tessary::Grade::BaseGrader {
  public:
    int CoveredLevels() const override { return 4; }
    // Pulls in the base grader's description, so this type is set up like any other grader and
    // adds no serialized fields of its own.
    static void Describe(engine::TypeBuilder<RecordingGrader>& t) { t.Base<Tessary::Grade::BaseGrader>(); }

    std::vector<float> _applied;

  protected:
    // Appends instead of overwriting, so a test sees the order of the grades and also notices a
    // variant that was applied twice.
    void SuccessGrade(const Tessary::Grade::GradeItem& item) override { _applied.push_back(item.Modifier()); }
};

struct GradeSetup {
    // Experience and multiplier of each variant, all of level `level`.
    std::vector<int> points = {5, 8, 15};
    // Paired with points by index, so it needs at least as many entries: variant 1 gives 8
    // experience and a multiplier of 1.5. The number of variants is taken from points.
    std::vector<float> modifiers = {1.2f, 1.5f, 2};
    int level = 1;
    // The panel's cells; more than variants leaves some unused.
    int cells = 3;
    // The ad manager of a boot scene, its first ad loaded, and the level's copy listing the offers.
    bool adverts = false;
};

// A grade place (the player's build place "Place", price 100, 2 experience on purchase) whose
// context binds haptics and grades "Grader" (a recording grader); its variants' models "Model 0"..
// stand in the level (with two or more, a model grader "Model Grader", listed by nobody, shows the first
// two), its shot "Shot" is the grade-panel shot for several variants and a 1 s timed shot for one. The scene
// context binds the camera queue, the shared panel "Panel" (hidden until used, its cells "Cell 0"..
// with their labels) and an experience table of 100 points a level. Two premium offers, "Premium
// Offer" and "Other Offer", wait for the place's purchase.
class GradeFixture : public PlaceFixture {
  protected:
    // Id ranges for the level's objects. Models count up from 970 and the premium offers start at
    // 980, so up to ten variants fit before the ids collide.
    static constexpr int PANEL = 2000;
    static constexpr int SHOT = 950;
    static constexpr int GRADER = 960;
    static constexpr int MODELS = 970;
    static constexpr int ADS = 900;
    static constexpr int EXP_ON_BUILD = 2;

    // While a base constructor runs, a virtual call cannot reach this class's override, so the
    // engine setup is called again here.
    GradeFixture() { SetUpEngine(); }

    void SetUpEngine() override {
        // The type must be known before a level that names "RecordingGrader" is loaded. With a
        // blend time of zero, a camera change does not have to be waited out as a blend.
        _engine->Types().Register<RecordingGrader>("RecordingGrader");
        _engine->Module<engine::CameraBrain>().SetBlendTime(0);
    }

    // Collects the objects first and loads them with the single LoadPlace call at the end, because
    // they refer to each other by id. The boot scene is the exception and goes first, so that the
    // ad manager and its ad are ready when the level arrives.
    void LoadGrades(GradeSetup grade = {}) {
        _grade = grade;
        if (grade.adverts) {
            LoadBootAdverts();
        }
        PlaceSetup place;
        place.type = "Tessary.Grade.GradePlace";
        place.withPlayerStop = true;
        place.experience = {{"_expOnLevel", {100, 200, 300, 400}}, {"_rewardOnLevel", {0, 0, 0, 0, 0}}};
        place.installers = {
            {{"type", "CinemachineInstaller"}, {"fields", {{"_followCamera", {{"ref", 207}}}}}},
            {{"type", "GradeInstaller"}, {"fields", {{"_panel", {{"ref", PANEL + 1}}}}}}};
        // Haptics need the player, which the level's own context binds.
        nlohmann::json vibration = {{"type", 2}, {"_amplitude", 0.5}, {"_frequence", 0.5}};
        // The installer lists just the recording grader, with no room or desk, so grading the
        // place reaches that one grader and the multipliers in Applied come from it.
        place.components = {
            {{"type", "ObjectContext"}},
            {{"type", "Tessary.UI.SettingsInstaller"}, {"fields", {{"_vibrationInitValue", vibration}}}},
            {{"type", "Tessary.Block.GradableInstaller"},
             {"fields", {{"_graderList", {{{"ref", GRADER + 1}}}}}}}};
        nlohmann::json items = nlohmann::json::array();
        nlohmann::json models = nlohmann::json::array();
        // One pass gives variant i its item, its entry in the model list and its scene object,
        // which keeps the three in step. Variant 1 by default refers to model 971 with 8 points
        // and a multiplier of 1.5. Model 0 alone starts active.
        for (std::size_t i = 0; i < grade.points.size(); ++i) {
            const int model = MODELS + static_cast<int>(i);
            items.push_back({{"_level", grade.level},
                             {"_model", {{"ref", model}}},
                             {"_experiencePointsCount", grade.points[i]},
                             {"_modifier", grade.modifiers[i]},
                             {"_sprite", "variant " + std::to_string(i)}});
            models.push_back({{"ref", model}});
            place.objects.push_back(
                {{"name", "Model " + std::to_string(i)}, {"id", model}, {"active", i == 0}});
        }
        place.fields = {{"_grade", {{"_gradeItems", items}}},
                        {"_allGrades", models},
                        {"_expOnBuild", EXP_ON_BUILD},
                        {"_transition", {{"ref", SHOT + 2}}}};
        place.objects.push_back(PanelObject(grade.cells));
        place.objects.push_back(ShotObject(grade.points.size() > 1));
        // The ids are those of the objects; the bonus component sits one higher, at 981 and 986,
        // and those are the ids the level's ad manager lists below.
        const std::vector<std::pair<const char*, int>> offers = {{"Premium Offer", 980},
                                                                 {"Other Offer", 985}};
        for (const auto& [offer, id] : offers) {
            place.objects.push_back({{"name", offer},
                                     {"id", id},
                                     {"components",
                                      {{{"type", "Tessary.Bonus.GradeBonus"},
                                        {"id", id + 1},
                                        {"fields",
                                         {{"_adsPlacement", 12},
                                          {"_duration", 1},
                                          {"_deactivateTime", 30},
                                          {"_grade", {{"ref", 303}}}}}}}}});
        }
        if (grade.adverts) {
            place.objects.push_back(
                {{"name", "Level Ads"},
                 {"id", ADS + 10},
                 {"components",
                  {{{"type", "AdsManagement.AdsManager"},
                    {"id", ADS + 11},
                    {"fields",
                     {{"_rewardedBonuses",
                       {{{"ref", offers[0].second + 1}}, {{"ref", offers[1].second + 1}}}}}}}}}});
        }
        place.objects.push_back({{"name", "Grader"},
                                 {"id", GRADER},
                                 {"components", {{{"type", "RecordingGrader"}, {"id", GRADER + 1}}}}});
        // The grader refers to the first two models, so it is added just when the second one
        // exists. Its component has no id because nothing refers to it.
        if (grade.points.size() > 1) {
            place.objects.push_back(
                {{"name", "Model Grader"},
                 {"id", GRADER + 5},
                 {"components",
                  {{{"type", "Tessary.Grade.ModelGrader"},
                    {"fields", {{"_models", {{{"ref", MODELS}}, {{"ref", MODELS + 1}}}}}}}}}});
        }
        LoadPlace(place);
    }

    // Pays the place in full and waits for the shot to arrive at the block.
    void BuyAndArrive() {
        Enter();
        // A failed ASSERT leaves this helper, not the calling test, which goes on running with the
        // place unpaid unless it checks for the failure itself.
        ASSERT_TRUE(StepUntil([&] { return Cost() == 0; }));
        Step(2);
    }

    // Presses the panel's premium button and lets its advert run to its close.
    void WatchPremiumAdvert() {
        // The outcome of the show is scripted before the click, since the click is what asks for
        // the advert. The frames stepped afterwards let it run to its close.
        _engine->Module<engine::AdMediation>().ScriptShows(engine::AdFormat::Rewarded,
                                                           {engine::AdShowScript{}});
        Panel().AdsGetButton()->Button()->Click();
        Step(3);
    }

    Tessary::Grade::GradePlace& Grade() { return Get<Tessary::Grade::GradePlace>("Place"); }
    Tessary::Grade::UI::GradePanel& Panel() { return Get<Tessary::Grade::UI::GradePanel>("Panel"); }
    const std::vector<float>& Applied() { return Get<RecordingGrader>("Grader")._applied; }
    bool PanelShown() { return Object("Panel").ActiveSelf(); }
    bool ModelShown(int i) { return Object("Model " + std::to_string(i)).ActiveSelf(); }
    int Points() { return Experience().CurrentValue(); }
    std::string Live() { return _engine->Module<engine::CameraBrain>().LiveCamera()->GetGameObject().Name(); }
    // The label is the last word of the text object's name, so CellText(0, "Exp") reads "Cell 0
    // Exp". "Exp" and "Modifier" are the labels that carry a Text; the cell's other children are
    // buttons and an image.
    std::string CellText(int i, const char* label) {
        return Get<engine::Text>("Cell " + std::to_string(i) + " " + label).GetText();
    }
    // Loads a fresh model from the place's save path, so the result is what was stored and not
    // what the live place currently holds.
    int SavedIndex() {
        BuyPlaceModel model;
        SaveSystem::Saver::Load(Grade().SavePath(), model);
        return model._gradeItemIndex;
    }

    // The setup passed to the latest LoadGrades, kept so that tests can compare results with the
    // numbers they asked for.
    GradeSetup _grade;

  private:
    void LoadBootAdverts() {
        const std::filesystem::path boot = _folder.Path() / "Boot.json";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // LoadSceneFile reads it.
        std::ofstream(boot) << nlohmann::json{{"name", "Boot"},
                                              {"objects", nlohmann::json::array({AdsManagerObject(ADS)})}}
                                   .dump();
        _engine->Scenes().LoadSceneFile(boot.string());
        // Converts the ad's loading time to frames at 60 a second. The extra 0.1 s adds about six
        // frames, which also covers the fraction lost in the cast to int.
        Step(static_cast<int>((engine::AdMediation::LOAD_SECONDS + 0.1f) * 60));
    }

    // The component's id is one above its object's. References to a label therefore use the odd
    // offset: the object "Level Text" is PANEL + 2 and its Text is PANEL + 3.
    static nlohmann::json Labelled(const std::string& name, int id, const char* type) {
        return {{"name", name}, {"id", id}, {"components", {{{"type", type}, {"id", id + 1}}}}};
    }

    static nlohmann::json PanelObject(int cells) {
        nlohmann::json children = {Labelled("Level Text", PANEL + 2, "Text")};
        nlohmann::json cellRefs = nlohmann::json::array();
        for (int i = 0; i < cells; ++i) {
            // Cell 1 gets id 2030, its GradeCell 2031, its select button 2033 and its background
            // image 2041. A cell uses twelve ids of its twenty. Up to nine cells fit; a tenth
            // would start at 2190 and run into the premium button's ids at 2200.
            const int id = PANEL + 10 + 20 * i;
            const std::string name = "Cell " + std::to_string(i);
            cellRefs.push_back({{"ref", id + 1}});
            children.push_back(
                {{"name", name},
                 {"id", id},
                 {"components",
                  {{{"type", "Tessary.Grade.UI.GradeCell"},
                    {"id", id + 1},
                    {"fields",
                     {{"_selectButton", {{"ref", id + 3}}},
                      {"_confirmButton", {{"ref", id + 5}}},
                      {"_expText", {{"ref", id + 7}}},
                      {"_modifierText", {{"ref", id + 9}}},
                      {"_background", {{"ref", id + 11}}}}}}}},
                 {"children",
                  {Labelled(name + " Select", id + 2, "Button"),
                   Labelled(name + " Confirm", id + 4, "Button"), Labelled(name + " Exp", id + 6, "Text"),
                   Labelled(name + " Modifier", id + 8, "Text"),
                   Labelled(name + " Background", id + 10, "Image")}}});
        }
        // The image, text and loading fields refer to plain objects without components, while
        // _button refers to the Button component beside this one.
        children.push_back({{"name", "Premium"},
                            {"id", PANEL + 200},
                            {"components",
                             {{{"type", "Button"}, {"id", PANEL + 201}},
                              {{"type", "AdsGetButton"},
                               {"id", PANEL + 202},
                               {"fields",
                                {{"_button", {{"ref", PANEL + 201}}},
                                 {"_adsImage", {{"ref", PANEL + 203}}},
                                 {"_adsText", {{"ref", PANEL + 204}}},
                                 {"_loadingImage", {{"ref", PANEL + 205}}}}}}}},
                            {"children",
                             {{{"name", "Premium Image"}, {"id", PANEL + 203}},
                              {{"name", "Premium Text"}, {"id", PANEL + 204}},
                              {{"name", "Premium Loading"}, {"id", PANEL + 205}}}}});
        return {{"name", "Panel"},
                {"id", PANEL},
                {"active", false},
                {"components",
                 {{{"type", "Tessary.Grade.UI.GradePanel"},
                   {"id", PANEL + 1},
                   {"fields",
                    {{"_levelText", {{"ref", PANEL + 3}}},
                     {"_cells", cellRefs},
                     {"_adsGetButton", {{"ref", PANEL + 202}}}}}}}},
                {"children", children}};
    }

    // A grade with several variants needs the shot that belongs to the panel; a single variant has
    // nothing to choose, so it gets a shot that ends by itself after 1 s.
    static nlohmann::json ShotObject(bool panelShot) {
        nlohmann::json shot = panelShot
                                  ? nlohmann::json{{"type", "Tessary.Camera.CinemachineGradePanelTransition"}}
                                  : nlohmann::json{{"type", "Tessary.Camera.CinemachineCameraTransition"},
                                                   {"fields", {{"_duration", 1}}}};
        shot["id"] = SHOT + 2;
        // Indexing creates "fields" when it is absent, as with the panel shot, and otherwise adds
        // the camera next to the timed shot's _duration.
        shot["fields"]["_camera"] = {{"ref", SHOT + 1}};
        // The camera's priority of -1 ranks it below cameras of zero or higher. It follows a
        // target of its own at (6, 0, 6), and Live() reports "Shot" while it is the live camera.
        return {{"name", "Shot"},
                {"id", SHOT},
                {"components",
                 {{{"type", "VirtualCamera"},
                   {"id", SHOT + 1},
                   {"fields", {{"_priority", -1}, {"_follow", {{"ref", SHOT + 5}}}}}},
                  shot}},
                {"children", {{{"name", "Shot Target"}, {"id", SHOT + 5}, {"position", {6, 0, 6}}}}}};
    }
};
