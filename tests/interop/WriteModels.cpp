// Writes one save of every model class through the game's save system into the folder given as
// the only argument, with manifest.tsv listing what each file must hold:
// key, class, field, type and value, tab-separated.

#include "engine/core/Engine.h"
#include "game/foundation/SaveSystem/Models.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "support/SampleModels.h"

#include <bit>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

std::string ValueText(const engine::NrbfValue& value) {
    std::ostringstream text;
    // The branch is picked at compile time for each type the value can hold, so a type without a
    // branch of its own must be streamable.
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, float>) {
                // The bits are written as an unsigned integer: 1.0f becomes 1065353216.
                text << std::bit_cast<std::uint32_t>(v); // exact, whatever the formatting of floats
            } else if constexpr (std::is_same_v<V, bool>) {
                text << (v ? "true" : "false");
            } else if constexpr (std::is_same_v<V, engine::DateTimeValue>) {
                text << v.TicksValue() << " " << static_cast<int>(v.Kind());
            } else if constexpr (std::is_same_v<V, engine::NrbfList>) {
                if (!v) {
                    text << "null";
                    // Leaves only the lambda, so "null" is still returned below and stays distinct
                    // from an empty list, which gives "[]".
                    return;
                }
                text << "[";
                for (std::size_t i = 0; i < v->size(); ++i) {
                    // The comma goes before every element but the first: 1, 3, 5 gives "[1,3,5]".
                    text << (i == 0 ? "" : ",") << (*v)[i];
                }
                text << "]";
            } else {
                text << v;
            }
        },
        value);
    return text.str();
}

void Save(const IData& model, const std::string& key, std::ostream& manifest) {
    SaveSystem::Saver::SaveAsync(model, key);
    // The rows are taken from the model in memory, not read back from the save, so they can serve
    // to check the file. Each member gets a row that repeats the key and class.
    engine::NrbfRecord record = model.ToRecord();
    for (const engine::NrbfMember& member : record.members) {
        manifest << key << '\t' << record.className << '\t' << member.name << '\t'
                 << engine::TypeName(engine::TypeOf(member.value)) << '\t' << ValueText(member.value) << '\n';
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " FOLDER\n";
        return 2;
    }
    std::filesystem::path folder = argv[1];
    engine::EngineOptions options;
    // Must be set before the engine is constructed from the options.
    options.dataFolder = folder;
    engine::Engine engine(options);
    std::ofstream manifest(folder / ".manifest.tsv");

    for (const std::unique_ptr<IData>& model : SampleModels()) {
        Save(*model, std::string(model->Schema().className), manifest);
    }
    // The saves from here on use keys that differ from the class name, so they stay apart from the
    // samples saved under theirs.
    TutorialModel withList;
    withList._currentPartIndex = 2;
    withList._rewardsIndexes = std::vector<int>{1, 3, 5};
    Save(withList, "TutorialModel with list", manifest);
    Save(RoomData{}, "RoomData without list", manifest);
    PlayerGathererModel player;
    player._money = 5;
    Save(player, "Player (1)", manifest);

    // Saves are started with SaveAsync, so they are drained before the failures are taken; asking
    // earlier could miss a late one.
    engine.Saves().Drain();
    std::vector<std::string> failures = engine.Saves().TakeFailures();
    for (const std::string& failure : failures) {
        std::cerr << failure << '\n';
    }
    // A manifest stream in a failed state, such as one that never opened, gives 1 even if every
    // save succeeded; wrong usage gives 2.
    return failures.empty() && manifest.good() ? 0 : 1;
}
