// BannerSpace: the play screen's bottom controls moved above a shown banner (see the header).
#include "game/hud/BannerSpace.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/AdService.h"
#include "platform/services/AdServiceOverlay.h"

// Converts the height of a bottom banner from pixels to canvas units, then each update places up
// to three optional rects around it. No offset is carried over between frames, so once the banner
// is gone the height is 0 and they drop back.
float BannerSpace::Covered() const {
    const eng::AdService* ads = engine().FindService<eng::AdService>();
    if (!ads || !ads->overlay() || !ads->bannerVisible() || ads->bannerPosition() != eng::BannerPosition::Bottom)
        return 0;
    const eng::PixelRect banner = ads->overlay()->bannerRect();
    eng::RectTransform* own = eng::RectTransform::Ensure(gameObject());
    // Subtracting two converted points cancels the canvas origin and leaves only the scaled
    // height.
    return own->ScreenToLocal({0, static_cast<float>(banner.height)}).y - own->ScreenToLocal({0, 0}).y;
}

void BannerSpace::Update() {
    const float covered = Covered();
    if (lifted) lifted->SetAnchoredPosition({0, covered});
    if (place) place->SetSize({place->size().x, covered});
    if (fitted) {
        const eng::Vector2 screen = eng::RectTransform::Ensure(gameObject())->size();
        const float open = screen.y - covered;
        // With 800 open and fittedHeight 1000 the scale is 0.8, so the size set below is 800 / 0.8
        // = 1000, drawn 800 high.
        const float scale = fittedHeight > 0 && open > 0 && open < fittedHeight ? open / fittedHeight : 1;
        fitted->SetAnchors({0.5f, 0}, {0.5f, 0});
        fitted->pivot = {0.5f, 0};
        fitted->SetSize({screen.x / scale, open / scale});
        fitted->SetAnchoredPosition({0, covered});
        fitted->transform().localScale = {scale, scale, 1};
    }
}
