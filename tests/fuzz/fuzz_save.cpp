// Save files of any bytes, read as every saved model: a read either fails with a message or gives a
// record that the model takes, encodes and reads back to the same bytes.
#include "support/SampleModels.h"

#include "engine/serial/NrbfReader.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::unique_ptr<IData>> MODELS = SampleModels();
    std::span<const std::uint8_t> bytes(data, size);
    (void)engine::NrbfReader::ReadClassName(bytes);
    for (const std::unique_ptr<IData>& model : MODELS) {
        engine::NrbfResult<engine::NrbfRecord> record = engine::NrbfReader::Decode(bytes, model->Schema());
        if (!record.Ok()) {
            continue;
        }
        std::unique_ptr<IData> loaded = model->Clone();
        loaded->FromRecord(record.Value());
        std::vector<std::uint8_t> encoded = loaded->Encode();
        engine::NrbfResult<engine::NrbfRecord> again = engine::NrbfReader::Decode(encoded, model->Schema());
        if (!again.Ok()) {
            std::abort();
        }
        std::unique_ptr<IData> reloaded = model->Clone();
        reloaded->FromRecord(again.Value());
        if (reloaded->Encode() != encoded) {
            std::abort();
        }
    }
    return 0;
}
