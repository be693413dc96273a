// AccessSettings: reading, storing and applying the player's ways to play.
#include "game/state/AccessSettings.h"

#include <fmt/format.h>

#include <functional>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace {

// The stored choice under key, the default where it is missing or outside 0..count-1.
int Choice(const char* key, int count) {
    // The fallback 0 is itself a valid choice, so a key that was never stored gives the default
    // without a warning.
    const int v = eng::PlayerPrefs::GetInt(key, 0);
    if (v >= 0 && v < count) return v;
    // Nothing is written back, so a bad value stays in the store and warns at each read until a
    // setter replaces it. With count 3, a stored 3 warns and reads as 0.
    eng::Log::Warning(fmt::format("Preference {} holds {}, which is no choice (0 to {}); using the default", key, v,
                                  count - 1));
    return 0;
}

// Takes any value; the range is checked on reading, in Choice().
void Store(const char* key, int value) {
    eng::PlayerPrefs::SetInt(key, value);
    eng::PlayerPrefs::Save();
}

}  // namespace

// The cast checks nothing, so the 3 has to match the number of TextSize values: a fourth size
// would be stored but read back as Normal until it is raised.
TextSize AccessSettings::textSize() { return static_cast<TextSize>(Choice(TextSizeKey, 3)); }
// Flags are kept as 0 or 1, so a stored 2 counts as out of range and reads as false, not as true.
bool AccessSettings::reducedMotion() { return Choice(ReducedMotionKey, 2) == 1; }
bool AccessSettings::relaxed() { return Choice(RelaxedKey, 2) == 1; }
SearchMode AccessSettings::searchMode() { return static_cast<SearchMode>(Choice(SearchModeKey, 3)); }
bool AccessSettings::highContrast() { return Choice(HighContrastKey, 2) == 1; }

void AccessSettings::SetTextSize(TextSize size) {
    // Stored first because Apply() takes its values from the store, not from the caller.
    Store(TextSizeKey, static_cast<int>(size));
    Apply();
}
void AccessSettings::SetReducedMotion(bool on) {
    Store(ReducedMotionKey, on ? 1 : 0);
    Apply();
}
// No Apply() here or in SetSearchMode(): it hands on text size, contrast and motion, and these two
// choices are none of them.
void AccessSettings::SetRelaxed(bool on) { Store(RelaxedKey, on ? 1 : 0); }
void AccessSettings::SetSearchMode(SearchMode mode) { Store(SearchModeKey, static_cast<int>(mode)); }
void AccessSettings::SetHighContrast(bool on) {
    Store(HighContrastKey, on ? 1 : 0);
    Apply();
}

float AccessSettings::TextScale(TextSize size) {
    switch (size) {
    case TextSize::Large: return 1.25f;
    case TextSize::Larger: return 1.5f;
    // Normal shares the final return with values outside the enum, so those scale by 1 too.
    case TextSize::Normal: break;
    }
    return 1.0f;
}

const char* AccessSettings::Name(TextSize size) {
    switch (size) {
    case TextSize::Large: return "Large";
    case TextSize::Larger: return "Larger";
    case TextSize::Normal: break;
    }
    return "Normal";
}

const char* AccessSettings::Name(SearchMode mode) {
    switch (mode) {
    case SearchMode::Silhouette: return "Silhouette";
    case SearchMode::Words: return "Words";
    case SearchMode::Picture: break;
    }
    return "Picture";
}

// Larger is 2, and (2 + 1) % 3 = 0 gives Normal again. Nothing is stored here; the result has to
// go through a setter.
TextSize AccessSettings::Next(TextSize size) { return static_cast<TextSize>((static_cast<int>(size) + 1) % 3); }
SearchMode AccessSettings::Next(SearchMode mode) { return static_cast<SearchMode>((static_cast<int>(mode) + 1) % 3); }

float AccessSettings::Motion(float seconds) {
    // Only ever shortens: with reduced motion 0.6 becomes 0.1, while 0.05 stays 0.05.
    return reducedMotion() && seconds > kCutSeconds ? kCutSeconds : seconds;
}

void AccessSettings::Apply() {
    eng::Text::SetScale(TextScale(textSize()));
    eng::Graphic::SetHighContrast(highContrast());
    eng::AnimationClip::SetReducedMotion(reducedMotion());
}

namespace {

// One accepted pair and the action that stores it. The pointers refer to string literals, so
// copies outlive the table in Parse().
struct Option {
    const char* key;
    const char* value;
    std::function<void()> store;
};

// The options that pairs names, in its order; false with error naming the first pair that is
// none of them.
bool Parse(const std::string& pairs, std::vector<Option>& chosen, std::string& error) {
    // Building the table stores nothing; a setter runs only when store is called. The message
    // below lists the same pairs and has to be kept in step.
    const std::vector<Option> options = {
        {"text", "normal", [] { AccessSettings::SetTextSize(TextSize::Normal); }},
        {"text", "large", [] { AccessSettings::SetTextSize(TextSize::Large); }},
        {"text", "larger", [] { AccessSettings::SetTextSize(TextSize::Larger); }},
        {"motion", "full", [] { AccessSettings::SetReducedMotion(false); }},
        {"motion", "reduced", [] { AccessSettings::SetReducedMotion(true); }},
        {"relaxed", "off", [] { AccessSettings::SetRelaxed(false); }},
        {"relaxed", "on", [] { AccessSettings::SetRelaxed(true); }},
        {"search", "picture", [] { AccessSettings::SetSearchMode(SearchMode::Picture); }},
        {"search", "silhouette", [] { AccessSettings::SetSearchMode(SearchMode::Silhouette); }},
        {"search", "words", [] { AccessSettings::SetSearchMode(SearchMode::Words); }},
        {"contrast", "normal", [] { AccessSettings::SetHighContrast(false); }},
        {"contrast", "high", [] { AccessSettings::SetHighContrast(true); }},
    };
    size_t start = 0;
    // With <= an empty text or a trailing comma still yields one empty pair, which matches
    // nothing: "text=large," has size 11, start reaches 11, and the text is refused.
    while (start <= pairs.size()) {
        size_t end = pairs.find(',', start);
        if (end == std::string::npos) end = pairs.size();
        const std::string pair = pairs.substr(start, end - start);
        const Option* found = nullptr;
        // The match is exact, so "text=Large" or a space after a comma is refused.
        for (const Option& o : options)
            if (pair == std::string(o.key) + "=" + o.value) found = &o;
        if (!found) {
            error = fmt::format("\"{}\" is no setting: use text=normal|large|larger, motion=full|reduced, "
                                "relaxed=off|on, search=picture|silhouette|words, contrast=normal|high",
                                pair);
            return false;
        }
        chosen.push_back(*found);
        start = end + 1;
    }
    return true;
}

}  // namespace

bool AccessSettings::Check(const std::string& pairs, std::string& error) {
    std::vector<Option> chosen;
    return Parse(pairs, chosen, error);
}

bool AccessSettings::SetFromText(const std::string& pairs, std::string& error) {
    std::vector<Option> chosen;
    if (!Parse(pairs, chosen, error)) return false;
    // Runs only once every pair was understood, in the order of the text, so
    // "text=large,text=normal" ends at normal.
    for (const Option& o : chosen) o.store();
    return true;
}
