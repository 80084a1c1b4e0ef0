/*
 * Builds the game's rules for scenes and hooks them into the engine, which runs them on each scene
 * it composes. Most rules look at one component and answer with nothing or with a fault that names
 * the field to set. Order rules tie a component to others that have to be set up before it, and
 * the two rule classes here compare components across the whole scene. One filled rule set is
 * shared by all scenes, so the rules keep no state between runs.
 */
#include "game/GameSceneChecks.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/customers/Consumer.h"
#include "game/customers/ConsumerGenerator.h"
#include "game/customers/OrderLoader.h"
#include "game/customers/Thief.h"
#include "game/customers/ThiefSpawner.h"
#include "game/foundation/Animations/BoxAnimation.h"
#include "game/foundation/Boot/Transition.h"
#include "game/foundation/Camera/DirectCamera.h"
#include "game/foundation/Camera/FollowCamera.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/goods/objects/CarriedBox.h"
#include "game/goods/storages/CashTableStorage.h"
#include "game/goods/storages/ShelfStorage.h"
#include "game/interface/AdsGetButton.h"
#include "game/interface/BonusRewardMenu.h"
#include "game/interface/ConsumerGathererView.h"
#include "game/interface/MoneyNotification.h"
#include "game/interface/MoneySpawner.h"
#include "game/interface/Options.h"
#include "game/interface/OrderPanel.h"
#include "game/interface/RewardMenu.h"
#include "game/interface/StarsSpawner.h"
#include "game/interface/SwitchCarRewardMenu.h"
#include "game/interface/TableOrdersView.h"
#include "game/interface/tapMenu.h"
#include "game/interface/upgrades/UpgradePlate.h"
#include "game/progression/RewardSpawner.h"
#include "game/progression/bonus/BaseBonusWithGroundActivator.h"
#include "game/progression/experience/LevelPanel.h"
#include "game/progression/experience/LevelRewarder.h"
#include "game/progression/experience/Progressbar.h"
#include "game/progression/levels/Level.h"
#include "game/progression/quests/BringResTutorialPart.h"
#include "game/progression/quests/BuildTutorialPart.h"
#include "game/progression/quests/ComplecsTutorialPart.h"
#include "game/progression/quests/GatherTutorialPart.h"
#include "game/progression/quests/Quest.h"
#include "game/progression/quests/RewardTutorialPart.h"
#include "game/progression/quests/RouterTutorialPart.h"
#include "game/progression/quests/StoreInResourceLoaderTutorialPart.h"
#include "game/progression/quests/StoreInShelfTutorialPart.h"
#include "game/progression/quests/TradeTutorialPart.h"
#include "game/progression/quests/UpgradeTutorialPart.h"
#include "game/progression/quests/WaitTutorialPart.h"
#include "game/progression/upgrades/BaseWorkerUpgrader.h"
#include "game/staff/BaseWorkerAI.h"
#include "game/staff/Cashier.h"
#include "game/workplace/WorkplaceSceneRules.h"
#include "game/workplace/audio/BuyPlaceSounds.h"
#include "game/workplace/audio/IconSounds.h"
#include "game/workplace/audio/SoundActivationZone.h"
#include "game/workplace/audio/SoundEffect.h"
#include "game/workplace/audio/TrashAudioTurner.h"

#include <memory>
#include <set>
#include <string>
#include <utility>

namespace {

// Shelves keep their count under their object's name and good: two alike would share one save.
class ShelfSaveRule final : public SceneRule {
  public:
    // Collects a pair of object name and good per shelf. The insert reports false when the pair is
    // already there, so the first shelf of a pair passes and each later one is failed. Two shelves
    // both named "Shelf" are fine as long as their goods differ.
    void Check(const SceneCheckContext& context) const override {
        std::set<std::pair<std::string, ConsumableType>> seen;
        for (const BaseShelfStorage* shelf : context.All<BaseShelfStorage>()) {
            // Uses `CarriedGood`, the good the shelf makes, rather than its `_consumableType`
            // field; a separate rule below requires the two to agree.
            if (!seen.insert({shelf->GetGameObject().Name(), shelf->CarriedGood()}).second) {
                context.Fail(
                    *shelf, "_consumableType",
                    "another shelf of this name keeps the same good; name each shelf of a good apart");
            }
        }
    }
};

// A gathering cashier that finds its shelves at start hands goods in at a shelf's first usage
// position, so every shelf of a good it handles needs one.
class GatheredShelfRule final : public SceneRule {
  public:
    // Starts from the cashiers, so a shelf without usage positions is accepted as long as no
    // cashier needs it.
    void Check(const SceneCheckContext& context) const override {
        for (const Cashier* cashier : context.All<Cashier>()) {
            // Both conditions are needed: a cashier that does not gather, or does not find its
            // shelves at start, puts no demand on them here.
            if (!cashier->WithGathering() || !cashier->FindsShelvesAtStart()) {
                continue;
            }
            // Goods are checked entry by entry, so a good handled by two cashiers is looked at
            // twice and an unusable shelf can be failed more than once.
            for (const ConsumableWithPath& entry : cashier->StoragesWithPath()) {
                CheckShelvesOf(context, entry.GetConsumableType());
            }
        }
    }

  private:
    // Fails all shelves of the good that lack a position, not just the first, because the cashier
    // may be sent to any of them.
    static void CheckShelvesOf(const SceneCheckContext& context, ConsumableType good) {
        for (const BaseShelfStorage* shelf : context.All<BaseShelfStorage>()) {
            if (shelf->GetConsumableType() == good && shelf->StandingPoints().empty()) {
                context.Fail(
                    *shelf, "_usagePositions",
                    "is empty, yet a gathering cashier fills this shelf and needs a place to stand at");
            }
        }
    }
};

// Components whose own Validate names the field a scene must set.
template <class... T> void AddValidateRules(SceneCheck& check) {
    (check.Add(std::make_unique<FieldRule<T>>([](const T& component) { return component.Validate(); })), ...);
}

} // namespace

// Fills `check` with one rule object per concern; the check takes ownership of each. A new
// component with its own `Validate` needs its type added to one of the `AddValidateRules` lists,
// or that method is not consulted from here.
void AddGameSceneRules(SceneCheck& check) {
    check.Add(std::make_unique<ShelfSaveRule>());
    // The field says which good the shelf claims to hold, while `CarriedGood` follows from the
    // goods it makes. Rules above read both, so a mismatch would have them judge different goods
    // for the same shelf.
    check.Add(std::make_unique<FieldRule<BaseShelfStorage>>([](const BaseShelfStorage& shelf) {
        return shelf.GetConsumableType() == shelf.CarriedGood()
                   ? std::nullopt
                   : std::optional<FieldFault>(
                         {"_consumableType", "the shelf's good differs from the goods it makes"});
    }));
    // Walks from the box to the trash can it refers to, so the fault lands on the box's
    // `_trashcan` field. A can no box refers to may have a trigger. The return type is spelled out
    // because the branches return different types.
    check.Add(std::make_unique<FieldRule<CarriedBox>>([](const CarriedBox& box) -> std::optional<FieldFault> {
        const Trashcan* can = box.GetTrashcan();
        // A box without a can has nothing to throw goods into it, so it passes.
        if (!can) {
            return std::nullopt;
        }
        for (const engine::Collider* collider : can->GetGameObject().GetComponents<engine::Collider>()) {
            // One trigger among the can's colliders is enough for a fault; solid colliders are
            // fine.
            if (collider->IsTrigger()) {
                return FieldFault{"_trashcan", "the box's trash can has a trigger: carriers walking by would "
                                               "throw their goods into the customer's box"};
            }
        }
        return std::nullopt;
    }));
    // The box is the one that depends and the animation is what it depends on; the function hands
    // the rule the objects that have to be ready first.
    check.Add(std::make_unique<OrderRule<CarriedBox, BoxAnimation>>(
        [](const CarriedBox& box) { return std::vector<const BoxAnimation*>{box.GetBoxAnimation()}; },
        "the box opens in its enabled step, before its animation has had its creation step"));
    check.Add(
        std::make_unique<FieldRule<Consumer>>([](const Consumer& customer) { return customer.Validate(); }));
    check.Add(std::make_unique<FieldRule<BaseConsumerGenerator>>(
        [](const BaseConsumerGenerator& spawner) { return spawner.Validate(); }));
    check.Add(
        std::make_unique<FieldRule<OrderLoader>>([](const OrderLoader& point) { return point.Validate(); }));
    check.Add(std::make_unique<FieldRule<BaseWorkerAI>>(
        [](const BaseWorkerAI& worker) { return worker.Validate(); }));
    // Needs shelves as well as cashiers, so it is a rule over the whole scene rather than one on a
    // field.
    check.Add(std::make_unique<GatheredShelfRule>());
    check.Add(
        std::make_unique<FieldRule<FollowCamera>>([](const FollowCamera& rig) { return rig.Validate(); }));
    check.Add(
        std::make_unique<FieldRule<OrderPanel>>([](const OrderPanel& slot) { return slot.Validate(); }));
    check.Add(std::make_unique<FieldRule<ConsumerGathererView>>(
        [](const ConsumerGathererView& view) { return view.Validate(); }));
    check.Add(std::make_unique<FieldRule<TableOrdersView>>(
        [](const TableOrdersView& view) { return view.Validate(); }));
    // The quest chain times each step's start by the flight: a rig that cannot move would never
    // arrive.
    check.Add(std::make_unique<FieldRule<DirectCamera>>([](const DirectCamera& rig) {
        // The comparison also turns down a speed that is not a number, as well as zero and
        // negative ones.
        return rig.Speed() > 0 ? std::nullopt : std::optional<FieldFault>({"_speed", "must be above 0"});
    }));
    // Each type in the list becomes a separate rule that calls that type's `Validate`. The lists
    // are split only for reading; all of them go into the same check.
    AddValidateRules<BuildTutorialPart, GatherTutorialPart, Quest, StoreInResourceLoaderTutorialPart,
                     TradeTutorialPart>(check);
    AddValidateRules<BringResTutorialPart, ComplecsTutorialPart, RewardTutorialPart, RouterTutorialPart,
                     StoreInShelfTutorialPart, WaitTutorialPart>(check);
    AddValidateRules<UpgradeTutorialPart, StarsSpawner, Tessary::Rewarder::LevelRewarder,
                     Tessary::Grade::UI::LevelPanel, Tessary::Grade::UI::Progressbar>(check);
    AddValidateRules<AdsGetButton, BonusRewardMenu, MoneyNotification, MoneySpawner, Options, RewardMenu,
                     RewardSpawner, SwitchCarRewardMenu, tapMenu, UpgradePlate>(check);
    AddValidateRules<Level, Transition::Transition, BaseBonusWithGroundActivator>(check);
    // Ties a level to its upgraders, since it reads their lines while being enabled.
    check.Add(std::make_unique<OrderRule<Level, BaseWorkerUpgrader>>(
        [](const Level& level) {
            // Copies the list to get pointers to const. `Upgraders` is called twice, so it has to
            // give the same container both times for the two iterators to belong together.
            return std::vector<const BaseWorkerUpgrader*>(level.Upgraders().begin(), level.Upgraders().end());
        },
        "the level list reads the upgrade lines in its enabled step, before the upgrader has set them up"));
    // The workplace's rules go into the same set, so they run in the same pass over a scene.
    AddWorkplaceSceneRules(check);
    AddValidateRules<Tessary::Audio::SoundEffect, Tessary::Audio::SoundActivationZone,
                     Tessary::Audio::TrashAudioTurner, Tessary::Audio::UI::MoneySounds,
                     Tessary::Audio::UI::StarsSounds, Tessary::Audio::BuyPlace::BuyPlaceSound>(check);
    // Cash tables, dining tables and carts.
    AddValidateRules<CashTableStorage>(check);
    // The thief's raids.
    AddValidateRules<ThiefSpawner, Thief>(check);
}

// Has to run once per engine, before the first scene is loaded, as a scene composed earlier would
// not be checked. A second call would add a second composer and run the rules twice.
void InstallGameSceneCheck(engine::Engine& engine) {
    auto check = std::make_shared<SceneCheck>();
    AddGameSceneRules(*check);
    // The lambda holds the rule set by shared pointer, which keeps it alive after this function
    // returns and lets the lambda be copied. The engine is held by reference and so has to outlive
    // the lambda.
    engine.AddSceneComposer([check, &engine](engine::Scene& scene) { check->Run(engine, scene); });
}
