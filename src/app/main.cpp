// hidden-objects: reads the command line and runs the game (see Runner for the frame loop).
#include <cstdio>
#include <string>

#include "Options.h"
#include "Runner.h"
#include "game/play/RegisterGameComponents.h"
#include "platform/scene/RegisterEngineComponents.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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
#if defined(__GLIBC__)
    // Pictures are decoded on worker threads into buffers of a megabyte or more, freed as soon as
    // their textures hold the pixels. glibc raises its mmap and trim thresholds past each freed
    // buffer's size, so the next ones come from the heaps, which then keep the memory after the
    // free (a playthrough held 20 to 60 MB more than its pictures). A fixed threshold keeps both
    // where they are: the largest buffers are mapped and unmapped, the heaps are trimmed.
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
#endif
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
