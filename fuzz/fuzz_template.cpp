// Fuzz target: a stored object tree (template) with the game's level components registered.
// A template that loads is instantiated into an engine and torn down again, and its own text
// must load once more.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/play/RegisterGameComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/RegisterEngineComponents.h"
#include "platform/scene/Template.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetStderr(false);
    eng::RegisterEngineComponents();
    RegisterGameComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::shared_ptr<eng::Template> stored = eng::Template::Parse(text, "fuzz.template.json", &error);
    if (!stored) return 0;

    const std::string again = stored->ToJson();
    if (!eng::Template::Parse(again, "again.template.json", &error)) {
        std::fprintf(stderr, "a template's own text is refused:\n%s\n%s\n", error.c_str(), again.c_str());
        std::abort();
    }

    eng::Engine engine;
    eng::GameObject* root = stored->Instantiate(engine);
    engine.Step(1.0 / 60.0);
    if (root) engine.DestroyImmediate(root);
    return 0;
}
