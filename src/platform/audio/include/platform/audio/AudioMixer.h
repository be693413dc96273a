// AudioMixer: the mix's groups and their volumes, exposed as parameters in decibels under
// the group's name ("Music", "Sound"). 0 dB is full volume, -80 dB silence; values are kept
// in -80..20 dB, the linear gain being 10^(dB/20) (0 at -80 dB). A change applies at once to
// the voices already playing in that group.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace eng {

class AudioMixer {
public:
    static constexpr float kMinDb = -80;  // silence
    static constexpr float kMaxDb = 20;   // loudest boost

    void AddGroup(const std::string& name, float db = 0);
    bool HasGroup(const std::string& name) const { return groups_.count(name) != 0; }

    // False (and a warning) for a parameter that is not exposed or a value that is not a number.
    bool SetFloat(const std::string& name, float db);
    bool GetFloat(const std::string& name, float& db) const;

    // Linear gain of a group; 1 for "" and for groups the mixer does not have.
    float GroupGain(const std::string& group) const;
    float GroupDb(const std::string& group) const;  // 0 for "" and unknown groups

    static float DbToGain(float db);

    std::function<void(const std::string&)> onChange;  // told the group whose volume changed

private:
    std::map<std::string, float> groups_;  // group name -> volume in dB
};

}  // namespace eng
