/*
 * Drives the secretary through her work cycle in a small scene and checks which loader she picks,
 * where she walks and when she starts again. LoadSecretary builds the scene from JSON, fills the
 * loaders, and gives her a state machine before switching her on; Hold may then put wheat in her
 * hands, and StartHer sets the machine going. The tests read her choice from SecretaryData and her
 * walks from FakeMover. When a walk has ended, they call Enter and Leave themselves to bring her
 * into a loader's zone and out again.
 */
#include "game/workplace/secretary/Secretary.h"
#include "WorkplaceFixture.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/workplace/npc/MoveData.h"
#include "game/workplace/secretary/SecretaryData.h"
#include "game/workplace/secretary/SecretaryStateMachine.h"
#include "game/workplace/secretary/SecretaryStates.h"

#include <string>
#include <vector>

namespace {

using StateMachine::NPC::SecretaryStateMachine;
using Tessary::NPC::SecretaryData;

constexpr int LOADER_SIZE = 10;
constexpr int STACK_SIZE = 6;
// With loaders of 10 a visit counts as done at 10 - 2 = 8. The tests below write 8, and starting
// counts chosen around it, as literals, so a change here or to LOADER_SIZE means reworking those
// numbers.
constexpr int LIMIT = 2;

// Three wheat loaders of 10 (A, B, C) and a wheat storage, all far from the secretary, who waits
// inactive until the test builds her machine. She carries 6 and counts a loader served 2 short of full.
class SecretaryTest : public WorkplaceFixture {
  protected:
    static nlohmann::json Point(const std::string& name, int id, float x) {
        return {{"name", name}, {"id", id}, {"position", {x, 0, 30}}};
    }
    // She is loaded inactive because her machine needs the live components, which exist only after
    // the load. The refs must match ids elsewhere in the scene: 301 is her own child, 400 and 401
    // are the points LoadSecretary adds.
    static nlohmann::json SecretaryObject(float startDelay) {
        return {{"name", "Secretary"},
                {"id", 300},
                {"active", false},
                {"position", {20, 0, 0}},
                {"children", {{{"name", "Secretary Hands"}, {"id", 301}}}},
                {"components",
                 {{{"type", "SphereCollider"}, {"fields", {{"_radius", 0.1}}}},
                  {{"type", "FakeMover"}, {"fields", {{"_frames", 3}}}},
                  {{"type", "AssistantGatherer"},
                   {"fields",
                    {{"_stack", {{"_maxSize", STACK_SIZE}, {"_startPoint", {{"ref", 301}}}}},
                     {"_jumpPower", 1},
                     {"_jumpTime", 0.1}}}},
                  {{"type", "Tessary.NPC.MoveData"}},
                  {{"type", "Tessary.NPC.SecretaryData"},
                   {"fields",
                    {{"_waitPoint", {{"ref", 400}}},
                     {"_trashcanPoint", {{"ref", 401}}},
                     {"_limitMaxStorage", LIMIT}}}},
                  {{"type", "Tessary.NPC.Secretary"}, {"fields", {{"_startDelay", startDelay}}}}}}};
    }
    // A storage she stands at to use it, at its own spot.
    static nlohmann::json WithSpot(nlohmann::json storage, float x) {
        // The spot's id is derived from its owner's: storage 250 gets 255, loader 210 gets 215.
        // Loader ids go up in tens, so the two series never meet.
        const int spot = storage["id"].get<int>() + 5;
        storage["children"].push_back(
            {{"name", storage["name"].get<std::string>() + " Spot"}, {"id", spot}, {"position", {x, 0, 20}}});
        // Relies on the builder putting the storage component first in the list. The assignment
        // replaces any usage positions already set there.
        storage["components"][0]["fields"]["_usagePositions"] = {{{"ref", spot}}};
        return storage;
    }
    static nlohmann::json Inactive(nlohmann::json object) {
        object["active"] = false;
        return object;
    }
    // `inactive` names the loaders that start switched off, `corn` those that take corn, not wheat.
    // Her own start comes only when `startDelay` is given; the tests start her themselves.
    void LoadSecretary(std::vector<int> counts, const std::string& inactive = "", float startDelay = 1000,
                       const std::string& corn = "") {
        std::vector<nlohmann::json> objects = {WithSpot(StorageObject("Storage", "Storage", 250, {20}), -10),
                                               Point("Wait", 400, 0), Point("Trash", 401, 5),
                                               SecretaryObject(startDelay)};
        // Index i fixes a loader's letter, id and place: i = 1 gives B, id 210, x = 10. At most
        // five loaders fit, since a sixth would take id 250, which belongs to the storage.
        for (std::size_t i = 0; i < counts.size(); ++i) {
            const std::string name(1, static_cast<char>('A' + i));
            nlohmann::json loader =
                WithSpot(StorageObject("ResourceLoader", name, 200 + 10 * static_cast<int>(i), {LOADER_SIZE}),
                         10.0f * static_cast<float>(i));
            // The letter is searched for in the whole string, so "AC" picks out the first and the
            // third loader.
            if (corn.find(name) != std::string::npos) {
                loader = Good(loader, ConsumableType::Corn);
            }
            objects.push_back(inactive.find(name) != std::string::npos ? Inactive(loader) : loader);
        }
        LoadWith(objects);
        // Counts are set before the machine is made, so her first choice already sees them.
        for (std::size_t i = 0; i < counts.size(); ++i) {
            Fill(Loader(std::string(1, static_cast<char>('A' + i))), counts[i]);
        }
        engine::GameObject& secretary = Object("Secretary");
        // Loaders that are switched off go into the list too; otherwise she could not turn to one
        // that is activated later.
        std::vector<ResourceLoader*> loaders;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            loaders.push_back(&Loader(std::string(1, static_cast<char>('A' + i))));
        }
        StateMachine::NPC::SecretaryParts parts{*secretary.GetComponent<FakeMover>(),
                                                Gatherer(),
                                                loaders,
                                                {&Get<Storage>("Storage")},
                                                Data(),
                                                *secretary.GetComponent<Tessary::NPC::MoveData>()};
        // The machine is handed over while she is still inactive, so whatever runs on activation
        // finds it in place.
        secretary.GetComponent<Tessary::NPC::Secretary>()->Constructor(SecretaryStateMachine::Make(parts));
        secretary.SetActive(true);
    }
    // Starts the machine directly after one engine step. The default delay of 1000 keeps her own
    // start out of the way, so the test decides when the first cycle begins. Goods meant to affect
    // that cycle must be in her hands before this call, because the first choice is made inside
    // it.
    void StartHer() {
        Step();
        Machine().StartWork();
    }
    ResourceLoader& Loader(const std::string& name) { return Get<ResourceLoader>(name); }
    AssistantGatherer& Gatherer() { return Get<AssistantGatherer>("Secretary"); }
    SecretaryData& Data() { return Get<SecretaryData>("Secretary"); }
    FakeMover& Walker() { return Get<FakeMover>("Secretary"); }
    SecretaryStateMachine& Machine() { return Get<Tessary::NPC::Secretary>("Secretary").StateMachine(); }
    // Returns the transform's address, so a comparison with the walk target proves she was sent to
    // this very object, not merely to equal coordinates.
    engine::Transform* Point(const std::string& name) { return &Object(name).GetTransform(); }
    // Sets the good before the items arrive, since the carried good decides which loaders she
    // considers. The tests pass 2 to 5, within her stack of 6.
    void Hold(int count) {
        Gatherer().SetConsumableType(ConsumableType::Wheat);
        Carry("Secretary", count);
    }
};

// The counts belong to loaders A, B, C in that order; the inactive string lists letters, and the
// chosen one is a loader's name.
struct ChoiceCase {
    const char* name;
    std::vector<int> counts;
    const char* inactive;
    const char* chosen;
};

class SecretaryChoiceTest : public SecretaryTest, public ::testing::WithParamInterface<ChoiceCase> {};

// The loader is picked before she fetches anything: both it and the storage are known right after
// the start, while her first walk goes to the storage.
TEST_P(SecretaryChoiceTest, SheServesTheEmptiestActiveLoaderAndFetchesItsGoodFirst) {
    LoadSecretary(GetParam().counts, GetParam().inactive);
    StartHer();
    EXPECT_EQ(Data().CurrentLoader(), &Loader(GetParam().chosen));
    EXPECT_EQ(Data().CurrentStorage(), &Get<Storage>("Storage"));
    EXPECT_EQ(Walker().Target(), Get<Storage>("Storage").GetPosition()) << "empty hands: to the storage";
    EXPECT_EQ(Gatherer().GetConsumableType(), ConsumableType::Wheat);
}

// In {4, 2, 2} loaders B and C tie at 2 and the earlier B wins. In {0, 3, 5} the empty A is off,
// so B with 3 beats C with 5.
INSTANTIATE_TEST_SUITE_P(Counts, SecretaryChoiceTest,
                         ::testing::Values(ChoiceCase{"TieKeepsTheEarlier", {4, 2, 2}, "", "B"},
                                           ChoiceCase{"InactiveEmptyFirstIsPassedOver", {0, 3, 5}, "A", "B"},
                                           ChoiceCase{"FewerObjectsWin", {1, 0, 5}, "", "B"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The target is either a loader's name or "Trash", which sends the test down its shorter branch.
struct CarriedChoiceCase {
    const char* name;
    std::vector<int> counts;
    const char* corn;
    const char* target;
};

class SecretaryCarriedChoiceTest : public SecretaryTest,
                                   public ::testing::WithParamInterface<CarriedChoiceCase> {};

// A loader of another good never takes what she holds: chosen, it would keep her standing at it.
TEST_P(SecretaryCarriedChoiceTest, WithWheatInHandSheOnlyConsidersTheWheatLoaders) {
    // The delay is spelled out with its default value only because the corn argument comes after
    // it.
    LoadSecretary(GetParam().counts, "", 1000, GetParam().corn);
    Hold(3);
    StartHer();
    const std::string target = GetParam().target;
    if (target == "Trash") {
        EXPECT_EQ(Walker().Target(), Point("Trash")) << "no loader takes wheat any more";
        return;
    }
    EXPECT_EQ(Data().CurrentLoader(), &Loader(target));
    ASSERT_EQ(Walker().Target(), Loader(target).GetPosition());
    ASSERT_TRUE(StepUntil([&] { return !Walker().Walking(); }, 1));
    Enter(Loader(target), "Secretary");
    // All three items fit: A goes from 5 to 8, and D from 4 to 7.
    EXPECT_TRUE(StepUntil([&] { return Gatherer().Stack().IsEmpty(); }, 5)) << "the loader takes them";
}

// In {0, 6, 2, 4} the corn loaders A and C hold the least, yet only B with 6 and D with 4 count,
// so D wins. In the last case the wheat loader is at 10 and the empty one takes corn, which leaves
// the trash can.
INSTANTIATE_TEST_SUITE_P(
    Goods, SecretaryCarriedChoiceTest,
    ::testing::Values(CarriedChoiceCase{"AnEmptierCornLoaderIsPassedOver", {5, 0}, "B", "A"},
                      CarriedChoiceCase{"TheEmptiestWheatLoaderAmongCornOnes", {0, 6, 2, 4}, "AC", "D"},
                      CarriedChoiceCase{"OnlyAFullWheatLoaderLeft", {LOADER_SIZE, 0}, "B", "Trash"}),
    [](const auto& info) { return std::string(info.param.name); });

// One item is enough: 7 + 1 = 8 reaches the limit and 5 - 1 = 4 stay in her hands.
TEST_F(SecretaryTest, SheCountsALoaderServedTwoShortOfFullAndGoesOnHalfASecondLater) {
    LoadSecretary({7});
    Hold(5);
    StartHer();
    ASSERT_EQ(Walker().Target(), Loader("A").GetPosition()) << "goods in hand: to the loader";
    ASSERT_TRUE(StepUntil([&] { return !Walker().Walking(); }, 1));
    Enter(Loader("A"), "Secretary");
    ASSERT_TRUE(StepUntil([&] { return Loader("A").Count() >= 8; }, 5));
    // She is taken out in the step that reached 8, before another item can go in.
    Leave(Loader("A"), "Secretary");
    EXPECT_EQ(Loader("A").Count(), 8);
    EXPECT_EQ(Data().CurrentLoader(), nullptr) << "served at 8 of 10";
    EXPECT_EQ(Carried("Secretary"), 4);
    const std::size_t walks = Walker().walks.size();
    // The two waits, 0.4 and then 0.6 seconds in total, bracket the half-second pause.
    StepFor(0.4f);
    EXPECT_EQ(Walker().walks.size(), walks) << "she pauses first";
    StepFor(0.2f);
    ASSERT_EQ(Walker().walks.size(), walks + 1) << "a new cycle with the goods still in hand";
    // Being served at 8 ends the visit but does not rule the loader out: it still has room for 2,
    // so wheat in hand leads her back to it.
    EXPECT_EQ(Walker().walks.back(), Loader("A").GetPosition());
    EXPECT_EQ(Carried("Secretary"), 4);
}

TEST_F(SecretaryTest, ANewCycleAtTheLoaderSheStandsInHearsTheArrivalAtOnce) {
    LoadSecretary({0});
    Hold(2);
    StartHer();
    ASSERT_TRUE(StepUntil([&] { return !Walker().Walking(); }, 1));
    Enter(Loader("A"), "Secretary");
    ASSERT_TRUE(StepUntil([&] { return Gatherer().Stack().IsEmpty(); }, 5));
    Leave(Loader("A"), "Secretary");
    // Her hands are filled again before the next cycle begins, so that cycle heads for the loader
    // and not for the storage.
    Hold(3);
    ASSERT_TRUE(StepUntil([&] { return Data().CurrentLoader() == &Loader("A"); }, 1)) << "the next cycle";
    EXPECT_FALSE(Walker().Walking()) << "she stands there already";
    Enter(Loader("A"), "Secretary");
    ASSERT_TRUE(StepUntil([&] { return Gatherer().Stack().IsEmpty(); }, 5));
    // Longer than the half-second pause, so a further cycle has begun by the time the target is
    // checked. The count is then 2 + 3 = 5.
    StepFor(0.6f);
    Leave(Loader("A"), "Secretary");
    EXPECT_EQ(Loader("A").Count(), 5);
    EXPECT_EQ(Walker().Target(), Get<Storage>("Storage").GetPosition())
        << "her last put was heard: the cycle after it fetches";
}

// Both loaders are empty but off, so neither can be chosen. Activating B must end the wait by
// itself, without the test calling the machine again.
TEST_F(SecretaryTest, WithNoActiveLoaderSheWaitsUntilOneComesToLife) {
    LoadSecretary({0, 0}, "AB");
    StartHer();
    EXPECT_EQ(Data().CurrentLoader(), nullptr);
    EXPECT_EQ(Walker().Target(), Point("Wait"));
    Object("B").SetActive(true);
    Step();
    EXPECT_EQ(Data().CurrentLoader(), &Loader("B")) << "its creation starts a cycle";
    EXPECT_EQ(Walker().Target(), Get<Storage>("Storage").GetPosition());
}

TEST_F(SecretaryTest, EveryLoaderFullWithEmptyHandsSheWaitsAndATakenItemRestartsHer) {
    LoadSecretary({LOADER_SIZE, LOADER_SIZE});
    StartHer();
    EXPECT_EQ(Walker().Target(), Point("Wait"));
    EXPECT_EQ(Data().CurrentLoader(), nullptr);
    Loader("B").GetObject()->ReturnToPool();
    // No step lies between the removal and this check: the item leaving B, now at 9 of 10, has to
    // start the new cycle within the same call.
    EXPECT_EQ(Data().CurrentLoader(), &Loader("B"));
}

TEST_F(SecretaryTest, EveryLoaderFullWhileSheCarriesSheGoesToTheTrashCan) {
    LoadSecretary({LOADER_SIZE});
    Hold(3);
    StartHer();
    EXPECT_EQ(Walker().Target(), Point("Trash"));
    // Plays the part of the trash can by taking the items off her stack one at a time. The loop
    // count must equal the number given to Hold, as only empty hands send her on to the wait
    // point.
    for (int i = 0; i < 3; ++i) {
        Gatherer().PutEndObject()->ReturnToPool();
    }
    EXPECT_EQ(Walker().Target(), Point("Wait")) << "the last item thrown away";
    Loader("A").GetObject()->ReturnToPool();
    EXPECT_EQ(Data().CurrentLoader(), &Loader("A"));
}

TEST_F(SecretaryTest, HerLoopStartsAfterHerStartDelay) {
    LoadSecretary({0}, "", 0.5f);
    StepFor(0.4f);
    EXPECT_TRUE(Walker().walks.empty());
    StepFor(0.2f);
    EXPECT_EQ(Walker().Target(), Get<Storage>("Storage").GetPosition());
}

} // namespace
