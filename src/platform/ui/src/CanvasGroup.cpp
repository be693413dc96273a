// CanvasGroup: the ancestor walk controls use for their interactable state.
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace eng {

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->transform().parent())
        for (CanvasGroup* cg : g->GetComponents<CanvasGroup>())
            if (cg->enabled() && !cg->interactable) return false;
    return true;
}

}  // namespace eng
