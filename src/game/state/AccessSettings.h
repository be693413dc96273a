// AccessSettings: the player's ways to play that sit beside music, sound and vibration on the
// settings page: text size, reduced motion, relaxed mode and how the strip shows what to find.
// They are preferences of this device (their own keys in the preference store), not part of
// the hashed progress record, so the record and its hash are the same whatever is chosen.
// Every default is the game as it always played. A stored value out of range reads as the
// default, with a warning naming the key.
#pragma once

#include <string>

enum class TextSize { Normal = 0, Large = 1, Larger = 2 };
enum class SearchMode { Picture = 0, Silhouette = 1, Words = 2 };

class AccessSettings {
public:
    static constexpr const char* TextSizeKey = "AccessTextSize";
    static constexpr const char* ReducedMotionKey = "AccessReducedMotion";
    static constexpr const char* RelaxedKey = "AccessRelaxed";
    static constexpr const char* SearchModeKey = "AccessSearchMode";
    static constexpr const char* HighContrastKey = "AccessHighContrast";

    static TextSize textSize();
    static bool reducedMotion();
    static bool relaxed();
    static SearchMode searchMode();
    static bool highContrast();

    // Each setter stores the value and flushes the store.
    static void SetTextSize(TextSize size);
    static void SetReducedMotion(bool on);
    static void SetRelaxed(bool on);
    static void SetSearchMode(SearchMode mode);
    static void SetHighContrast(bool on);

    static float TextScale(TextSize size);        // 1, 1.25, 1.5
    static const char* Name(TextSize size);       // "Normal", "Large", "Larger"
    static const char* Name(SearchMode mode);     // "Picture", "Silhouette", "Words"
    // The next choice, wrapping round: what one press of the setting's button picks.
    static TextSize Next(TextSize size);
    static SearchMode Next(SearchMode mode);

    // How long a camera flight, pop or flight of `seconds` takes: a short moment with
    // reduced motion, so it reads as a cut.
    static constexpr float kCutSeconds = 0.1f;
    static float Motion(float seconds);

    // Hands the chosen text size to the text drawing and the contrast to every label and
    // control (every scene)
    // and the choice of motion to every clip played from now on.
    static void Apply();

    // Reads "key=value" pairs such as "text=large", "motion=reduced", "relaxed=on",
    // "search=words", "contrast=high" (comma-separated) and stores them; false with a message naming the
    // first pair that is not understood (then nothing is stored).
    static bool SetFromText(const std::string& pairs, std::string& error);
    // The same reading without storing: whether pairs would be taken.
    static bool Check(const std::string& pairs, std::string& error);
};
