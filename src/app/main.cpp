// hidden-objects: reads the command line and runs the game (see Runner for the frame loop).
#include <cstdio>
#include <string>

#include "Options.h"
#include "Runner.h"
#include "game/play/RegisterGameComponents.h"
#include "platform/scene/RegisterEngineComponents.h"

int main(int argc, char** argv) {
    app::Options options;
    std::string message;
    switch (app::Options::Parse(argc, argv, options, message)) {
        case app::Options::Result::Exit: return 0;
        case app::Options::Result::Error:
            std::fprintf(stderr, "hidden-objects: %s\n", message.c_str());
            return 2;
        case app::Options::Result::Run: break;
    }
    // The stored components by name, before any template loads.
    eng::RegisterEngineComponents();
    RegisterGameComponents();
    // The runner is held by a plain pointer, not by a local object: in the browser main never
    // returns but is unwound as the page's animation frames take over the frame loop, and an
    // unwinding runs the destructors of locals (WebAssembly's exceptions do), while the frames
    // go on using the runner.
    auto* runner = new app::Runner(std::move(options));
    const int code = runner->Run();
    delete runner;
    return code;
}
