/*
 * Exercises the storage pile and the carried pile, largely through their shared stack interface:
 * pushes laid at once or sent on a timed jump, removals, capacity changes and the marker of a full
 * pile. A push counts toward the pile at once, while its landing needs stepped frames, so tests
 * run out the flight before they read positions or landings. An object that was refused or taken
 * out is the test's to return or push elsewhere; what still lies on a pile mostly goes back
 * through its Clear.
 */
#include "GoodsFixture.h"

#include <vector>

namespace {

using CarriedStackTest = GoodsFixture;

constexpr float JUMP_TIME = 0.5f;
constexpr int JUMP_FRAMES = 40; // a little more than JUMP_TIME at 60 frames a second

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(CarriedStackTest, StoragePileSlotsAreTheSameForInstantAndJumpPushes) {
    for (bool jump : {false, true}) {
        Load(3, 3);
        for (int i = 0; i < 3; ++i) {
            BaseCarriedObject& wheat = Wheat();
            // The short push lays the object down at once; the long one takes a jump power and a
            // flight time. Both must end in slot i at z = i, so the third object lies at z = 2.
            EXPECT_TRUE(jump ? StoragePile().Push(&wheat, 1, JUMP_TIME) : StoragePile().Push(&wheat));
        }
        Step(JUMP_FRAMES);
        for (int i = 0; i < 3; ++i) {
            const BaseCarriedObject& held = *StoragePile().ConsumableObjects()[static_cast<std::size_t>(i)];
            EXPECT_EQ(held.GetTransform().Parent()->GetGameObject().Name(), "Pile");
            ExpectNear(held.GetTransform().LocalPosition(), {0, 0, static_cast<float>(i)},
                       (jump ? "jump slot " : "instant slot ") + std::to_string(i));
        }
        StoragePile().Clear();
    }
}

TEST_F(CarriedStackTest, APushOfNothingOrOntoAFullPileChangesNothing) {
    Load(1, 1);
    int pushes = 0;
    StoragePile().SuccessPushEvent.Subscribe([&](BaseCarriedObject&) { ++pushes; });
    EXPECT_FALSE(StoragePile().Push(nullptr));
    EXPECT_FALSE(StoragePile().Push(nullptr, 1, JUMP_TIME));
    EXPECT_FALSE(MarkerShown(StoragePile()));
    ASSERT_TRUE(StoragePile().Push(&Wheat()));
    EXPECT_TRUE(MarkerShown(StoragePile()));
    // A refused object stays with the caller: it is on no pile, so Clear would not return it and
    // the test does so itself.
    BaseCarriedObject& refused = Milk();
    EXPECT_FALSE(StoragePile().Push(&refused));
    EXPECT_FALSE(StoragePile().Push(&refused, 1, JUMP_TIME));
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(StoragePile().Count(), 1);
    EXPECT_TRUE(MarkerShown(StoragePile())) << "a refused push keeps the marker";
    refused.ReturnToPool();
    StoragePile().Clear();
}

TEST_F(CarriedStackTest, TheMarkerShowsWhileFullAndAfterARaisedCapacityOnlyWhenFullAgain) {
    Load(2, 2);
    for (CarriedObjectsStack* stack : {static_cast<CarriedObjectsStack*>(&StoragePile()),
                                       static_cast<CarriedObjectsStack*>(&CarriedPile())}) {
        stack->Push(&Wheat());
        EXPECT_FALSE(MarkerShown(*stack));
        // No frame is stepped here, so the pile is full and marked from the push itself, with the
        // object still in flight.
        stack->Push(&Wheat(), 1, JUMP_TIME);
        EXPECT_TRUE(stack->IsFull());
        EXPECT_TRUE(MarkerShown(*stack));
        // The argument is the new maximum, not an addition: 2 objects of 3 leave one place, and
        // the single push below fills it again.
        stack->UpgradeCapacity(3);
        EXPECT_FALSE(MarkerShown(*stack));
        EXPECT_FALSE(stack->IsFull());
        stack->Push(&Milk());
        EXPECT_TRUE(MarkerShown(*stack));
        EXPECT_EQ(stack->MaxIdentifier()->GetTransform().Parent(), stack->StartPoint());
        EXPECT_EQ(stack->GetCountOf(ConsumableType::Wheat), 2) << "the marker is not one of the objects";
        stack->Pop()->ReturnToPool();
        EXPECT_FALSE(MarkerShown(*stack));
        stack->Clear();
    }
}

TEST_F(CarriedStackTest, APileWithALoweredCapacityIsFull) {
    Load(3, 3);
    StoragePile().Push(&Wheat());
    StoragePile().Push(&Wheat());
    // Two objects now lie on a pile whose maximum is 1. Full has to mean at least the maximum, as
    // a test for equality would report room while pushes fail.
    StoragePile().UpgradeCapacity(1);
    EXPECT_TRUE(StoragePile().IsFull()) << "every further push is refused, so callers must see it full";
    BaseCarriedObject& refused = Milk();
    EXPECT_FALSE(StoragePile().Push(&refused));
    refused.ReturnToPool();
    StoragePile().Clear();
}

TEST_F(CarriedStackTest, PilesWithoutAMarkerFillAndEmptySafely) {
    Load(1, 1, false);
    for (CarriedObjectsStack* stack : {static_cast<CarriedObjectsStack*>(&StoragePile()),
                                       static_cast<CarriedObjectsStack*>(&CarriedPile())}) {
        EXPECT_EQ(stack->Pop(), nullptr);
        ASSERT_TRUE(stack->Push(&Wheat()));
        EXPECT_TRUE(stack->IsFull());
        EXPECT_EQ(stack->GetItemOfType(ConsumableType::Milk), nullptr);
        stack->UpgradeCapacity(2);
        stack->GetItemOfType(ConsumableType::Wheat)->ReturnToPool();
        EXPECT_TRUE(stack->IsEmpty());
    }
}

TEST_F(CarriedStackTest, EveryRemovalHidesTheMarker) {
    struct Case {
        const char* name;
        // A plain function pointer accepts lambdas without captures, so each case gets its pile as
        // the argument; the vector lets one and many taken objects share the same checks.
        std::vector<BaseCarriedObject*> (*take)(CarriedObjectsStack&);
    };
    const Case cases[] = {
        {"pop", [](CarriedObjectsStack& s) { return std::vector<BaseCarriedObject*>{s.Pop()}; }},
        {"take by good",
         [](CarriedObjectsStack& s) {
             return std::vector<BaseCarriedObject*>{s.GetItemOfType(ConsumableType::Wheat)};
         }},
        {"take all", [](CarriedObjectsStack& s) { return s.GetAll(); }},
    };
    for (const Case& c : cases) {
        Load(1, 1);
        StoragePile().Push(&Wheat());
        ASSERT_TRUE(MarkerShown(StoragePile())) << c.name;
        std::vector<BaseCarriedObject*> taken = c.take(StoragePile());
        EXPECT_TRUE(StoragePile().IsEmpty()) << c.name;
        EXPECT_FALSE(MarkerShown(StoragePile())) << c.name << ": an emptied pile shows no limit";
        for (BaseCarriedObject* carried : taken) {
            ASSERT_NE(carried, nullptr) << c.name;
            carried->ReturnToPool();
        }
    }
}

TEST_F(CarriedStackTest, PopOfAnEmptyPileLeavesTheMarkerAlone) {
    Load(1, 1);
    StoragePile().Push(&Wheat());
    // Kept before Init, because afterwards the pile no longer lists the object and could not
    // return it.
    BaseCarriedObject* held = StoragePile().ConsumableObjects().front();
    // Starting the pile again forgets its objects but not its marker.
    StoragePile().Init();
    EXPECT_EQ(StoragePile().Pop(), nullptr);
    EXPECT_TRUE(MarkerShown(StoragePile())) << "nothing was taken by this pop";
    held->ReturnToPool();
}

// Each jump push owes its pile one landing, even when the object has left for another pile. In the
// second case it is popped after 10 of about 30 flight frames, yet both piles report it exactly
// once.
TEST_F(CarriedStackTest, EveryJumpPushReportsItsOwnLanding) {
    struct Case {
        const char* name;
        bool takenBackFirst; // popped off the first pile before it is pushed onto the second
        int framesBetween;
    };
    for (Case c : {Case{"laid on a second pile at once, kept on the first", false, 0},
                   Case{"taken back mid-flight and pushed elsewhere", true, 10}}) {
        Load(3, 3);
        std::vector<BaseCarriedObject*> onStorage;
        std::vector<BaseCarriedObject*> onHands;
        StoragePile().PlaceOnPosisitionEvent.Subscribe(
            [&](BaseCarriedObject& l) { onStorage.push_back(&l); });
        CarriedPile().PlaceOnPosisitionEvent.Subscribe([&](BaseCarriedObject& l) { onHands.push_back(&l); });
        BaseCarriedObject& wheat = Wheat();
        StoragePile().Push(&wheat, 1, JUMP_TIME);
        Step(c.framesBetween);
        if (c.takenBackFirst) {
            EXPECT_EQ(StoragePile().Pop(), &wheat);
        }
        CarriedPile().Push(&wheat, 1, JUMP_TIME);
        Step(JUMP_FRAMES);
        EXPECT_EQ(onStorage, std::vector<BaseCarriedObject*>{&wheat}) << c.name;
        EXPECT_EQ(onHands, std::vector<BaseCarriedObject*>{&wheat}) << c.name;
        // The first case leaves the wheat listed on both piles. Init drops it from this one
        // without returning it, so the Clear below is the only return.
        StoragePile().Init();
        CarriedPile().Clear();
    }
}

TEST_F(CarriedStackTest, ALandingEndsWithThePileItWasBoundFor) {
    Load(3, 3);
    int landings = 0;
    StoragePile().PlaceOnPosisitionEvent.Subscribe([&](BaseCarriedObject&) { ++landings; });
    BaseCarriedObject& wheat = Wheat();
    StoragePile().Push(&wheat, 1, JUMP_TIME);
    // 5 frames are about 0.08 s of the 0.5 s flight, so the pile is destroyed with the landing
    // still due.
    Step(5);
    // The pile's start point lies outside its holder, so the object outlives the pile.
    _engine->Destroy(Object("Holder"));
    _holder = nullptr;
    Step(JUMP_FRAMES);
    EXPECT_EQ(landings, 0);
    EXPECT_TRUE(wheat.GetGameObject().ActiveSelf());
    wheat.ReturnToPool();
}

TEST_F(CarriedStackTest, TheLandingIsReportedAfterTheFlightUnlessTheObjectWasPutAway) {
    Load(3, 3);
    std::vector<BaseCarriedObject*> landed;
    StoragePile().PlaceOnPosisitionEvent.Subscribe([&](BaseCarriedObject& c) { landed.push_back(&c); });
    BaseCarriedObject& stopped = Wheat();
    BaseCarriedObject& putAway = Wheat();
    StoragePile().Push(&stopped, 1, JUMP_TIME);
    StoragePile().Push(&putAway, 1, JUMP_TIME);
    // Killing the tweens stops the motion but not the report: the landing does not hang on the
    // tween reaching its end. The object made inactive below is the one that goes unreported.
    stopped.KillTweens();
    putAway.GetGameObject().SetActive(false);
    Step(JUMP_FRAMES);
    EXPECT_EQ(landed, std::vector<BaseCarriedObject*>{&stopped});
    StoragePile().Clear();
}

TEST_F(CarriedStackTest, CarriedPileStacksByHeightAndAddsAGapBetweenGoodsOnlyWhenLaidAtOnce) {
    Load(5, 5);
    // Wheat and milk are both 0.4 high.
    CarriedPile().Push(&Wheat());
    CarriedPile().Push(&Wheat(), 1, JUMP_TIME);
    BaseCarriedObject& jumped = Milk();
    CarriedPile().Push(&jumped, 1, JUMP_TIME);
    BaseCarriedObject& instant = Milk();
    CarriedPile().Push(&instant);
    BaseCarriedObject& afterGap = Wheat();
    // Four objects reach up to 1.6. The top one is milk and this is wheat laid at once, so a gap
    // of 0.4 is added and it rests at 2.0; the first milk met the same change of good in a jump
    // and stayed at 0.8.
    CarriedPile().Push(&afterGap);
    Step(JUMP_FRAMES);
    ExpectNear(jumped.GetTransform().LocalPosition(), {0, 0.8f, 0}, "jump, no gap");
    ExpectNear(instant.GetTransform().LocalPosition(), {0, 1.2f, 0}, "instant, same good as the top");
    ExpectNear(afterGap.GetTransform().LocalPosition(), {0, 2.0f, 0}, "instant, other good: gap");
    StoragePile().Clear();
    CarriedPile().Clear();
}

TEST_F(CarriedStackTest, TakingAGoodFromTheMiddleDropsAndReTiltsTheObjectsAbove) {
    Load(4, 4);
    // Laid at once, every change of good adds the 0.4 gap, so the two upper wheats start at 1.6
    // and 2.0. Without the milk they close up to 0.4 and 0.8, as the drop keeps no gaps.
    std::vector<BaseCarriedObject*> pile = {&Wheat(), &Milk(), &Wheat(), &Wheat()};
    for (BaseCarriedObject* c : pile) {
        CarriedPile().Push(c);
    }
    EXPECT_TRUE(MarkerShown(CarriedPile()));
    EXPECT_EQ(CarriedPile().GetItemOfType(ConsumableType::Milk), pile[1]);
    EXPECT_FALSE(MarkerShown(CarriedPile()));
    // The removal itself is immediate, but the objects above need frames to sink and turn; 12
    // frames give them 0.2 s.
    Step(12);
    struct Slot {
        BaseCarriedObject* carried;
        float height;
        float tilt; // the z angle of RotationInStack (6 degrees) with the sign of the slot
    };
    for (Slot s : {Slot{pile[2], 0.4f, 6}, Slot{pile[3], 0.8f, -6}}) {
        EXPECT_NEAR(s.carried->GetTransform().LocalPosition().y, s.height, 1e-4f);
        float z = s.carried->GetTransform().LocalEulerAngles().z;
        EXPECT_NEAR(z > 180 ? z - 360 : z, s.tilt, 1e-2f);
    }
    EXPECT_EQ(CarriedPile().GetItemOfType(ConsumableType::Milk), nullptr);
    EXPECT_EQ(CarriedPile().GetCountOf(ConsumableType::Wheat), 3);
    pile[1]->ReturnToPool();
    CarriedPile().Clear();
}

} // namespace
