// LabelCheck: the visible-label walk and the size comparison.
#include "platform/ui/LabelCheck.h"

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace eng {

namespace {

// Reports visible labels whose text came out larger than their box. Overflowing walks the engine's
// objects, passes over labels that cannot be seen, and compares the two sizes each remaining Text
// holds from its drawing, so a draw has to come before the check. FadedOut lets one enabled, fully
// transparent group at the object or above it hide the label, and PathOf names the object for
// Describe.
bool FadedOut(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->transform().parent())
        for (CanvasGroup* cg : g->GetComponents<CanvasGroup>())
            if (cg->enabled() && cg->alpha <= 0) return true;
    return false;
}

std::string PathOf(const GameObject* go) {
    std::string path = go->name;
    for (const GameObject* g = go->transform().parent(); g; g = g->transform().parent()) path = g->name + "/" + path;
    return path;
}

}  // namespace

std::string LabelCheck::Overflow::Describe() const {
    return fmt::format("{} \"{}\": text {:.0f}x{:.0f} px in a box of {:.0f}x{:.0f} px", path, text, drawn.x, drawn.y,
                       box.x, box.y);
}

std::vector<LabelCheck::Overflow> LabelCheck::Overflowing(const Engine& engine, float tolerance) {
    std::vector<Overflow> out;
    for (GameObject* go : engine.AllObjects(false)) {
        if (!go->activeInHierarchy()) continue;
        for (Text* t : go->GetComponents<Text>()) {
            if (!t->enabled() || t->text.empty() || t->color.a <= 0 || FadedOut(go)) continue;
            const Vector2 drawn = t->drawnPixels(), box = t->boxPixels();
            // Text::Draw also records a zero size when no picture could be made, so such a label
            // is not reported here.
            if (drawn.x <= 0) continue;  // not drawn yet
            // With a tolerance of 1, a text 101 px wide passes in a 100 px box and one of 102 px
            // is reported.
            if (drawn.x > box.x + tolerance || drawn.y > box.y + tolerance)
                out.push_back({t, PathOf(go), t->text, drawn, box});
        }
    }
    return out;
}

}  // namespace eng
