// LabelCheck: finds the labels on screen whose drawn text is larger than their box, for the
// tests that walk the composed scenes (any screen size, any text size). A label counts when
// its object is active, the Text is enabled, has text and a visible colour, no canvas group
// above fades it out, and it has been drawn at least once (its drawn size is what is compared).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Vector2.h"

namespace eng {

class Engine;
class Text;

class LabelCheck {
public:
    struct Overflow {
        const Text* label;  // the label
        std::string path;   // its object's path from the root, "Canvas/Panel/Card/Title"
        std::string text;   // what it shows
        Vector2 drawn;      // the text's size, screen pixels
        Vector2 box;        // its rectangle's size, screen pixels
        std::string Describe() const;  // one line naming all of the above
    };

    // Every visible label whose text exceeds its box by more than tolerance pixels.
    static std::vector<Overflow> Overflowing(const Engine& engine, float tolerance = 1);
};

}  // namespace eng
