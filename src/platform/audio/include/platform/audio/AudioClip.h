// AudioClip: a sound asset (WAV or Ogg Vorbis) with its name (the file name without
// extension) and length. Clips are shared (std::shared_ptr) by every source that plays them;
// the decoded data belongs to the device that loaded it and is loaded again from the file
// if another device is installed later.
#pragma once

#include <memory>
#include <string>

namespace eng {

class AudioClip {
public:
    std::string name;     // file name without folder and extension
    std::string path;     // file it was loaded from
    float length = 0;     // seconds
    int frequency = 0;    // sample frames per second of the file
    int channels = 0;     // 1 mono, 2 stereo

    // Loads through the current engine's Audio service (cached by path); null and an error
    // in the log when the file cannot be read.
    static std::shared_ptr<AudioClip> Load(const std::string& path);

private:
    friend class Audio;
    std::shared_ptr<void> data_;  // the device's decoded sound
    long long deviceSerial_ = 0;  // which device data_ belongs to
};

}  // namespace eng
