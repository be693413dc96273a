/*
 * Stores group volumes in decibels and turns them into linear gains on request. SetFloat stores
 * the new value before it calls onChange, because the listener reads the gain back from here.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Log.h"

namespace eng {

// Adding an existing name resets its volume, without calling onChange.
void AudioMixer::AddGroup(const std::string& name, float db) { groups_[name] = std::clamp(db, kMinDb, kMaxDb); }

bool AudioMixer::SetFloat(const std::string& name, float db) {
    auto it = groups_.find(name);
    if (it == groups_.end()) {
        Log::Warning(fmt::format("AudioMixer: no exposed parameter \"{}\"", name));
        return false;
    }
    // Clamping would let a NaN through and turn an infinity into a limit, so both are refused
    // first.
    if (!std::isfinite(db)) {
        Log::Warning(fmt::format("AudioMixer: \"{}\" set to {}, not a volume; ignored", name, db));
        return false;
    }
    it->second = std::clamp(db, kMinDb, kMaxDb);
    if (onChange) onChange(name);
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& db) const {
    auto it = groups_.find(name);
    if (it == groups_.end()) return false;
    db = it->second;
    return true;
}

// The negated test also sends NaN to silence. -20 dB gives 0.1 and 20 dB gives 10.
float AudioMixer::DbToGain(float db) {
    if (!(db > kMinDb)) return 0;
    return std::pow(10.0f, db / 20.0f);
}

float AudioMixer::GroupGain(const std::string& group) const {
    auto it = groups_.find(group);
    return it == groups_.end() ? 1.0f : DbToGain(it->second);
}

float AudioMixer::GroupDb(const std::string& group) const {
    auto it = groups_.find(group);
    return it == groups_.end() ? 0.0f : it->second;
}

}  // namespace eng
