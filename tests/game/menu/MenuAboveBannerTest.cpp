// MenuAboveBannerTest: with the banner ad shown along the bottom, the home menu's tabs, pages
// and bands all lie in the screen above it, none over another, and a tap on a tab still opens
// its page; on a short screen (where the menu is scaled down to fit) and a tall one.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/services/AdService.h"
#include "platform/services/AdServiceOverlay.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "support/GameRun.h"

namespace {

using testsupport::GameRun;

eng::Rect ScreenRectOf(GameRun& game, const char* name) {
    eng::GameObject* go = game.Find(name);
    EXPECT_TRUE(go) << name;
    return go ? eng::RectTransform::Ensure(go)->ScreenRect() : eng::Rect{};
}

TEST(MenuAboveBanner, EveryPartOfTheMenuLiesAboveTheBannerAndItsTabsStillOpenTheirPages) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1170, 2532}}) {
        const std::string view = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(view);
        GameRun game(w, h);
        ASSERT_TRUE(game.StartPlaying(1));
        auto* ads = game.engine().FindService<eng::AdService>();
        ASSERT_TRUE(ads && ads->overlay());
        ads->LoadBanner(eng::AdSize::Banner(), eng::BannerPosition::Bottom);
        for (int i = 0; i < 600 && !ads->bannerLoaded(); ++i) game.Frames(1);
        ads->DisplayBanner();
        ASSERT_TRUE(game.Click("Home"));
        game.Seconds(2);
        ASSERT_TRUE(ads->bannerVisible());
        const float banner = static_cast<float>(ads->overlay()->bannerRect().height);
        ASSERT_GT(banner, 0);

        // Screen y grows upwards: the bar sits on the banner, the pages between it and the
        // lives strip, the header at the top of the screen.
        const eng::Rect bar = ScreenRectOf(game, "BottomBar");
        const eng::Rect lives = ScreenRectOf(game, "LivesStrip");
        const eng::Rect header = ScreenRectOf(game, "Header");
        EXPECT_GE(bar.yMin(), banner - 0.5f);
        EXPECT_LE(header.yMax(), h + 0.5f);
        EXPECT_LE(lives.yMax(), header.yMin() + 0.5f);
        for (const char* tab : {"Tab_Levels", "Tab_Challenges", "Tab_Settings"})
            EXPECT_GE(ScreenRectOf(game, tab).yMin(), banner - 0.5f) << tab;
        // Each tab, tapped, opens its page, which lies between the bar and the lives strip.
        const std::pair<const char*, const char*> tabs[] = {
            {"Tab_Challenges", "ChallengesPage"}, {"Tab_Settings", "SettingsPage"}, {"Tab_Levels", "LevelsPage"}};
        for (auto [tab, page] : tabs) {
            ASSERT_TRUE(game.Click(tab)) << tab;
            game.Seconds(1);
            ASSERT_TRUE(game.Find(page)) << "a tap on " << tab << " above the banner opens " << page;
            const eng::Rect r = ScreenRectOf(game, page);
            EXPECT_GE(r.yMin(), bar.yMax() - 0.5f) << page;
            EXPECT_LE(r.yMax(), lives.yMin() + 0.5f) << page;
        }
    }
}

}  // namespace
