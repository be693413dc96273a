// JumpIcon: the delayed flight of a kind's picture to its strip entry, the landing pulse and sound.
#include "game/hud/JumpIcon.h"

#include <algorithm>

#include "game/flow/GameStartManager.h"
#include "game/state/AccessSettings.h"
#include "platform/core/FieldVisitor.h"
#include "platform/tween/Tweens.h"

void JumpIcon::OnEnable() {
    OnIconJump.Add(this, [this](int id, eng::Vector3 postion) { DoJump(id, postion); });
}

void JumpIcon::OnDisable() { OnIconJump.Remove(this); }

void JumpIcon::Start() {
    if (icon) icon->gameObject()->SetActive(false);
    Pulse();
}

void JumpIcon::DoJump(int id, eng::Vector3 startPos) { StartCoroutine(JumpwithDelay(id, startPos)); }

eng::Routine JumpIcon::JumpwithDelay(int id, eng::Vector3 pos) {
    co_await eng::WaitForSeconds(JumpDelay);
    if (id != scrollViewID) co_return;
    const double now = engine().time().time;
    // A flight still under way lands on time without steering the icon any longer: left
    // running, it would drag the new flight's start away from the new tap point.
    if (flight_.IsActive()) {
        flight_.Kill();
        Invoke([this] { HideIcon(); }, static_cast<float>(std::max(0.0, flightEnds_ - now)));
    }
    transform().SetPosition(pos);
    // With reduced motion the icon goes straight to the strip in a moment, without the arc.
    const bool still = AccessSettings::reducedMotion();
    const float duration = AccessSettings::Motion(JumpDuration);
    flight_ = eng::Tweens::DOLocalJump(gameObject(), endPos, still ? 0 : JumpPower, 1, duration, false)
                  .OnStart([this] { ShowIcon(); })
                  .OnComplete([this] { HideIcon(); });
    flightEnds_ = now + duration;
}

void JumpIcon::ShowIcon() {
    if (icon) icon->gameObject()->SetActive(true);
}

void JumpIcon::HideIcon() {
    if (icon) icon->gameObject()->SetActive(false);
    Pulse();
    GameStartManager::PlayClip(&GameStartManager::ObjectCollected);
}

void JumpIcon::Pulse() {
    if (parentGameObject && !AccessSettings::reducedMotion())
        eng::Tweens::DOPunchScale(parentGameObject, eng::Vector3(-0.5f, -0.5f, -1), 0.2f, 2, 1);
}

void JumpIcon::VisitFields(eng::FieldVisitor& v) {
    v.Field("parentGameObject", parentGameObject);
    v.Field("icon", icon);
    v.Field("scrollViewID", scrollViewID);
    v.Field("endPos", endPos);
}

const char* JumpIcon::TypeName() const { return "JumpIcon"; }
