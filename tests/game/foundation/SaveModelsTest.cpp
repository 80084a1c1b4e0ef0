/*
 * Ties the save models to their stored format from several sides. Files from the reference
 * formatter must load with known values, one model must encode to fixed bytes, the table of
 * classes must match the samples, and each sample must survive a save and a load. Values are
 * compared as records from ToRecord, which lets one loop handle models of different classes
 * through IData. Loads go through Saver both without a given class and with the concrete type.
 */
#include "SaveFixture.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "game/foundation/SaveSystem/ModelTable.h"
#include "game/foundation/SaveSystem/Models.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "support/SampleModels.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

using SaveSystem::Saver;
using Bytes = std::vector<std::uint8_t>;

// The library name is part of the encoded bytes, so the byte comparison puts this one into the
// expected record first.
constexpr std::string_view REFERENCE_LIBRARY =
    "GameModels, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// T has to be given at the call. That fixes the parameter type of the std::function, so callers
// can pass a lambda taking auto&.
template <class T> std::unique_ptr<IData> Model(std::function<void(T&)> set) {
    auto model = std::make_unique<T>();
    set(*model);
    return model;
}

// Turns a braced list into a std::vector<int>, ready to assign to a model's list member.
std::vector<int> List(std::initializer_list<int> items) {
    return items;
}

struct ReferenceFile {
    const char* file;
    std::unique_ptr<IData> expected;
    // The reference formatter keeps spare list capacity and a change counter, which we do not
    // write; files without either must come out byte for byte the same.
    bool sameBytes;
};

std::vector<ReferenceFile> ReferenceFiles() {
    using namespace std::chrono;
    // The time is converted as written, without a time zone shift; Local is only the kind stored
    // with it. Adding UNIX_EPOCH_TICKS moves the count from the Unix epoch to the origin that
    // DateTimeValue uses.
    sys_time<engine::DateTimeValue::Ticks> exit = sys_days{2026y / July / 14} + 18h + 5min + 30s + 250ms;
    engine::DateTimeValue exitTime(exit.time_since_epoch().count() + engine::DateTimeValue::UNIX_EPOCH_TICKS,
                                   engine::DateTimeKind::Local);
    std::vector<ReferenceFile> files;
    auto add = [&](const char* file, std::unique_ptr<IData> expected, bool sameBytes) {
        files.push_back({file, std::move(expected), sameBytes});
    };
    add("BuyPlaceModel", Model<BuyPlaceModel>([](auto& m) {
            m._startCost = 250.5f;
            m._cost = 120;
            m._gradeItemIndex = 2;
            m._isUnlocked = true;
        }),
        true);
    add("PlayerGathererModel", Model<PlayerGathererModel>([](auto& m) { m._money = 98765; }), true);
    add("LevelModel", Model<LevelModel>([&](auto& m) {
            m._level = 3;
            m._progress = 0.75f;
            m._timeToReward = 90;
            m._exitTime = exitTime;
            m._maxTimeToReward = 3600;
            m._reward = 1500;
            m._isUnlcok = true;
            m._isFirstTimeVisited = false;
        }),
        true);
    add("RoomData", Model<RoomData>([](auto& m) { m._activatorsZoneIndexes = List({0, 2, 3}); }), false);
    // A list with no entries and no list at all are different states: here the list exists and is
    // empty, while TutorialModel-nolist leaves it unset.
    add("RoomData-empty", Model<RoomData>([](auto& m) { m._activatorsZoneIndexes.emplace(); }), true);
    add("StorageData", Model<StorageData>([](auto& m) { m._count = 17; }), true);
    add("StorageModel", Model<StorageModel>([](auto& m) { m._count = 240; }), true);
    add("TutorialModel", Model<TutorialModel>([](auto& m) {
            m._currentPartIndex = 4;
            m._rewardsIndexes = List({1, 3});
            m._isComplete = false;
        }),
        false);
    add("TutorialModel-nolist", Model<TutorialModel>([](auto& m) { m._isComplete = true; }), true);
    add("TutorialPartModel", Model<TutorialPartModel>([](auto& m) {
            m._complitePart = 0.5f;
            m._inProgress = true;
        }),
        true);
    add("UpgraderModel", Model<UpgraderModel>([](auto& m) {
            m._currentSpeedLevel = 2;
            m._currentCapacityLevel = 5;
            m._withAssistant = true;
        }),
        true);
    add("ExperienceModel", Model<Exp::ExperienceModel>([](auto& m) { m._currentExperience = 4321; }), true);
    add("ToiletModel", Model<Tessary::Toilet::ToiletModel>([](auto& m) {
            m._visitedCount = 9;
            m._isActivated = true;
        }),
        true);
    add("RewarderData", Model<Tessary::Rewarder::RewarderData>([](auto& m) {
            m._gatheredReward = List({2, 3, 4, 5});
        }),
        false);
    return files;
}

// A file that cannot be read comes back as empty bytes, which the caller rejects before loading.
Bytes ReferenceBytes(const char* file) {
    return engine::ReadWholeFile(std::filesystem::path(TYCOON_TESTDATA_DIR) / "nrbf" / file, 1 << 26)
        .bytes.value_or(Bytes{});
}

class SaveModelsTest : public SaveFixture {};

TEST_F(SaveModelsTest, EveryReferenceFileLoadsWithItsValues) {
    for (const ReferenceFile& reference : ReferenceFiles()) {
        SCOPED_TRACE(reference.file);
        Bytes bytes = ReferenceBytes(reference.file);
        ASSERT_FALSE(bytes.empty());
        WriteFile(reference.file, bytes);

        // The file name serves as the save key, and this form of Load takes the class from the
        // file's content, so class lookup is tested along with the values.
        std::unique_ptr<IData> loaded = Saver::Load(reference.file);
        ASSERT_NE(loaded, nullptr);
        engine::NrbfRecord expected = reference.expected->ToRecord();
        EXPECT_EQ(loaded->ToRecord(), expected);
        // The library name is replaced only after the values have been compared, because the
        // loaded model's record must match the expected one as the model itself produces it.
        if (reference.sameBytes) {
            expected.libraryName = REFERENCE_LIBRARY;
            EXPECT_EQ(engine::NrbfWriter::Encode(expected), bytes);
        }
    }
    EXPECT_TRUE(_logged.empty());
}

// A round trip still passes when reader and writer change in the same way. These fixed bytes do
// not, so they catch a change that would cut off saves already on disk.
TEST(SaveModelsGoldenTest, StorageDataEncodesToTheKnownBytes) {
    const Bytes golden = {
        0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x0C, 0x02, 0x00, 0x00, 0x00, 0x41, 0x47, 0x61, 0x6D, 0x65, 0x4D, 0x6F, 0x64, 0x65, 0x6C,
        0x73, 0x2C, 0x20, 0x56, 0x65, 0x72, 0x73, 0x69, 0x6F, 0x6E, 0x3D, 0x31, 0x2E, 0x30, 0x2E, 0x30,
        0x2E, 0x30, 0x2C, 0x20, 0x43, 0x75, 0x6C, 0x74, 0x75, 0x72, 0x65, 0x3D, 0x6E, 0x65, 0x75, 0x74,
        0x72, 0x61, 0x6C, 0x2C, 0x20, 0x50, 0x75, 0x62, 0x6C, 0x69, 0x63, 0x4B, 0x65, 0x79, 0x54, 0x6F,
        0x6B, 0x65, 0x6E, 0x3D, 0x6E, 0x75, 0x6C, 0x6C, 0x05, 0x01, 0x00, 0x00, 0x00, 0x0B, 0x53, 0x74,
        0x6F, 0x72, 0x61, 0x67, 0x65, 0x44, 0x61, 0x74, 0x61, 0x01, 0x00, 0x00, 0x00, 0x06, 0x5F, 0x63,
        0x6F, 0x75, 0x6E, 0x74, 0x00, 0x08, 0x02, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x0B,
    };
    ASSERT_EQ(golden.size(), 127u);
    StorageData model;
    model._count = 5;
    EXPECT_EQ(model.Encode(), golden);
}

TEST(SaveModelsTableTest, EveryModelClassIsKnownByItsFullNameAndStartsEmpty) {
    std::vector<std::unique_ptr<IData>> samples = SampleModels();
    // Equal counts, together with the lookup of every sample below, keep the table and
    // SampleModels() in step: a class added to only one of them fails here.
    ASSERT_EQ(SaveSystem::KnownModels().size(), samples.size());
    for (const std::unique_ptr<IData>& sample : samples) {
        std::string_view className = sample->Schema().className;
        SCOPED_TRACE(className);
        std::unique_ptr<IData> fresh = SaveSystem::CreateModel(className);
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->Schema().className, className);
        // The expected default follows from the type of each value, so a new member is checked
        // without being listed here.
        for (const engine::NrbfMember& member : fresh->ToRecord().members) {
            EXPECT_EQ(member.value, engine::DefaultValue(engine::TypeOf(member.value))) << member.name;
        }
    }
    EXPECT_EQ(SaveSystem::CreateModel("System.Object"), nullptr);
}

class SaveRoundTripTest : public SaveFixture {};

TEST_F(SaveRoundTripTest, EveryModelComesBackAsSaved) {
    for (const std::unique_ptr<IData>& sample : SampleModels()) {
        std::string key(sample->Schema().className);
        SCOPED_TRACE(key);
        Saver::SaveAsync(*sample, key);
        _engine.Saves().Drain();

        // Decoding the raw file first separates the two halves: a failure here points to the save,
        // and one further down to Saver::Load.
        engine::NrbfResult<engine::NrbfRecord> stored =
            engine::NrbfReader::Decode(ReadFile(key), sample->Schema());
        ASSERT_TRUE(stored.Ok()) << stored.Error();
        EXPECT_EQ(stored.Value(), sample->ToRecord());
        std::unique_ptr<IData> loaded = Saver::Load(key);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->ToRecord(), sample->ToRecord());
    }
    EXPECT_TRUE(_logged.empty());
}

template <class T> class SaveTypedRoundTripTest : public SaveFixture {};

using ModelTypes =
    testing::Types<BuyPlaceModel, PlayerGathererModel, LevelModel, RoomData, StorageData, StorageModel,
                   TutorialModel, TutorialPartModel, UpgraderModel, Exp::ExperienceModel,
                   Tessary::Toilet::ToiletModel, Tessary::Rewarder::RewarderData, Tessary::Grade::GradeModel>;
// The suite runs once per listed type, and each type needs an instance in SampleModels(), or the
// test stops at its null check.
TYPED_TEST_SUITE(SaveTypedRoundTripTest, ModelTypes);

TYPED_TEST(SaveTypedRoundTripTest, TypedLoadGivesTheSavedValues) {
    std::unique_ptr<IData> sample;
    for (std::unique_ptr<IData>& model : SampleModels()) {
        // The cast succeeds only for the sample of the tested type. It is moved out because the
        // vector lives no longer than the loop.
        if (dynamic_cast<TypeParam*>(model.get()) != nullptr) {
            sample = std::move(model);
        }
    }
    ASSERT_NE(sample, nullptr);
    const std::string key = "typed";
    TypeParam loaded;
    // The first load finds no file and must leave a fresh model; the same object is then filled by
    // the second load.
    EXPECT_FALSE(Saver::Load(key, loaded)) << "nothing stored yet";
    EXPECT_EQ(loaded.ToRecord(), TypeParam{}.ToRecord());

    Saver::SaveAsync(*sample, key);
    // The base class depends on the template parameter, so its members are found only through
    // this->.
    this->_engine.Saves().Drain();
    EXPECT_TRUE(Saver::Load(key, loaded));
    EXPECT_EQ(loaded.ToRecord(), sample->ToRecord());
}

} // namespace
