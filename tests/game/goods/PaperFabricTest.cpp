/*
 * Checks two paper machines: one turns each item pushed into its input into five papers, the other
 * makes papers without input, one per wait. Both must stop at a full output and make no paper they
 * cannot lay down. The fixture adds a paper pool through an installer of its own, loads both
 * machines into one scene and has the ledger watch the new pool.
 */
#include "game/goods/fabrics/PaperFabric.h"
#include "FabricFixture.h"
#include "engine/inject/Container.h"
#include "engine/inject/Installer.h"
#include "game/goods/objects/CarriedPaper.h"

#include <string>

namespace {

// The pool of papers the workplace's goods installer will bind.
class PaperPoolInstaller final : public engine::Installer {
  public:
    // Runs with the scene's context, so the container knows the paper pool by the time LoadPaper
    // resolves its factory.
    void InstallBindings(engine::Container& container) override {
        container.BindPooledFactory("CarriedPaper",
                                    {{"prefabs/CarriedPaper.json"}, 2, "Goods", "the paper pool"});
    }
    static void Describe(engine::TypeBuilder<PaperPoolInstaller>&) {}
};

// A paper machine fed from a wheat loader, and a machine that makes papers from nothing, each with its
// own output.
class PaperFabricTest : public FabricFixture {
  protected:
    PaperFabricTest() {
        // Registered under the same string that _extraInstallers names, and before any load reads
        // that list.
        _engine->Types().Register<PaperPoolInstaller>("PaperPoolInstaller");
        _extraInstallers = {"PaperPoolInstaller"};
    }
    // The number of papers laid at the start and the room of the first machine's output; the
    // output of the free machine has a fixed room of 2.
    void LoadPaper(int initCount, int room) {
        StopMachines();
        nlohmann::json papers =
            Good(StorageObject("Storage", "Paper Out", 230, {room}), ConsumableType::Paper);
        nlohmann::json free =
            Good(StorageObject("Storage", "Free Paper Out", 240, {2}), ConsumableType::Paper);
        LoadWith({StorageObject("ResourceLoader", "Paper In", 200, {10}), papers, free,
                  Machine("Paper Machine", 260, "PaperFabric",
                          {{"_inputStorageInfos", {Input(1, 200, 261)}},
                           {"_outputStorage", {{"ref", 230}}},
                           {"_initCount", initCount}}),
                  Machine("Free Paper Machine", 270, "IndependantePaperFabric",
                          {{"_outputStorage", {{"ref", 240}}}})});
        // The base fixture watches only its own six pools and starts a new ledger at each load, so
        // the paper pool is added after every one.
        _ledger.Watch(Factory<CarriedPaper>());
    }
};

struct PaperCase {
    int initCount;
    int room;
    int afterCycle;
};

TEST_F(PaperFabricTest, APushIntoItsInputStartsItAndEachItemBecomesFivePapersAsFarAsThereIsRoom) {
    // One item adds five papers: 4 + 5 = 9 fits a room of 10, while 1 + 5 = 6 is cut to a room of
    // 2.
    const PaperCase cases[] = {{4, 10, 9}, {1, 2, 2}};
    for (const PaperCase& c : cases) {
        LoadPaper(c.initCount, c.room);
        auto& output = Get<Storage>("Paper Out");
        EXPECT_EQ(output.Count(), c.initCount) << "papers laid at the first frame";
        auto& machine = Get<PaperFabric>("Paper Machine");
        ASSERT_TRUE(Get<ResourceLoader>("Paper In").PushObject(Wheat(), 1, 0.1f));
        EXPECT_TRUE(machine.IsActive()) << "the push, already counted, started it";
        // Covers one whole production cycle, which the single wheat pays for.
        StepFor(13.1f);
        EXPECT_EQ(output.Count(), c.afterCycle) << "room " << c.room;
        EXPECT_EQ(_ledger.Unaccounted(_holders), 0) << "papers without room were never made";
    }
}

TEST_F(PaperFabricTest, AFreePaperMachineMakesOnePaperPerWaitUntilItsOutputIsFullAndGoesOnWhenStarted) {
    LoadPaper(0, 2);
    auto& machine = Get<IndependantePaperFabric>("Free Paper Machine");
    auto& output = Get<Storage>("Free Paper Out");
    // Just over one wait of the machine, so exactly one paper is due; the second such step fills
    // the output of 2.
    StepFor(12.1f);
    EXPECT_EQ(output.Count(), 1);
    StepFor(12.1f);
    EXPECT_EQ(output.Count(), 2);
    EXPECT_FALSE(machine.IsActive()) << "stopped at the full output";
    // Frees one place. The machine has stopped by now, so it is started by hand before the next
    // wait.
    output.GetObject()->ReturnToPool();
    machine.StartProduce();
    StepFor(12.1f);
    EXPECT_EQ(output.Count(), 2);
}

} // namespace
