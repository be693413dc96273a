// Fuzz target: a remote configuration document, taken as if fetched and read back through
// every typed read, for the keys the game asks for and for every key the document has.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/RemoteConfigService.h"

namespace {

void ReadAll(const eng::RemoteConfigService& config, const std::string& key) {
    config.HasKey(key);
    config.GetBool(key, true);
    config.GetInt(key, 7);
    config.GetFloat(key, 0.5f);
    config.GetString(key, "default");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::Engine engine;
    eng::RemoteConfigService& config = engine.Service<eng::RemoteConfigService>();
    if (!config.ApplyDocument(text, "fuzz.json")) return 0;
    for (const char* key : {"BannerShow", "HideAllAds", "useNoInternetPopup", "AdBreak", ""}) ReadAll(config, key);
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_object())
        for (const auto& member : document.items()) ReadAll(config, member.key());
    return 0;
}
