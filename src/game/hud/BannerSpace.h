// BannerSpace: keeps the play screen's controls clear of the banner ad. While the banner
// shows at the bottom of the screen, `lifted` (a full-screen holder of the bottom controls:
// strip, its show / hide controls, help buttons) is moved up by the banner's height, and
// `place` (a strip along the bottom edge) takes that height, so the camera's reach counts it
// as interface and it keeps presses off the picture under the banner. With no banner both
// are as built.
//
// Scene set-up: lifted, place. Measured every frame, before the camera's clamp reads it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

class BannerSpace : public eng::Component {
public:
    eng::Ref<eng::RectTransform> lifted;  // moved up by the banner's height
    eng::Ref<eng::RectTransform> place;   // bottom-anchored; its height is the banner's
    eng::Ref<eng::RectTransform> fitted;  // fills the screen above the banner
    float fittedHeight = 0;               // the least height `fitted` is laid out at

    // The banner's height in the units of this object's canvas; 0 while none shows at the bottom.
    float Covered() const;

protected:
    void Update() override;
};
