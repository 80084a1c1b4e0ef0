#include "engine/assets/LoadContext.h"
#include "engine/assets/Probes.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;

struct MalformedCase {
    std::string name;
    std::string text;
    // What the message must name besides the file: the object, the component, the field, the fault.
    std::vector<std::string> parts;
};

void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.name;
}

class MalformedSceneTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedSceneTest, FailsWithAMessageNamingTheFileTheObjectAndTheField) {
    const MalformedCase& c = GetParam();
    TestEngine engine;
    RegisterProbes(engine->Types());
    std::filesystem::path file = engine.DataFolder() / (c.name + ".json");
    std::ofstream(file) << c.text;
    try {
        engine->Scenes().LoadSceneFile(file.string());
        FAIL() << "the file loaded";
    } catch (const engine::SceneFileError& e) {
        EXPECT_THAT(e.what(), HasSubstr(file.filename().string()));
        for (const std::string& part : c.parts) {
            EXPECT_THAT(e.what(), HasSubstr(part));
        }
    }
}

// A scene of one object, Lamp (id 7), with the rest of its description.
std::string Lamp(const std::string& rest) {
    return R"({"objects": [{"name": "Lamp", "id": 7)" + rest + "}]}";
}

std::string LampWith(const std::string& component) {
    return Lamp(R"(, "components": [)" + component + "]");
}

INSTANTIATE_TEST_SUITE_P(
    Files, MalformedSceneTest,
    ::testing::Values(
        MalformedCase{"UnknownObjectKey",
                      Lamp(R"(, "colour": [1, 0, 0])"),
                      {"object 'Lamp' (id 7)", "unknown key 'colour'"}},
        MalformedCase{"UnknownComponentKey",
                      LampWith(R"({"type": "Recorder", "feilds": {}})"),
                      {"object 'Lamp' (id 7)", "component 'Recorder'", "unknown key 'feilds'"}},
        MalformedCase{"UnknownType",
                      LampWith(R"({"type": "Lantern"})"),
                      {"object 'Lamp' (id 7)", "component 'Lantern'", "unknown component type"}},
        MalformedCase{"NoSuchField",
                      LampWith(R"({"type": "Recorder", "fields": {"_lable": "x"}})"),
                      {"object 'Lamp' (id 7)", "component 'Recorder'", "field '_lable'", "no such field"}},
        MalformedCase{"WrongFieldType",
                      LampWith(R"({"type": "Recorder", "fields": {"_frameSteps": "yes"}})"),
                      {"object 'Lamp' (id 7)", "field '_frameSteps'", "true or false"}},
        MalformedCase{"FractionForAWholeNumber",
                      LampWith(R"({"type": "FieldProbe", "fields": {"_count": 1.5}})"),
                      {"object 'Lamp' (id 7)", "field '_count'", "whole number"}},
        MalformedCase{"WrongActiveType", Lamp(R"(, "active": "no")"), {"object 'Lamp' (id 7)", "\"active\""}},
        MalformedCase{
            "WrongIdType", R"({"objects": [{"name": "Lamp", "id": "seven"}]})", {"object 'Lamp'", "\"id\""}},
        MalformedCase{"WrongNameType", R"({"objects": [{"name": 12, "id": 7}]})", {"(id 7)", "\"name\""}},
        MalformedCase{"DanglingReference",
                      LampWith(R"({"type": "FieldProbe", "fields": {"_object": {"ref": 99}}})"),
                      {"object 'Lamp' (id 7)", "component 'FieldProbe'", "field '_object'", "id 99"}},
        MalformedCase{"DuplicateObjectId",
                      R"({"objects": [{"name": "Lamp", "id": 7}, {"name": "Desk", "id": 7}]})",
                      {"object 'Desk' (id 7)", "duplicate id 7"}},
        MalformedCase{
            "ObjectIdOfAComponent",
            R"({"objects": [{"name": "Lamp", "id": 7, "components": [{"type": "Recorder", "id": 8}]},
                                      {"name": "Desk", "id": 8}]})",
            {"object 'Desk' (id 8)", "duplicate id 8"}},
        MalformedCase{"BrokenJson", R"({"objects": [{"name": "Lamp", "id": 7})", {"not valid JSON"}}),
    [](const auto& info) { return info.param.name; });

TEST(FailedSceneLoadTest, LeavesNoHalfBuiltSceneAndTheNextLoadWorks) {
    TestEngine engine;
    Journal journal;
    Recorder::s_journal = &journal;
    auto write = [&](const std::string& name, const std::string& text) {
        std::filesystem::path file = engine.DataFolder() / name;
        std::ofstream(file) << text;
        return file.string();
    };
    std::string broken = write("Broken.json", R"({"objects": [
        {"name": "Lamp", "id": 7, "components": [{"type": "Recorder"}]},
        {"name": "Desk", "id": 8, "components": [{"type": "Recorder", "fields": {"_frameSteps": "yes"}}]}]})");
    std::string good = write(
        "Good.json", R"({"objects": [{"name": "Chair", "id": 9, "components": [{"type": "Recorder"}]}]})");

    EXPECT_THROW(engine->Scenes().LoadSceneFile(broken), engine::SceneFileError);
    EXPECT_EQ(engine->Scenes().ActiveScene(), nullptr);
    engine.Step(2);
    EXPECT_TRUE(journal.Take().empty());

    engine->Scenes().LoadSceneFile(good);
    engine.Step();
    EXPECT_EQ(engine->Scenes().ActiveScene()->Objects().size(), 1u);
    EXPECT_THAT(journal.Take(), ::testing::ElementsAre("Chair.Awake", "Chair.OnEnable", "Chair.Start"));
    Recorder::s_journal = nullptr;
}

} // namespace
