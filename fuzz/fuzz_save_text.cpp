// Fuzz target: a stored progress text read over the game's record, as a load does it (overlay,
// padding of indexed arrays, dropped scene references). A text that is read must save to a
// text that reads back whole and saves to the same text again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/state/SaveData.h"
#include "platform/core/Log.h"
#include "platform/storage/JsonRecord.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    SaveData record;
    std::string error;
    if (!eng::JsonRecord::FromJsonOverwrite(text, record, &error)) return 0;
    record.PadIndexedArrays();
    record.DropObjectReferences();

    const std::string saved = eng::JsonRecord::ToJson(record);
    SaveData again;
    std::string againError;
    if (!eng::JsonRecord::FromJsonOverwrite(saved, again, &againError) || !againError.empty()) {
        std::fprintf(stderr, "a saved text does not read back: %s\n%s\n", againError.c_str(), saved.c_str());
        std::abort();
    }
    if (eng::JsonRecord::ToJson(again) != saved) {
        std::fprintf(stderr, "a saved text reads back as another record:\n%s\n", saved.c_str());
        std::abort();
    }
    return 0;
}
