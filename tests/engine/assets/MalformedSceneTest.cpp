/*
 * Writes broken scene files, and the prefabs they include, into a test engine's data folder and
 * checks that loading each one fails with a SceneFileError that names the place and the fault. The
 * cases stand in one table, and small builders wrap a fragment of JSON in an otherwise whole
 * scene, so that a row shows little besides its fault. A separate test loads a broken scene and
 * then a good one in the same engine, to show that the failure leaves nothing behind.
 */
#include "engine/assets/LoadContext.h"
#include "engine/assets/Probes.h"
#include "engine/core/Log.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using ::testing::HasSubstr;

struct MalformedCase {
    // Used twice: as the stem of the scene file and, through the last argument of the
    // instantiation, as the test's name. GoogleTest needs such names to be unique and made of
    // plain letters and digits.
    std::string name;
    std::string text;
    // What the message must name besides the file: the object, the component, the field, the fault.
    std::vector<std::string> parts;
    // Prefab files beside the scene, by name; "@" in any text stands for their folder.
    std::vector<std::pair<std::string, std::string>> prefabs = {};
};

// Puts the folder's path in place of each "@", so that a case can name a prefab file before its
// folder is known.
std::string InFolder(std::string text, const std::filesystem::path& folder) {
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at)) {
        // Joining an empty name ends the path with a separator: for a folder data/t, "@Shelf.json"
        // becomes "data/t/Shelf.json".
        std::string path = (folder / "").string();
        text.replace(at, 1, path);
        // Going on behind the inserted path keeps an "@" in the folder's own name from being
        // replaced again, which would never end.
        at += path.size();
    }
    return text;
}

// GoogleTest finds this function by the argument's type and prints a failing case by its name;
// without it the struct would show as raw bytes.
void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture holds nothing: the test body makes a new engine for each case, so no loaded scene
// carries over to the next.
class MalformedSceneTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedSceneTest, FailsWithAMessageNamingTheFileTheObjectAndTheField) {
    const MalformedCase& c = GetParam();
    TestEngine engine;
    RegisterProbes(engine->Types());
    std::filesystem::path file = engine.DataFolder() / (c.name + ".json");
    // The unnamed stream is closed at the end of the statement, so the file is complete before the
    // load reads it.
    std::ofstream(file) << InFolder(c.text, engine.DataFolder());
    // Prefab texts go through InFolder as well, since one prefab may include another by "@", as
    // Ping and Pong do.
    for (const auto& [name, text] : c.prefabs) {
        std::ofstream(engine.DataFolder() / name) << InFolder(text, engine.DataFolder());
    }
    try {
        engine->Scenes().LoadSceneFile(file.string());
        // Ends the test when nothing was thrown. An exception of another type is not caught below
        // and fails the test too.
        FAIL() << "the file loaded";
    } catch (const engine::SceneFileError& e) {
        // Only the last part of the path is looked for, so the check does not depend on how the
        // message writes the folder.
        EXPECT_THAT(e.what(), HasSubstr(file.filename().string()));
        // Each part is looked for by itself, in no set order. For a fault inside a prefab the
        // parts come from both sides: the instance in the scene, and the file and object within
        // the prefab.
        for (const std::string& part : c.parts) {
            EXPECT_THAT(e.what(), HasSubstr(part));
        }
        // Quoted file content reaches the log with its control bytes and broken UTF-8 escaped.
        EXPECT_EQ(engine::Escaped(e.what()), e.what());
    }
}

// A scene of one object, Lamp (id 7), with the rest of its description.
std::string Lamp(const std::string& rest) {
    // The rest follows the id directly, so it must be empty or begin with a comma.
    return R"({"objects": [{"name": "Lamp", "id": 7)" + rest + "}]}";
}

// Takes the text of one whole JSON object, which becomes the only entry of Lamp's component list.
std::string LampWith(const std::string& component) {
    return Lamp(R"(, "components": [)" + component + "]");
}

// Takes the inside of the "fields" object without its braces, such as "_byte": 256. The component
// type is a registered one, so the fault lies in the field's value.
std::string ProbeWith(const std::string& fields) {
    return LampWith(R"({"type": "FieldProbe", "fields": {)" + fields + "}}");
}

// A scene of one prefab instance, Box (id 20).
std::string Box(const std::string& prefab, const std::string& rest = "") {
    // The prefab is either "@Name.json", a file written beside the scene, or a path without "@"
    // that InFolder leaves alone. As with Lamp, the rest must be empty or begin with a comma.
    return R"({"objects": [{"prefab": ")" + prefab + R"(", "name": "Box", "id": 20)" + rest + "}]}";
}

// A prefab file has one root under "object", where a scene has a list under "objects".
std::string PrefabOf(const std::string& object) {
    return R"({"object": )" + object + "}";
}

// Builds from the inside out: Nested(2) is Shell 3 around Shell 2 around Leaf 1. Nested(300) is
// therefore 301 objects deep, well past the limit of 200 that the message names.
std::string Nested(int depth) {
    std::string text = R"({"name": "Leaf", "id": 1})";
    for (int i = 0; i < depth; ++i) {
        // Each shell gets an id of its own, so that no duplicate id can be the reason for the
        // refusal.
        text = R"({"name": "Shell", "id": )" + std::to_string(i + 2) + R"(, "children": [)" + text + "]}";
    }
    return R"({"objects": [)" + text + "]}";
}

// The large numbers sit just past a limit or would look harmless if cut short. 4294967303 is 2^32
// + 7, so cut to 32 bits it would be 7, Lamp's own id, and the reference would seem to resolve.
// 4294967296 and 8589934592 would both become 0. -2147483649 is one below the least signed 32-bit
// number. 1e39 fits a double but not a float, whose largest value is about 3.4e38, while 1e400
// does not even fit a double and is refused as JSON.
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
        MalformedCase{"BrokenJson", R"({"objects": [{"name": "Lamp", "id": 7})", {"not valid JSON"}},
        MalformedCase{"NumberBeyondADouble", ProbeWith(R"("_speed": 1e400)"), {"not valid JSON", "1e400"}},
        MalformedCase{"NumberBeyondAFloat",
                      ProbeWith(R"("_speed": 1e39)"),
                      {"object 'Lamp' (id 7)", "field '_speed'", "1e+39 is out of range"}},
        MalformedCase{"VectorBeyondAFloat",
                      ProbeWith(R"("_offset": [0, -1e39, 0])"),
                      {"object 'Lamp' (id 7)", "field '_offset'", "out of range"}},
        MalformedCase{"WholeNumberBeyondItsType",
                      ProbeWith(R"("_count": 4294967296)"),
                      {"field '_count'", "4294967296 is out of range"}},
        MalformedCase{
            "ByteBeyondItsType", ProbeWith(R"("_byte": 256)"), {"field '_byte'", "out of range (0 to 255)"}},
        MalformedCase{
            "NegativeForAnUnsignedType", ProbeWith(R"("_byte": -1)"), {"field '_byte'", "out of range"}},
        MalformedCase{"NegativeLength",
                      ProbeWith(R"("_length": -0.5)"),
                      {"field '_length'", "below its least value 0"}},
        MalformedCase{"EnumerationBeyondItsType",
                      ProbeWith(R"("_mood": 8589934592)"),
                      {"field '_mood'", "out of range"}},
        MalformedCase{"TypeNotAText",
                      LampWith(R"({"type": 5})"),
                      {"object 'Lamp' (id 7)", "component '?'", "needs a \"type\""}},
        MalformedCase{"ObjectIdBeyond32Bits",
                      R"({"objects": [{"name": "Lamp", "id": 7}, {"name": "Desk", "id": 4294967303}]})",
                      {"object 'Desk'", "id 4294967303 is out of range"}},
        MalformedCase{"ComponentIdBeyond32Bits",
                      LampWith(R"({"type": "Recorder", "id": -2147483649})"),
                      {"component 'Recorder'", "id -2147483649 is out of range"}},
        MalformedCase{"ReferenceIdBeyond32Bits",
                      ProbeWith(R"("_object": {"ref": 4294967303})"),
                      {"field '_object'", "id 4294967303 is out of range"}},
        MalformedCase{"ChildrenNotAList",
                      Lamp(R"(, "children": {"name": "Bulb", "id": 8})"),
                      {"object 'Lamp' (id 7)", "\"children\" must be a list"}},
        MalformedCase{"ComponentsNotAList",
                      Lamp(R"(, "components": 3)"),
                      {"object 'Lamp' (id 7)", "\"components\" must be a list"}},
        MalformedCase{"OverridesNotAnObject",
                      Box("prefabs/Crate.json", R"(, "overrides": [{"Recorder": {}}])"),
                      {"instance 'Box' (id 20) of prefabs/Crate.json", "\"overrides\" must be an object"}},
        MalformedCase{
            "FaultInsideAPrefab",
            Box("@Shelf.json"),
            {"instance 'Box' (id 20) of ", "Shelf.json: object 'Plank' (id 2)", "field '_count'"},
            {{"Shelf.json", PrefabOf(R"({"name": "Shelf", "id": 1, "children": [{"name": "Plank", "id": 2,
                          "components": [{"type": "FieldProbe", "fields": {"_count": "two"}}]}]})")}}},
        MalformedCase{
            "FaultInAReferenceInsideAPrefab",
            Box("@Shelf.json"),
            {"instance 'Box' (id 20) of ", "Shelf.json: object 'Shelf' (id 1)", "field '_object'", "id 9"},
            {{"Shelf.json", PrefabOf(R"({"name": "Shelf", "id": 1,
                          "components": [{"type": "FieldProbe", "fields": {"_object": {"ref": 9}}}]})")}}},
        MalformedCase{"UnreadablePrefab",
                      Box("@Missing.json"),
                      {"instance 'Box' (id 20)", "Missing.json: cannot read the file"}},
        MalformedCase{"PrefabIncludingItself",
                      Box("@Loop.json"),
                      {"include each other", "Loop.json -> ", "Loop.json"},
                      {{"Loop.json", PrefabOf(R"({"name": "Loop", "id": 1,
                          "children": [{"prefab": "@Loop.json", "id": 2}]})")}}},
        MalformedCase{
            "PrefabsIncludingEachOther",
            Box("@Ping.json"),
            {"include each other", "Ping.json -> ", "Pong.json -> ", "instance 'Box' (id 20)"},
            {{"Ping.json",
              PrefabOf(R"({"name": "Ping", "id": 1, "children": [{"prefab": "@Pong.json", "id": 2}]})")},
             {"Pong.json",
              PrefabOf(R"({"name": "Pong", "id": 1, "children": [{"prefab": "@Ping.json", "id": 2}]})")}}},
        MalformedCase{
            "ControlBytesInAKey", Lamp(R"(, "col\u001b[2Jour": 1)"), {"unknown key 'col\\x1b[2Jour'"}},
        MalformedCase{
            "BrokenUtf8InAName", "{\"objects\": [{\"name\": \"L\xffmp\", \"id\": 7}]}", {"not valid JSON"}},
        MalformedCase{"NestedTooDeep", Nested(300), {"object 'Shell'", "nest more than 200 deep"}}),
    [](const auto& info) { return info.param.name; });

TEST(FailedSceneLoadTest, LeavesNoHalfBuiltSceneAndTheNextLoadWorks) {
    TestEngine engine;
    Journal journal;
    // Set before the first load, so that anything a Recorder reports during the failing load is
    // caught as well.
    Recorder::s_journal = &journal;
    auto write = [&](const std::string& name, const std::string& text) {
        std::filesystem::path file = engine.DataFolder() / name;
        std::ofstream(file) << text;
        return file.string();
    };
    // Lamp, listed first, is sound and only Desk has the fault. A loader that kept what it had
    // built before the fault would leave Lamp's Recorder behind.
    std::string broken = write("Broken.json", R"({"objects": [
        {"name": "Lamp", "id": 7, "components": [{"type": "Recorder"}]},
        {"name": "Desk", "id": 8, "components": [{"type": "Recorder", "fields": {"_frameSteps": "yes"}}]}]})");
    std::string good = write(
        "Good.json", R"({"objects": [{"name": "Chair", "id": 9, "components": [{"type": "Recorder"}]}]})");

    EXPECT_THROW(engine->Scenes().LoadSceneFile(broken), engine::SceneFileError);
    EXPECT_EQ(engine->Scenes().ActiveScene(), nullptr);
    // These steps give a leftover object the chance to wake and start; the empty journal then
    // shows that none did.
    engine.Step(2);
    EXPECT_TRUE(journal.Take().empty());

    engine->Scenes().LoadSceneFile(good);
    engine.Step();
    EXPECT_EQ(engine->Scenes().ActiveScene()->Objects().size(), 1u);
    // Exactly these three events in this order are allowed, so a late one from Lamp or Desk would
    // fail here too.
    EXPECT_THAT(journal.Take(), ::testing::ElementsAre("Chair.Awake", "Chair.OnEnable", "Chair.Start"));
    // The journal is destroyed before the engine, which was declared first, so the static pointer
    // must not go on pointing to it while the engine and Chair's Recorder are taken down.
    Recorder::s_journal = nullptr;
}

} // namespace
