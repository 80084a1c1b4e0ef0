/*
 * Loads and saves models by key, looking at the engine's queue of unwritten saves first and at the
 * file on disk second. Loading a file goes from raw bytes to a decoded record to the model, and a
 * failure at any of these steps ends in SetAside, which moves the file away and logs the reason.
 * Saving hands a private copy to the queue and returns at once. Without a current engine, loads
 * find nothing and saves report false.
 */
#include "game/foundation/SaveSystem/Saver.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/serial/NrbfReader.h"
#include "game/foundation/SaveSystem/ModelTable.h"

#include <filesystem>

namespace SaveSystem {

namespace {

// Far beyond the largest model; a bigger file is damaged and is not read into memory.
constexpr std::uintmax_t MAX_FILE_BYTES = 1 << 20;

// Gives null both for no pending save and for queued content that is not a model; in either case
// the caller goes on to the file.
const IData* AsModel(const std::shared_ptr<const engine::SaveContent>& content) {
    return dynamic_cast<const IData*>(content.get());
}

} // namespace

std::unique_ptr<IData> Saver::Load(const std::string& savePath) {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        return nullptr;
    }
    // Asked before the file is read: in the other order, a save finishing between the two steps
    // could be missed and older values returned. The shared pointer keeps the content alive while
    // it is copied, even if the writer finishes meanwhile.
    std::shared_ptr<const engine::SaveContent> pending = engine->Saves().Pending(savePath);
    if (const IData* model = AsModel(pending)) {
        return model->Clone();
    }
    std::optional<std::vector<std::uint8_t>> bytes = ReadFile(*engine, savePath);
    if (!bytes) {
        return nullptr;
    }
    // The name is read ahead of the full decode because decoding needs a schema, and the schema
    // comes from the model that the name selects.
    engine::NrbfResult<std::string> className = engine::NrbfReader::ReadClassName(*bytes);
    if (!className.Ok()) {
        SetAside(*engine, savePath, className.Error());
        return nullptr;
    }
    std::unique_ptr<IData> model = CreateModel(className.Value());
    if (!model) {
        SetAside(*engine, savePath,
                 "the object is a " + engine::Quoted(className.Value()) + ", not a saved model");
        return nullptr;
    }
    return Decode(*engine, savePath, *bytes, *model) ? std::move(model) : nullptr;
}

std::shared_future<bool> Saver::SaveAsync(const IData& model, const std::string& savePath) {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        std::promise<bool> nowhere;
        // The value is set before the promise goes away, so a waiting caller gets false at once
        // instead of a broken-promise exception.
        nowhere.set_value(false);
        return nowhere.get_future().share();
    }
    // Cloned on the calling thread, so the caller may change or destroy its model right after the
    // call.
    return engine->Saves().Enqueue(savePath, std::shared_ptr<const IData>(model.Clone()));
}

bool Saver::LoadInto(const std::string& savePath, IData& model) {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        return false;
    }
    std::shared_ptr<const engine::SaveContent> pending = engine->Saves().Pending(savePath);
    if (const IData* pendingModel = AsModel(pending)) {
        return CopyPending(*engine, savePath, *pendingModel, model);
    }
    std::optional<std::vector<std::uint8_t>> bytes = ReadFile(*engine, savePath);
    return bytes && Decode(*engine, savePath, *bytes, model);
}

std::optional<std::vector<std::uint8_t>> Saver::ReadFile(engine::Engine& engine,
                                                         const std::string& savePath) {
    engine::WholeFile file = engine::ReadWholeFile(engine.Saves().PathOf(savePath), MAX_FILE_BYTES);
    // A missing file is the normal first-run case and stays silent; a file that exists but cannot
    // be read, or exceeds 1,048,576 bytes, is set aside.
    if (!file.bytes && !file.missing) {
        SetAside(engine, savePath, "the file cannot be read: " + file.error);
    }
    return std::move(file.bytes);
}

bool Saver::Decode(engine::Engine& engine, const std::string& savePath,
                   const std::vector<std::uint8_t>& bytes, IData& model) {
    // The model is touched only after the whole record has decoded, so a failed load leaves it as
    // it was; the templated Load relies on this to return a fresh T.
    engine::NrbfResult<engine::NrbfRecord> record = engine::NrbfReader::Decode(bytes, model.Schema());
    if (!record.Ok()) {
        SetAside(engine, savePath, record.Error());
        return false;
    }
    model.FromRecord(record.Value());
    return true;
}

bool Saver::CopyPending(engine::Engine& engine, const std::string& savePath, const IData& pending,
                        IData& model) {
    // Logged without setting a file aside, since the mismatch is in the queued save and not in
    // what is on disk.
    if (pending.Schema().className != model.Schema().className) {
        LogFailure(engine, savePath,
                   "the pending save is a " + engine::Quoted(pending.Schema().className) + ", not a " +
                       engine::Quoted(model.Schema().className));
        return false;
    }
    // Both sides are known only as IData, so the values travel through a record instead of an
    // assignment.
    model.FromRecord(pending.ToRecord());
    return true;
}

// The file is moved aside before anything can save over it: what the game cannot read may still be
// worth something to its player.
void Saver::SetAside(engine::Engine& engine, const std::string& savePath, const std::string& reason) {
    std::filesystem::path file = engine.Saves().PathOf(savePath);
    // Holds the error text if the move failed and is empty on success, hence the order of the two
    // endings below.
    std::optional<std::string> notMoved = engine::SetAside(file);
    LogFailure(engine, savePath,
               reason + (notMoved ? "; it could not be set aside (" + *notMoved + ")"
                                  : "; kept as " + engine::SetAsidePath(file).filename().string()));
}

void Saver::LogFailure(engine::Engine& engine, const std::string& savePath, const std::string& reason) {
    engine.GetLog().Write(engine::LogKind::Error,
                          "save " + engine::Quoted(savePath) + " counts as missing: " + reason,
                          "SaveSystem::Saver");
}

} // namespace SaveSystem
