// DecodeAhead: pictures decoded on worker threads before anything draws them, so the frame
// that composes a scene uploads them instead of decoding them (the consent screen has the
// main scene's level decoded while it counts down). ImageFile::Decode takes a picture decoded
// ahead, waiting for its worker if it is still at work (and decoding it itself if no worker
// of the shared pool has begun it yet); what no load took is dropped at the
// second scene change after it started (SceneChanged, called by the scene manager at each
// change), so pictures started for the next scene survive the change to it. Where threads cannot start (the browser
// build) Start does nothing and every picture decodes when loaded.
#pragma once

#include <string>
#include <vector>

#include "platform/render/ImageFile.h"

namespace eng {

class DecodeAhead {
public:
    static void Start(const std::string& path);  // a file path, as ImageFile::Decode is given
    // True when path was started: out and error as ImageFile::Decode sets them.
    static bool Take(const std::string& path, DecodedImage& out, bool& ok, std::string& error);
    // The paths decoded and not yet taken: a load of one of them does not wait.
    static std::vector<std::string> Done();
    static void SceneChanged();
    // Waits for every worker still at work and drops all that no load took (the scene manager
    // does, as its engine goes: no worker outlives the engine, nor runs on into the end of the
    // process, where the state it writes to is gone).
    static void DropAll();
    static int pending();  // started and not yet taken (tests)
};

}  // namespace eng
