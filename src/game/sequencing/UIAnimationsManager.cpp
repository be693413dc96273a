// UIAnimationsManager: scale, spin and fade reveal of UI items, with refresh and loop.
#include "game/sequencing/UIAnimationsManager.h"

#include <algorithm>

#include "game/state/AccessSettings.h"
#include "platform/core/Color.h"
#include "platform/core/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/ParamTween.h"
#include "platform/ui/Image.h"

// Reveals items in two stages: AnimEffect puts them all back to a hidden start state in one go,
// then the AnimEffectAction coroutine switches them on in list order and starts their tweens.
// Fades run in coroutines of their own, so the next item does not wait for them. Update restarts
// the cycle through the reFresh flag, which the loop timer and outside code share. OnEnable must
// set loopDelay before that timer is compared with it.
const char* UIAnimationsManager::ScaleTypeName(ScaleType type) {
    static const char* const names[] = {"linear",        "easeOutBack",    "easeInBack",   "easeInBounce",
                                        "easeOutBounce", "easeOutElastic", "easeInElastic"};
    int i = static_cast<int>(type);
    return i >= 0 && i < 7 ? names[i] : names[0];
}

void UIAnimationsManager::OnEnable() {
    source = gameObject()->GetComponent<eng::AudioSource>();
    // Five items with the default timings and no initialDelay give 1 * 5 + 0.3 + 0 + 1 = 6.3 s.
    // initialDelay counts even with isInitialDelay off, and later changes to the list or timings
    // count from the next enable.
    loopDelay = scaleTime * static_cast<float>(scaleAbleItems.size()) + nextScaleDelay + initialDelay + 1;
    AnimEffect();
}

void UIAnimationsManager::Update() {
    if (reFresh) {
        reFresh = false;
        AnimEffect();
    }
    if (inLoop) {
        if (resetTime >= loopDelay) {
            // reFresh was cleared above, so the toggle sets it to true and the restart happens on
            // the next frame.
            reFresh = !reFresh;
            resetTime = 0;
        }
        resetTime += eng::Time::deltaTime();
    }
}

void UIAnimationsManager::AnimEffect() {
    if (!scaleAbleItems.empty()) {
        for (const eng::Ref<eng::GameObject>& ref : scaleAbleItems) {
            eng::GameObject* item = ref;
            if (!item) continue;
            std::vector<eng::ParamTweenComponent*> tweens = eng::ParamTween::Components(item);
            if (!tweens.empty()) eng::ParamTween::Remove(tweens.front());
            eng::Image* image = item->GetComponent<eng::Image>();
            // fromTo blanks the image even without alphaChange, because the reveal sets it to
            // white again; otherwise only the fade brings it back. The image's own tint is lost
            // either way.
            if (fromTo) {
                item->transform().localScale = scaleFrom;
                if (image) image->color = eng::Color::clear();
            } else {
                item->transform().localScale = eng::Vector3(0, 0, 0);
                if (alphaChange && image) image->color = eng::Color::clear();
            }
            item->SetActive(false);
        }
        // An empty list starts no reveal, and since showing nonScaleAbleItems is the reveal's last
        // step, they then stay hidden.
        StartCoroutine(AnimEffectAction());
    }
    for (const eng::Ref<eng::GameObject>& ref : nonScaleAbleItems)
        if (eng::GameObject* go = ref) go->SetActive(false);
}

eng::WaitAwaiter UIAnimationsManager::Wait(double seconds) const {
    return ignoreTime ? eng::WaitForSecondsRealtime(seconds) : eng::WaitForSeconds(seconds);
}

eng::Routine UIAnimationsManager::AnimEffectAction() {
    if (isInitialDelay) co_await Wait(initialDelay);
    // With reduced motion a pop is a cut: short, straight to its size, and nothing spins.
    const bool spin = !AccessSettings::reducedMotion();
    // Taken after the initial wait and kept for the whole reveal, so a settings change midway
    // shows from the next one.
    const float popTime = AccessSettings::Motion(scaleTime);
    const char* popEase = ScaleTypeName(spin ? scaleType : ScaleType::linear);
    for (size_t i = 0; i < scaleAbleItems.size(); ++i) {
        eng::Ref<eng::GameObject> item = scaleAbleItems[i];
        if (item) {
            item->SetActive(true);
            if (fromTo) {
                if (eng::Image* image = item->GetComponent<eng::Image>()) image->color = eng::Color::white();
                eng::ParamTween::ScaleTo(item, eng::ParamTween::Hash(xAxis, scaleTo.x, yAxis, scaleTo.y, zAxis,
                                                                     scaleTo.z, timeHash, popTime, ignoreTimeScale,
                                                                     ignoreTime, easeType, popEase));
            } else {
                eng::ParamTween::ScaleTo(item, eng::ParamTween::Hash(xAxis, 1, yAxis, 1, zAxis, 1, timeHash, popTime,
                                                                     ignoreTimeScale, ignoreTime, easeType,
                                                                     popEase));
                // The pop sounds only without fromTo and only when the reveal runs in game time.
                if (!ignoreTime && source && popClip) source->PlayOneShot(popClip);
            }
            const std::string* axis = animationType == AnimationType::secondAnimType  ? &xAxis
                                      : animationType == AnimationType::thirdAnimType ? &yAxis
                                      : animationType == AnimationType::forthAnimType ? &zAxis
                                                                                      : nullptr;
            if (axis && spin)
                eng::ParamTween::RotateTo(item, eng::ParamTween::Hash(*axis, noOfRotations, timeHash, scaleTime,
                                                                      easeType, eng::Ease::Linear));
            if (alphaChange) StartCoroutine(TransparencyManager(item));
        }
        // Outside the null check, so a missing item still takes up its slot.
        co_await Wait(nextScaleDelay);
    }
    // Follows the last item's wait, not its tween: with the defaults that item still has 0.7 s of
    // scaling left.
    for (size_t i = 0; i < nonScaleAbleItems.size(); ++i)
        if (eng::GameObject* go = nonScaleAbleItems[i]) go->SetActive(true);
}

eng::Routine UIAnimationsManager::TransparencyManager(eng::Ref<eng::GameObject> item) {
    // Step count and wait both grow with appearTime, so the nominal length is its square: 1 gives
    // 60 steps over 1 s, 2 gives 120 steps over 4 s. At 0 the loop does not run and the alpha
    // stays as it was.
    const float steps = appearTime * 60;
    const float step = 1 / steps;
    for (int count = 0; count < steps; ++count) {
        co_await Wait(appearTime / 60);
        if (!item) continue;
        // The cap absorbs a fractional step count: 30.6 steps make 31 passes, which would add up
        // to more than 1.
        if (eng::Image* image = item->GetComponent<eng::Image>())
            image->color = eng::Color(1, 1, 1, std::min(1.0f, image->color.a + step));
    }
}
