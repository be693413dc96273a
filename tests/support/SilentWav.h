// SilentWav: writes a short silent sound file the audio layer reads like any clip, so a test
// can give components real clips and ask the headless device which of them played.
#pragma once

#include <string>

namespace testsupport {

// A tenth of a second of silence as a 16-bit mono WAV at path; returns path.
std::string WriteSilentWav(const std::string& path);

}  // namespace testsupport
