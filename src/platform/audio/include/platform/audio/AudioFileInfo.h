// AudioFileInfo: the format and length of a WAV or Ogg Vorbis file, read from its headers
// without decoding (the headless device reports clip lengths this way). WAV: the fmt and
// data chunks; Ogg: the Vorbis identification header and the last page's granule position.
#pragma once

#include <string>

namespace eng {

struct AudioFileInfo {
    int sampleRate = 0;      // frames per second
    int channels = 0;        // 1 mono, 2 stereo
    long long frames = 0;    // sample frames in the file
    float length = 0;        // seconds

    // False with a message naming what is wrong (missing file, unknown format, bad header).
    static bool Read(const std::string& path, AudioFileInfo& out, std::string& error);
};

}  // namespace eng
