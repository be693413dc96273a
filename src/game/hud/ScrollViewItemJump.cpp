// ScrollViewItemJump: the hop of a UI piece each time it is shown.
#include "game/hud/ScrollViewItemJump.h"

#include "game/state/AccessSettings.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

void ScrollViewItemJump::OnEnable() { Jump(); }

void ScrollViewItemJump::Start() { Jump(); }

void ScrollViewItemJump::Jump() {
    transform().localPosition = eng::Vector3(startPos.x, startPos.y, 0);
    const float power = AccessSettings::reducedMotion() ? 0 : 300;  // reduced motion: no arc, a cut
    eng::Tweens::DOLocalJump(gameObject(), eng::Vector3(endPos.x, endPos.y, 0), power, 1, AccessSettings::Motion(1),
                             false);
}

void ScrollViewItemJump::VisitFields(eng::FieldVisitor& v) {
    v.Field("startPos", startPos);
    v.Field("endPos", endPos);
}

const char* ScrollViewItemJump::TypeName() const { return "ScrollViewItemJump"; }
