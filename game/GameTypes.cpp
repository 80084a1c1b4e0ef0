/*
 * Gives the game's component classes the text names they go by in the engine's type registry.
 * `CreateGameEngine` calls it right after constructing the engine, ahead of the modules and the
 * scene check, so the names are in place before a scene is loaded. It is one straight list without
 * conditions, and a last call adds the workplace's sound types to the same registry. Each class is
 * a template argument, which is why its header is included above.
 */
#include "game/GameTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/customers/CarConsumer.h"
#include "game/customers/CarConsumerGenerator.h"
#include "game/customers/CarOrderLoader.h"
#include "game/customers/Catcher.h"
#include "game/customers/Consumer.h"
#include "game/customers/ConsumerGenerator.h"
#include "game/customers/ConsumersQueue.h"
#include "game/customers/DistributeSystem.h"
#include "game/customers/IndependanteTessaryConsumer.h"
#include "game/customers/IndependentConsumer.h"
#include "game/customers/IndependentOrderLoader.h"
#include "game/customers/IndependentTableOrderLoader.h"
#include "game/customers/Order.h"
#include "game/customers/OrderGenerator.h"
#include "game/customers/TableConsumer.h"
#include "game/customers/TableOrderLoader.h"
#include "game/customers/TessaryOrderLoader.h"
#include "game/customers/Thief.h"
#include "game/customers/ThiefSpawner.h"
#include "game/foundation/Animations/BeeAnimation.h"
#include "game/foundation/Animations/BoxAnimation.h"
#include "game/foundation/Animations/BuildAnimation.h"
#include "game/foundation/Animations/BusAnimation.h"
#include "game/foundation/Animations/DissapearAnimation.h"
#include "game/foundation/Animations/OpenDoorAnimation.h"
#include "game/foundation/Animations/PlantAnimation.h"
#include "game/foundation/Animations/PunchAnimation.h"
#include "game/foundation/Animations/UINotificationAnimation.h"
#include "game/foundation/Animations/UpgradePlaneBuildAnimation.h"
#include "game/foundation/Audio/MusicTurner.h"
#include "game/foundation/Audio/SoundsTurner.h"
#include "game/workplace/audio/AudioTypes.h"
#include "game/foundation/Boot/Preload.h"
#include "game/foundation/Boot/Transition.h"
#include "game/foundation/Camera/CameraChanger.h"
#include "game/foundation/Camera/CinemachineCameraTransition.h"
#include "game/foundation/Camera/CinemachineGradePanelTransition.h"
#include "game/foundation/Camera/DirectCamera.h"
#include "game/foundation/Camera/FollowCamera.h"
#include "game/foundation/Indicator/AudioIndicator.h"
#include "game/foundation/Indicator/BaseIndicator.h"
#include "game/foundation/Indicator/ParticlesIndicator.h"
#include "game/foundation/Indicator/SignIndicator.h"
#include "game/foundation/Indicator/VibrationIndicator.h"
#include "game/foundation/Installers/BindInstaller.h"
#include "game/foundation/Installers/CinemachineInstaller.h"
#include "game/foundation/Installers/ExperienceInstaller.h"
#include "game/foundation/Installers/GoodsPoolsInstaller.h"
#include "game/foundation/Installers/GradeInstaller.h"
#include "game/foundation/Installers/MoneyUIPoolInstaller.h"
#include "game/foundation/Installers/NPCPoolsInstaller.h"
#include "game/foundation/Installers/SettingsInstaller.h"
#include "game/foundation/Installers/ShopInstaller.h"
#include "game/foundation/Settings/SettingSegment.h"
#include "game/foundation/Utilities/BaseActivator.h"
#include "game/foundation/Utilities/BaseQueue.h"
#include "game/foundation/Utilities/ButtonActivator.h"
#include "game/foundation/Utilities/CollidersTurner.h"
#include "game/foundation/Utilities/Follow.h"
#include "game/foundation/Utilities/MovementGrapgh.h"
#include "game/foundation/Utilities/StartQuestActivator.h"
#include "game/goods/fabrics/FabricLeaves.h"
#include "game/goods/fabrics/MilkFabric.h"
#include "game/goods/fabrics/MoneyFabric.h"
#include "game/goods/fabrics/PaperFabric.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/gatherers/CarGatherer.h"
#include "game/goods/gatherers/ConsumerGatherer.h"
#include "game/goods/gatherers/MoneyGatherer.h"
#include "game/goods/gatherers/PlayerGatherer.h"
#include "game/goods/movement/BaseMover.h"
#include "game/goods/movement/ConsumerMover.h"
#include "game/goods/movement/FollowJoystick.h"
#include "game/goods/movement/MoveTo.h"
#include "game/goods/movement/NPCMover.h"
#include "game/goods/movement/Player.h"
#include "game/goods/movement/PlayerMover.h"
#include "game/goods/objects/CarriedBox.h"
#include "game/goods/objects/CarriedGoods.h"
#include "game/goods/objects/CarriedMoney.h"
#include "game/goods/objects/CarriedPaper.h"
#include "game/goods/objects/ConsumableSources.h"
#include "game/goods/storages/CarLoader.h"
#include "game/goods/storages/CartStorage.h"
#include "game/goods/storages/CashTableStorage.h"
#include "game/goods/storages/MoneyStorage.h"
#include "game/goods/storages/NoLimitGatherStorage.h"
#include "game/goods/storages/PartCashTableStorage.h"
#include "game/goods/storages/PaymentStorage.h"
#include "game/goods/storages/ResourceLoader.h"
#include "game/goods/storages/ShelfStorage.h"
#include "game/goods/storages/Storage.h"
#include "game/goods/storages/StorageSaver.h"
#include "game/goods/storages/TableStorage.h"
#include "game/goods/trash/Trashcan.h"
#include "game/goods/trash/TrashcanAnimation.h"
#include "game/goods/zones/ActivationZone.h"
#include "game/goods/zones/ChangeCameraZone.h"
#include "game/goods/zones/PlayerStandingActivationZone.h"
#include "game/goods/zones/ScaleZone.h"
#include "game/goods/zones/TriggerActivationZone.h"
#include "game/interface/AdsGetButton.h"
#include "game/interface/BonusEffectView.h"
#include "game/interface/BonusRewardMenu.h"
#include "game/interface/ConsumerGathererView.h"
#include "game/interface/ExperienceStar.h"
#include "game/interface/LevelPlate.h"
#include "game/interface/LoadingImage.h"
#include "game/interface/LookAtCamera.h"
#include "game/interface/MoneyNotification.h"
#include "game/interface/MoneySpawner.h"
#include "game/interface/MoneyUI.h"
#include "game/interface/OnPressButton.h"
#include "game/interface/Options.h"
#include "game/interface/OrderPanel.h"
#include "game/interface/Progressbar.h"
#include "game/interface/RateUs.h"
#include "game/interface/RewardMenu.h"
#include "game/interface/StarsSpawner.h"
#include "game/interface/SwitchCarRewardMenu.h"
#include "game/interface/TableOrdersView.h"
#include "game/interface/UIMenu.h"
#include "game/interface/ads/AdsControllers.h"
#include "game/interface/ads/AdsManager.h"
#include "game/interface/analytics/Analizer.h"
#include "game/interface/analytics/MobileAnalytics.h"
#include "game/interface/analytics/ProductAnalyticsStarter.h"
#include "game/interface/analytics/SocialSdkStarter.h"
#include "game/interface/cheats/AdCheat.h"
#include "game/interface/cheats/CameraCheat.h"
#include "game/interface/cheats/CheatPanelToggle.h"
#include "game/interface/cheats/CtrPanel.h"
#include "game/interface/cheats/LevelCheat.h"
#include "game/interface/cheats/SpeedCheat.h"
#include "game/interface/tapMenu.h"
#include "game/interface/upgrades/UpgradeBackPanels.h"
#include "game/interface/upgrades/UpgradePanel.h"
#include "game/interface/upgrades/UpgradePlate.h"
#include "game/interface/upgrades/UpgradePlateSorter.h"
#include "game/progression/RewardSpawner.h"
#include "game/progression/bonus/ATM.h"
#include "game/progression/bonus/AvailablePositions.h"
#include "game/progression/bonus/BonusChoiser.h"
#include "game/progression/bonus/ButtonMoneyBonuses.h"
#include "game/progression/bonus/CarCalling.h"
#include "game/progression/bonus/FloorBonuses.h"
#include "game/progression/bonus/SingleBonusChoiser.h"
#include "game/progression/experience/LevelPanel.h"
#include "game/progression/experience/LevelRewarder.h"
#include "game/progression/experience/Progressbar.h"
#include "game/progression/levels/Level.h"
#include "game/progression/places/BuildPlace.h"
#include "game/progression/places/BuyBlockPlace.h"
#include "game/progression/places/BuyFarmPlace.h"
#include "game/progression/places/HiringWorkerPlace.h"
#include "game/progression/pointers/AirArrowTutorPointer.h"
#include "game/progression/pointers/GroundArrowTutorPointer.h"
#include "game/progression/pointers/UIPointer.h"
#include "game/progression/quests/ActivationZoneTutorialPart.h"
#include "game/progression/quests/BringResTutorialPart.h"
#include "game/progression/quests/BuildTutorialPart.h"
#include "game/progression/quests/ComplecsTutorialPart.h"
#include "game/progression/quests/GatherTutorialPart.h"
#include "game/progression/quests/Quest.h"
#include "game/progression/quests/QuestPanel.h"
#include "game/progression/quests/RewardTutorialPart.h"
#include "game/progression/quests/RouterTutorialPart.h"
#include "game/progression/quests/StoreInResourceLoaderTutorialPart.h"
#include "game/progression/quests/StoreInShelfTutorialPart.h"
#include "game/progression/quests/TradeTutorialPart.h"
#include "game/progression/quests/Tutorial.h"
#include "game/progression/quests/UpgradeTutorialPart.h"
#include "game/progression/quests/WaitTutorialPart.h"
#include "game/progression/upgrades/CashierUpgrader.h"
#include "game/progression/upgrades/FabricUpgrader.h"
#include "game/progression/upgrades/PlayerUpgrader.h"
#include "game/progression/upgrades/ShelfStorageUpgrader.h"
#include "game/staff/Assistant.h"
#include "game/staff/Cashier.h"
#include "game/staff/Waiter.h"
#include "game/workplace/bonus/CoffeeBonus.h"
#include "game/workplace/bonus/CoffeeFabric.h"
#include "game/workplace/bonus/HappyBonus.h"
#include "game/workplace/bonus/MoneyBonus.h"
#include "game/workplace/composition/Block.h"
#include "game/workplace/composition/BlockInstallers.h"
#include "game/workplace/composition/CharacterInstallers.h"
#include "game/workplace/composition/CharacterMachines.h"
#include "game/workplace/composition/PlayerTriggerActivator.h"
#include "game/workplace/composition/WorkplacePoolsInstaller.h"
#include "game/workplace/grades/GradeBonus.h"
#include "game/workplace/grades/GradePanel.h"
#include "game/workplace/grades/GradePlace.h"
#include "game/workplace/grades/Graders.h"
#include "game/workplace/npc/MoveData.h"
#include "game/workplace/repairer/NPCGrader.h"
#include "game/workplace/repairer/Repairer.h"
#include "game/workplace/repairer/RepairerData.h"
#include "game/workplace/rooms/RoomWithBreakTimer.h"
#include "game/workplace/secretary/Secretary.h"
#include "game/workplace/secretary/SecretaryData.h"
#include "game/workplace/quests/BringCoffeeTutorialPart.h"
#include "game/workplace/toilets/Toilet.h"
#include "game/workplace/toilets/ToiletRoom.h"
#include "game/workplace/workers/Worker.h"
#include "game/workplace/ui/TurnUIPointerZone.h"
#include "game/workplace/ui/UIInstaller.h"
#include "game/workplace/workers/WorkerData.h"

// A new component class needs a line here. The compiler checks the class but not the string: a
// typo in the name still builds, and so does a name that belongs to another class. Renaming a
// class leaves its string alone, which lets code be renamed without touching data that uses the
// old name.
void RegisterGameTypes(engine::TypeRegistry& registry) {
    registry.Register<Preload>("Preload");
    // A dot in a name stands for "::" in the class's path, so the first word here is the namespace
    // and the second the class. The scene check also calls this class's `Validate`.
    registry.Register<Transition::Transition>("Transition.Transition");
    // Classes outside a namespace go by their bare class name, as most of this list does.
    registry.Register<BuildAnimation>("BuildAnimation");
    registry.Register<UpgradePlaneBuildAnimation>("UpgradePlaneBuildAnimation");
    // The scene check has an order rule for this one: a CarriedBox opens while it is being
    // enabled, so its animation has to be past its creation step by then.
    registry.Register<BoxAnimation>("BoxAnimation");
    registry.Register<BeeAnimation>("BeeAnimation");
    registry.Register<BusAnimation>("BusAnimation");
    // The spelling in the string is the key itself. Changing a letter here alone would leave data
    // written with this name without a match.
    registry.Register<DissapearAnimation>("DissapearAnimation");
    registry.Register<PlantAnimation>("PlantAnimation");
    registry.Register<PunchAnimation>("PunchAnimation");
    registry.Register<UINotificationAnimation>("UINotificationAnimation");
    // The only animation in this group that lives in a namespace, hence the only one with a dotted
    // name.
    registry.Register<ProceduralAnimation::OpenDoorAnimation>("ProceduralAnimation.OpenDoorAnimation");
    registry.Register<BindInstaller>("BindInstaller");
    registry.Register<CinemachineInstaller>("CinemachineInstaller");
    // These two camera classes carry the Tessary prefix while CinemachineInstaller above does not:
    // each string follows its own class's path, not the group it is listed in.
    registry.Register<Tessary::Camera::CinemachineCameraTransition>(
        "Tessary.Camera.CinemachineCameraTransition");
    registry.Register<Tessary::Camera::CinemachineGradePanelTransition>(
        "Tessary.Camera.CinemachineGradePanelTransition");
    // A scene with this camera needs a `_speed` above 0. The quest chain waits for the camera's
    // flight, and one that cannot move would hold it up.
    registry.Register<DirectCamera>("DirectCamera");
    registry.Register<CameraChanger>("CameraChanger");
    // Its `Validate` is one of the scene check's field rules, so a badly set up follow camera
    // fails the scene as it loads.
    registry.Register<FollowCamera>("FollowCamera");
    // This is the global Activator namespace. Tessary has one of the same name, whose
    // PlayerTriggerActivator is registered further down with the longer prefix.
    registry.Register<Activator::BaseActivator>("Activator.BaseActivator");
    registry.Register<Activator::ButtonActivator>("Activator.ButtonActivator");
    registry.Register<Activator::StartQuestActivator>("Activator.StartQuestActivator");
    // The queue base sits in a namespace of its own, while the customers' queues further down are
    // registered under bare names.
    registry.Register<Queue::BaseQueue>("Queue.BaseQueue");
    registry.Register<CollidersTurner>("CollidersTurner");
    registry.Register<Follow>("Follow");
    registry.Register<MovementGrapgh>("MovementGrapgh");
    registry.Register<ExperienceInstaller>("ExperienceInstaller");
    registry.Register<GradeInstaller>("GradeInstaller");
    registry.Register<NPCPoolsInstaller>("NPCPoolsInstaller");
    // Both of these pool installers are in the Tessary namespace, unlike NPCPoolsInstaller just
    // above, so their names need the prefix.
    registry.Register<Tessary::MoneyUIPoolInstaller>("Tessary.MoneyUIPoolInstaller");
    registry.Register<Tessary::StarsPoolInstaller>("Tessary.StarsPoolInstaller");
    registry.Register<ShopInstaller>("ShopInstaller");
    // A can that a CarriedBox refers to must have no trigger collider, or carriers walking past
    // would throw their goods into the customer's box. The scene check reports that on the box,
    // not on the can.
    registry.Register<Trashcan>("Trashcan");
    registry.Register<TrashcanAnimation>("TrashcanAnimation");
    registry.Register<Order>("Order");
    registry.Register<OrderGenerator>("OrderGenerator");
    // The repeated words are one class name. There is no dot because no namespace is involved.
    registry.Register<OrderGenBigConsumablesOrderGenerator>("OrderGenBigConsumablesOrderGenerator");
    registry.Register<UnlimitedOrderGenerator>("UnlimitedOrderGenerator");
    // SettingsInstaller is in Tessary::UI while the segment on the next line is in the global
    // UI::Settings. Shortening the first name to "UI" would point at a different namespace.
    registry.Register<Tessary::UI::SettingsInstaller>("Tessary.UI.SettingsInstaller");
    registry.Register<UI::Settings::SettingSegment>("UI.Settings.SettingSegment");
    // The global Audio namespace, not Tessary::Audio, which holds the sound components that the
    // scene rules name.
    registry.Register<Audio::MusicTurner>("Audio.MusicTurner");
    registry.Register<Audio::SoundsTurner>("Audio.SoundsTurner");
    // The base indicator has an entry next to its more specific kinds, so it can be asked for by
    // name as well.
    registry.Register<Indicator::BaseIndicator>("Indicator.BaseIndicator");
    registry.Register<Indicator::ParticlesIndicator>("Indicator.ParticlesIndicator");
    registry.Register<Indicator::SignIndicator>("Indicator.SignIndicator");
    registry.Register<Indicator::AudioIndicator>("Indicator.AudioIndicator");
    registry.Register<Indicator::VibrationIndicator>("Indicator.VibrationIndicator");
    // Tessary has another class with this same last name, registered near the end. The prefix is
    // all that tells the two entries apart.
    registry.Register<ConsumablesPoolsInstallerLevel1>("ConsumablesPoolsInstallerLevel1");
    // "Level", "Level1" and "Level2" are three separate classes, so the number is a needed part of
    // the name and leaving it off picks another installer.
    registry.Register<ConsumablesPoolsInstallerLevel>("ConsumablesPoolsInstallerLevel");
    registry.Register<ConsumablesPoolBreadFabricInstaller>("ConsumablesPoolBreadFabricInstaller");
    registry.Register<ConsumablesPoolBurgerLevelInstaller>("ConsumablesPoolBurgerLevelInstaller");
    registry.Register<ConsumablesPoolCoffeeLevelInstaller>("ConsumablesPoolCoffeeLevelInstaller");
    registry.Register<ConsumablesPoolIceCreamLevelInstaller>("ConsumablesPoolIceCreamLevelInstaller");
    registry.Register<ConsumablesPoolPizzaFabricInstaller>("ConsumablesPoolPizzaFabricInstaller");
    registry.Register<ConsumablesPoolsInstallerLevel2>("ConsumablesPoolsInstallerLevel2");
    // As with the indicators, the base mover can be named directly beside the movers for
    // particular characters.
    registry.Register<BaseMover>("BaseMover");
    registry.Register<NPCMover>("NPCMover");
    registry.Register<ConsumerMover>("ConsumerMover");
    registry.Register<PlayerMover>("PlayerMover");
    registry.Register<Player>("Player");
    registry.Register<PlayerGatherer>("PlayerGatherer");
    registry.Register<MoneyGatherer>("MoneyGatherer");
    registry.Register<MoveTo>("MoveTo");
    registry.Register<FollowJoystick>("FollowJoystick");
    // Each kind of carried good is a class of its own, so a new kind needs a new line. Shelves are
    // tied to these kinds: the scene check fails a shelf whose `_consumableType` differs from the
    // good it makes.
    registry.Register<CarriedWheat>("CarriedWheat");
    registry.Register<CarriedCorn>("CarriedCorn");
    registry.Register<CarriedEgg>("CarriedEgg");
    registry.Register<CarriedMilk>("CarriedMilk");
    registry.Register<CarriedFlour>("CarriedFlour");
    registry.Register<CarriedBread>("CarriedBread");
    registry.Register<CarriedStrawberry>("CarriedStrawberry");
    registry.Register<CarriedJam>("CarriedJam");
    registry.Register<CarriedYougurt>("CarriedYougurt");
    registry.Register<CarriedTomato>("CarriedTomato");
    registry.Register<CarriedCoffee>("CarriedCoffee");
    registry.Register<CarriedPizza>("CarriedPizza");
    registry.Register<CarriedCoffeeBeans>("CarriedCoffeeBeans");
    registry.Register<CarriedCheese>("CarriedCheese");
    registry.Register<CarriedKetchup>("CarriedKetchup");
    registry.Register<CarriedIceCream>("CarriedIceCream");
    registry.Register<CarriedMilkShake>("CarriedMilkShake");
    registry.Register<CarriedMuffin>("CarriedMuffin");
    registry.Register<CarriedCakePiece>("CarriedCakePiece");
    registry.Register<CarriedHoneycomb>("CarriedHoneycomb");
    registry.Register<CarriedFlower>("CarriedFlower");
    registry.Register<CarriedTeaCup>("CarriedTeaCup");
    registry.Register<CarriedMushroom>("CarriedMushroom");
    registry.Register<CarriedTomatoPizza>("CarriedTomatoPizza");
    registry.Register<CarriedCheesePizza>("CarriedCheesePizza");
    registry.Register<CarriedMushroomPizza>("CarriedMushroomPizza");
    registry.Register<CarriedPotato>("CarriedPotato");
    registry.Register<CarriedBeef>("CarriedBeef");
    registry.Register<CarriedBurger>("CarriedBurger");
    registry.Register<CarriedFries>("CarriedFries");
    registry.Register<CarriedChips>("CarriedChips");
    registry.Register<CarriedCola>("CarriedCola");
    registry.Register<CarriedToiletPaper>("CarriedToiletPaper");
    registry.Register<CarriedMoney>("CarriedMoney");
    registry.Register<CarriedPaper>("CarriedPaper");
    registry.Register<CarriedEmptyPaper>("CarriedEmptyPaper");
    // Subject to two scene rules: one on the trash can it refers to, and one on the order in which
    // it and its BoxAnimation are set up.
    registry.Register<CarriedBox>("CarriedBox");
    registry.Register<CarriedMaxIdentifier>("CarriedMaxIdentifier");
    // These nine are different classes from the carried ones: "Wheat" and "CarriedWheat" are both
    // valid names for different things. Each name here has a carried counterpart, but not the
    // other way round; CarriedEgg, for one, has no "Egg" beside it.
    registry.Register<Wheat>("Wheat");
    registry.Register<Corn>("Corn");
    registry.Register<Strawberry>("Strawberry");
    registry.Register<Tomato>("Tomato");
    registry.Register<Potato>("Potato");
    registry.Register<Mushroom>("Mushroom");
    registry.Register<Flower>("Flower");
    registry.Register<CoffeeBeans>("CoffeeBeans");
    registry.Register<Money>("Money");
    // The gatherers are registered per kind of character, and the name alone decides which one an
    // object gets. ConsumerGatherer and IndependentConsumerGatherer differ only by a prefix, so
    // they are easy to mix up.
    registry.Register<HumanGatherer>("HumanGatherer");
    registry.Register<AssistantGatherer>("AssistantGatherer");
    registry.Register<WaiterGatherer>("WaiterGatherer");
    registry.Register<ThiefGatherer>("ThiefGatherer");
    registry.Register<ConsumerGatherer>("ConsumerGatherer");
    registry.Register<IndependentConsumerGatherer>("IndependentConsumerGatherer");
    registry.Register<TableConsumerGatherer>("TableConsumerGatherer");
    registry.Register<CarGatherer>("CarGatherer");
    registry.Register<TriggerActivationZone>("TriggerActivationZone");
    registry.Register<ActivationZone>("ActivationZone");
    registry.Register<PlayerStandingActivationZone>("PlayerStandingActivationZone");
    registry.Register<ChangeCameraZone>("ChangeCameraZone");
    registry.Register<ScaleZone>("ScaleZone");
    // The scene check calls this class's `Validate`, so a customer with a required field unset is
    // found as the scene loads and not when the customer first acts.
    registry.Register<Consumer>("Consumer");
    registry.Register<IndependentConsumer>("IndependentConsumer");
    registry.Register<ConsumersQueue>("ConsumersQueue");
    registry.Register<ConsumersTradingQueue>("ConsumersTradingQueue");
    registry.Register<NotMovableConsumersQueue>("NotMovableConsumersQueue");
    // The matching scene rule is written for BaseConsumerGenerator, a class that has no name in
    // this list.
    registry.Register<ConsumerGenerator>("ConsumerGenerator");
    // Its `Validate` runs in the scene check too.
    registry.Register<OrderLoader>("OrderLoader");
    registry.Register<IndependentOrderLoader>("IndependentOrderLoader");
    registry.Register<Assistant>("Assistant");
    // A cashier that gathers and finds its shelves at start puts a demand on other objects: every
    // shelf of a good it handles needs at least one usage position to stand at.
    registry.Register<Cashier>("Cashier");
    registry.Register<Storage>("Storage");
    // A shelf's count is saved under its object's name and its good. Two bread shelves in a scene
    // therefore need different object names, while a bread shelf and a corn shelf may share one.
    // BaseShelfStorage, which the shelf rules are written for, has no entry here.
    registry.Register<BreadShelfStorage>("BreadShelfStorage");
    registry.Register<CheesePizzaShelfStorage>("CheesePizzaShelfStorage");
    registry.Register<CheeseShelfStorage>("CheeseShelfStorage");
    registry.Register<CoffeeBeansShelfStorage>("CoffeeBeansShelfStorage");
    registry.Register<CoffeeShelfStorage>("CoffeeShelfStorage");
    registry.Register<CornShelfStorage>("CornShelfStorage");
    registry.Register<EggShelfStorage>("EggShelfStorage");
    registry.Register<FlourShelfStorage>("FlourShelfStorage");
    registry.Register<JamShelfStorage>("JamShelfStorage");
    registry.Register<KetchupShelfStorage>("KetchupShelfStorage");
    registry.Register<MilkShelfStorage>("MilkShelfStorage");
    registry.Register<MushroomPizzaShelfStorage>("MushroomPizzaShelfStorage");
    registry.Register<MushroomShelfStorage>("MushroomShelfStorage");
    registry.Register<PizzaShelfStorage>("PizzaShelfStorage");
    registry.Register<StrawberryShelfStorage>("StrawberryShelfStorage");
    registry.Register<TomatoPizzaShelfStorage>("TomatoPizzaShelfStorage");
    registry.Register<TomatoShelfStorage>("TomatoShelfStorage");
    registry.Register<WheatShelfStorage>("WheatShelfStorage");
    registry.Register<YougurtShelfStorage>("YougurtShelfStorage");
    registry.Register<ResourceLoader>("ResourceLoader");
    registry.Register<PaymentStorage>("PaymentStorage");
    // The class name is repeated letter for letter, as elsewhere in the list; the string is a key
    // and not a label for players.
    registry.Register<NoLimitTualetPaperStorage>("NoLimitTualetPaperStorage");
    registry.Register<PaperStorageSaver>("PaperStorageSaver");
    registry.Register<MoneyStorage>("MoneyStorage");
    registry.Register<CheeseFabric>("CheeseFabric");
    // Not the only CoffeeFabric: Tessary::Fabric has one too, registered below under its dotted
    // name. The bare name always means this one.
    registry.Register<CoffeeFabric>("CoffeeFabric");
    registry.Register<EggFabric>("EggFabric");
    registry.Register<BeefFabric>("BeefFabric");
    registry.Register<MilkFabric>("MilkFabric");
    // Each of the four Car fabrics has a namesake without the prefix, such as BreadFabric for
    // CarBreadFabric. They are separate classes, so dropping the prefix in data does not fail as
    // an unknown name but picks the other fabric.
    registry.Register<CarBreadFabric>("CarBreadFabric");
    registry.Register<CarCheeseFabric>("CarCheeseFabric");
    registry.Register<CarFlourFabric>("CarFlourFabric");
    registry.Register<CarMilkFabric>("CarMilkFabric");
    registry.Register<BreadFabric>("BreadFabric");
    registry.Register<BurgerFabric>("BurgerFabric");
    registry.Register<CakePieceFabric>("CakePieceFabric");
    registry.Register<CheesePizzaFabric>("CheesePizzaFabric");
    registry.Register<ChipsFabric>("ChipsFabric");
    registry.Register<ColaFabric>("ColaFabric");
    registry.Register<FriesFabric>("FriesFabric");
    registry.Register<MuffinFabric>("MuffinFabric");
    registry.Register<MushroomPizzaFabric>("MushroomPizzaFabric");
    registry.Register<PizzaFabric>("PizzaFabric");
    registry.Register<TeaCupFabric>("TeaCupFabric");
    registry.Register<TomatoPizzaFabric>("TomatoPizzaFabric");
    registry.Register<FlourFabric>("FlourFabric");
    registry.Register<HoneyFabric>("HoneyFabric");
    registry.Register<IceCreamFabric>("IceCreamFabric");
    registry.Register<YougurtFabric>("YougurtFabric");
    registry.Register<JamFabric>("JamFabric");
    registry.Register<KetchupFabric>("KetchupFabric");
    registry.Register<MilkShakeFabric>("MilkShakeFabric");
    registry.Register<PaperFabric>("PaperFabric");
    // A class of its own beside PaperFabric, not a setting of it, so switching an object between
    // the two means changing its type name.
    registry.Register<IndependantePaperFabric>("IndependantePaperFabric");
    registry.Register<MoneyFabric>("MoneyFabric");
    // The scene check validates the fields of OrderPanel, ConsumerGathererView and
    // TableOrdersView, each through a rule of its own. CarConsumerGathererView is not named in a
    // rule there.
    registry.Register<OrderPanel>("OrderPanel");
    registry.Register<ConsumerGathererView>("ConsumerGathererView");
    registry.Register<CarConsumerGathererView>("CarConsumerGathererView");
    registry.Register<TableOrdersView>("TableOrdersView");
    registry.Register<LookAtCamera>("LookAtCamera");
    registry.Register<MobileAnalytics>("MobileAnalytics");
    registry.Register<Analizer>("Analizer");
    registry.Register<ProductAnalyticsStarter>("ProductAnalyticsStarter");
    registry.Register<SocialSdkStarter>("SocialSdkStarter");
    // Many of the menus and spawners from here on have their `Validate` called by the scene check,
    // among them this button, BonusRewardMenu, MoneyNotification and MoneySpawner. BonusEffectView
    // is not in that list, so a field it needs has to be looked after separately.
    registry.Register<AdsGetButton>("AdsGetButton");
    registry.Register<BonusRewardMenu>("BonusRewardMenu");
    registry.Register<BonusEffectView>("BonusEffectView");
    registry.Register<MoneyNotification>("MoneyNotification");
    registry.Register<MoneySpawner>("MoneySpawner");
    // MoneyUI and ExperienceStar are in Tessary::UI, while the MoneySpawner and StarsSpawner
    // listed beside them are global, so neighbours here do not share a prefix.
    registry.Register<Tessary::UI::MoneyUI>("Tessary.UI.MoneyUI");
    registry.Register<StarsSpawner>("StarsSpawner");
    registry.Register<Tessary::UI::ExperienceStar>("Tessary.UI.ExperienceStar");
    // This class and the two Tessary::Grade::UI ones after it are checked through their own
    // `Validate` when a scene is composed.
    registry.Register<Tessary::Rewarder::LevelRewarder>("Tessary.Rewarder.LevelRewarder");
    registry.Register<Tessary::Grade::UI::LevelPanel>("Tessary.Grade.UI.LevelPanel");
    // There is also a global Progressbar, registered a little further down. The scene check's rule
    // is for this one, so the bare-named bar is not covered by it.
    registry.Register<Tessary::Grade::UI::Progressbar>("Tessary.Grade.UI.Progressbar");
    registry.Register<RewardMenu>("RewardMenu");
    registry.Register<RewardSpawner>("RewardSpawner");
    registry.Register<OnPressButton>("OnPressButton");
    // One of the menus whose `Validate` the scene check calls.
    registry.Register<Options>("Options");
    registry.Register<RateUs>("RateUs");
    // The testers' cheat panel.
    registry.Register<CameraCheat>("CameraCheat");
    registry.Register<LevelCheat>("LevelCheat");
    registry.Register<CtrPanel>("CtrPanel");
    registry.Register<SpeedCheat>("SpeedCheat");
    // The cheat components are registered whether or not cheats are on, so a scene that contains
    // the panel has its types either way. The `cheats` option only decides whether the
    // CheatsAllowed module is created.
    registry.Register<CheatPanelToggle>("CheatPanelToggle");
    registry.Register<AdCheat>("AdCheat");
    // The global class, different from the one in Tessary::Grade::UI above.
    registry.Register<Progressbar>("Progressbar");
    registry.Register<SwitchCarRewardMenu>("SwitchCarRewardMenu");
    registry.Register<UIMenu>("UIMenu");
    registry.Register<UpgradePanel>("UpgradePanel");
    // Validated in the scene check, unlike the panel and the sorter around it, which have no rule
    // by name there.
    registry.Register<UpgradePlate>("UpgradePlate");
    registry.Register<UpgradePlateSorter>("UpgradePlateSorter");
    registry.Register<UpgradeBackPanels>("UpgradeBackPanels");
    registry.Register<UpgradeBackPanelsController>("UpgradeBackPanelsController");
    registry.Register<LoadingImage>("LoadingImage");
    // The small first letter belongs to the class name, so the string has it too.
    registry.Register<tapMenu>("tapMenu");
    registry.Register<LevelPlate>("LevelPlate");
    // Two scene rules concern a level: its own `Validate`, and one on order, since it reads its
    // upgraders' lines while being enabled and they have to be set up by then.
    registry.Register<Level>("Level");
    registry.Register<BuildPlace>("BuildPlace");
    registry.Register<BuyBlockPlace>("BuyBlockPlace");
    registry.Register<BuyFarmPlace>("BuyFarmPlace");
    registry.Register<HiringWorkerPlace>("HiringWorkerPlace");
    // The order rule for levels is written for BaseWorkerUpgrader, which has no entry in this
    // list; data picks one of these specific upgraders instead.
    registry.Register<CashierUpgrader>("CashierUpgrader");
    registry.Register<FabricUpgrader>("FabricUpgrader");
    registry.Register<ShelfStorageUpgrader>("ShelfStorageUpgrader");
    registry.Register<PlayerUpgrader>("PlayerUpgrader");
    registry.Register<AirArrowTutorPointer>("AirArrowTutorPointer");
    registry.Register<GroundArrowTutorPointer>("GroundArrowTutorPointer");
    // The two arrow pointers above are global classes, while this one and the two after it are in
    // Tessary::UI.
    registry.Register<Tessary::UI::UIPointer>("Tessary.UI.UIPointer");
    registry.Register<Tessary::UI::UIInstaller>("Tessary.UI.UIInstaller");
    registry.Register<Tessary::UI::TurnUIPointerZone>("Tessary.UI.TurnUIPointerZone");
    registry.Register<Tessary::Bonus::CoffeeBonus>("Tessary.Bonus.CoffeeBonus");
    registry.Register<Tessary::Bonus::HappyBonus>("Tessary.Bonus.HappyBonus");
    // Shares its last word with the global MoneyBonus registered below. Data that leaves out the
    // prefix would get that other class.
    registry.Register<Tessary::Bonus::MoneyBonus>("Tessary.Bonus.MoneyBonus");
    // The workplace's coffee fabric, a different class from the bare CoffeeFabric among the
    // fabrics above.
    registry.Register<Tessary::Fabric::CoffeeFabric>("Tessary.Fabric.CoffeeFabric");
    // Validated by the scene check together with most kinds of quest step. QuestPanel and Tutorial
    // are not named in the rules there.
    registry.Register<Quest>("Quest");
    registry.Register<QuestPanel>("QuestPanel");
    registry.Register<Tutorial>("Tutorial");
    // Each kind of quest step is a class, so a new kind needs a line here, and a place in the
    // scene check's lists if it has a `Validate`. This one is not in those lists.
    registry.Register<ActivationZoneTutorialPart>("ActivationZoneTutorialPart");
    registry.Register<BuildTutorialPart>("BuildTutorialPart");
    registry.Register<UpgradeTutorialPart>("UpgradeTutorialPart");
    registry.Register<GatherTutorialPart>("GatherTutorialPart");
    registry.Register<StoreInResourceLoaderTutorialPart>("StoreInResourceLoaderTutorialPart");
    registry.Register<TradeTutorialPart>("TradeTutorialPart");
    // From here to WaitTutorialPart the steps are in the scene check's lists as well, except
    // BringCoffeeTutorialPart, which `AddGameSceneRules` does not mention itself.
    registry.Register<BringResTutorialPart>("BringResTutorialPart");
    registry.Register<BringCoffeeTutorialPart>("BringCoffeeTutorialPart");
    registry.Register<ComplecsTutorialPart>("ComplecsTutorialPart");
    registry.Register<RewardTutorialPart>("RewardTutorialPart");
    registry.Register<RouterTutorialPart>("RouterTutorialPart");
    registry.Register<StoreInShelfTutorialPart>("StoreInShelfTutorialPart");
    registry.Register<WaitTutorialPart>("WaitTutorialPart");
    // Also in Tessary::NPC, the namespace of the workplace's characters and the data classes
    // registered beside them further down.
    registry.Register<Tessary::NPC::MoveData>("Tessary.NPC.MoveData");
    // Namespace and class share a name here, so the repeated word is right: the first is the
    // namespace and the second the class.
    registry.Register<Tessary::Toilet::Toilet>("Tessary.Toilet.Toilet");
    registry.Register<Tessary::Toilet::ToiletRoom>("Tessary.Toilet.ToiletRoom");
    // These three rooms break the pattern: the classes are in Tessary::Room but their names have
    // no prefix. A name can therefore not be worked out from the class's path, and adding the
    // prefix for neatness would change the key.
    registry.Register<Tessary::Room::BaseRoom>("BaseRoom");
    registry.Register<Tessary::Room::BaseRoomWithIndicators>("BaseRoomWithIndicators");
    registry.Register<Tessary::Room::RoomWithBreakTimer>("RoomWithBreakTimer");
    // The data class and the character are separate entries with separate names. The secretary and
    // the repairer below follow the same pairing.
    registry.Register<Tessary::NPC::WorkerData>("Tessary.NPC.WorkerData");
    registry.Register<Tessary::NPC::Worker>("Tessary.NPC.Worker");
    // The delivery car and its bay.
    registry.Register<CarLoader>("CarLoader");
    registry.Register<CarConsumer>("CarConsumer");
    // The car's generator is an entry apart from ConsumerGenerator. The scene rule for generators
    // is written for BaseConsumerGenerator and names neither of them.
    registry.Register<CarConsumerGenerator>("CarConsumerGenerator");
    registry.Register<CarOrderLoader>("CarOrderLoader");
    registry.Register<Tessary::NPC::SecretaryData>("Tessary.NPC.SecretaryData");
    registry.Register<Tessary::NPC::Secretary>("Tessary.NPC.Secretary");
    registry.Register<Tessary::NPC::RepairerData>("Tessary.NPC.RepairerData");
    registry.Register<Tessary::NPC::Repairer>("Tessary.NPC.Repairer");
    registry.Register<Tessary::NPC::NPCGrader>("Tessary.NPC.NPCGrader");
    registry.Register<BonusChoiser>("BonusChoiser");
    registry.Register<SingleBonusChoiser>("SingleBonusChoiser");
    // The general class is registered along with its random and closest variants, so all three can
    // be named.
    registry.Register<AvailablePositions>("AvailablePositions");
    registry.Register<RandomAvailablePositions>("RandomAvailablePositions");
    registry.Register<ClosestAvailablePositions>("ClosestAvailablePositions");
    // The ad manager and its three controllers share the AdsManagement namespace and are four
    // separate components, so naming the manager does not by itself name a controller.
    registry.Register<AdsManagement::AdsManager>("AdsManagement.AdsManager");
    registry.Register<AdsManagement::RewardedController>("AdsManagement.RewardedController");
    registry.Register<AdsManagement::InterstitialsController>("AdsManagement.InterstitialsController");
    registry.Register<AdsManagement::BannersController>("AdsManagement.BannersController");
    // Bonus kinds: on the floor and on reward popups' ad buttons.
    registry.Register<MoneyBonus>("MoneyBonus");
    // The three speed bonuses differ in whom they concern, and each is a type of its own rather
    // than one bonus with a setting.
    registry.Register<FabricsSpeedBonus>("FabricsSpeedBonus");
    registry.Register<PlayerSpeedBonus>("PlayerSpeedBonus");
    registry.Register<WorkersSpeedBonus>("WorkersSpeedBonus");
    registry.Register<ATM>("ATM");
    registry.Register<DeliveryMoneyBonus>("DeliveryMoneyBonus");
    // Another pair of namesakes: this is the global LevelMoneyBonus, and the Tessary::Bonus one
    // comes three lines below.
    registry.Register<LevelMoneyBonus>("LevelMoneyBonus");
    registry.Register<QuestMoneyBonus>("QuestMoneyBonus");
    registry.Register<RewardSpawnerMoneyBonus>("RewardSpawnerMoneyBonus");
    registry.Register<Tessary::Bonus::LevelMoneyBonus>("Tessary.Bonus.LevelMoneyBonus");
    // CarCalling is a global class like the bonuses above it, hence the bare name right after a
    // prefixed one.
    registry.Register<CarCalling>("CarCalling");
    // Cash tables, dining tables and carts.
    registry.Register<CashTableStorage>("CashTableStorage");
    // A separate type from CashTableStorage, which is the one the scene check names in its rule.
    registry.Register<PartCashTableStorage>("PartCashTableStorage");
    registry.Register<TableStorage>("TableStorage");
    registry.Register<CartStorage>("CartStorage");
    // The thief's raids.
    registry.Register<ThiefSpawner>("ThiefSpawner");
    // The scene check validates both the thief and its spawner. The Catcher has no rule by name
    // there.
    registry.Register<Thief>("Thief");
    registry.Register<Catcher>("Catcher");
    // Seating at dining tables.
    registry.Register<TableOrderLoader>("TableOrderLoader");
    // Two spellings occur among these classes, "Independent" here and "Independante" three lines
    // down. Each string copies its own class, so neither can be used in place of the other.
    registry.Register<IndependentTableOrderLoader>("IndependentTableOrderLoader");
    registry.Register<DistributeSystem>("DistributeSystem");
    registry.Register<TableConsumer>("TableConsumer");
    registry.Register<IndependanteTableConsumer>("IndependanteTableConsumer");
    registry.Register<Waiter>("Waiter");
    // The workplace's paper desks, their visitors and the workplace's contexts.
    registry.Register<TessaryOrderLoader>("TessaryOrderLoader");
    // The desk with paper is a class of its own, as is the visitor with paper below, so desk and
    // visitor are chosen by two separate names.
    registry.Register<TessaryOrderLoaderWithPaper>("TessaryOrderLoaderWithPaper");
    registry.Register<IndependanteTessaryConsumer>("IndependanteTessaryConsumer");
    registry.Register<IndependanteTessaryConsumerWithPaper>("IndependanteTessaryConsumerWithPaper");
    // Another namespace and class with the same name, both needed in the string.
    registry.Register<Tessary::Block::Block>("Tessary.Block.Block");
    // The installers for rooms and characters are in Tessary::Block too, not in the namespaces of
    // what they install: the worker's installer is "Tessary.Block.WorkerInstaller" although Worker
    // itself is in Tessary::NPC.
    registry.Register<Tessary::Block::BlockInstaller>("Tessary.Block.BlockInstaller");
    registry.Register<Tessary::Block::RoomInstaller>("Tessary.Block.RoomInstaller");
    registry.Register<Tessary::Block::WorkerInstaller>("Tessary.Block.WorkerInstaller");
    registry.Register<Tessary::Block::SecretaryInstaller>("Tessary.Block.SecretaryInstaller");
    registry.Register<Tessary::Block::RepairerInstaller>("Tessary.Block.RepairerInstaller");
    // The Tessary counterpart of the global ConsumablesPoolsInstallerLevel1 near the top of the
    // list. An object that needs this one has to be given the full dotted name.
    registry.Register<Tessary::ConsumablesPoolsInstallerLevel1>("Tessary.ConsumablesPoolsInstallerLevel1");
    // This activator belongs to Tessary::Activator, while BaseActivator and its neighbours above
    // are in the global Activator namespace.
    registry.Register<Tessary::Activator::PlayerTriggerActivator>("Tessary.Activator.PlayerTriggerActivator");
    // The workplace's grades: the places, the panel, the premium offer and what a grade changes.
    registry.Register<Tessary::Block::GradableInstaller>("Tessary.Block.GradableInstaller");
    // The grade classes are spread over Tessary::Grade, Tessary::Grade::UI and Tessary::Bonus, so
    // the prefix changes from line to line in this group.
    registry.Register<Tessary::Grade::GradePlace>("Tessary.Grade.GradePlace");
    registry.Register<Tessary::Grade::UI::GradePanel>("Tessary.Grade.UI.GradePanel");
    registry.Register<Tessary::Grade::UI::GradeCell>("Tessary.Grade.UI.GradeCell");
    registry.Register<Tessary::Bonus::GradeBonus>("Tessary.Bonus.GradeBonus");
    // What a grade changes is split into one grader class per aspect, so a place that changes
    // several aspects needs several components. A new aspect needs its own line here.
    registry.Register<Tessary::Grade::FabricGrader>("Tessary.Grade.FabricGrader");
    registry.Register<Tessary::Grade::GatherGrader>("Tessary.Grade.GatherGrader");
    registry.Register<Tessary::Grade::ModelGrader>("Tessary.Grade.ModelGrader");
    registry.Register<Tessary::Grade::MoveGrader>("Tessary.Grade.MoveGrader");
    registry.Register<Tessary::Grade::PowerGrader>("Tessary.Grade.PowerGrader");
    registry.Register<Tessary::Grade::StoragePositionGrader>("Tessary.Grade.StoragePositionGrader");
    registry.Register<Tessary::Grade::WorkPositionGrader>("Tessary.Grade.WorkPositionGrader");
    registry.Register<Tessary::Grade::TimeToBreakRoomGrader>("Tessary.Grade.TimeToBreakRoomGrader");
    // The workplace's sound types are registered by their own function into the same registry, so
    // their names must not clash with those above. The scene rules name sound components such as
    // Tessary::Audio::SoundEffect that have no line in this list.
    RegisterWorkplaceAudioTypes(registry);
}
