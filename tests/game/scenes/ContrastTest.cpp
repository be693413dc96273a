// High contrast, measured on the drawn screen: for every label the player can see (on the
// play screen and every page of the home menu), the contrast between its letters and what is
// right behind them, by the WCAG 2.x relative luminance, is at least 4.5:1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/state/AccessSettings.h"
#include "game/state/SaveData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "support/GameRun.h"

namespace {

using testsupport::GameRun;

double Channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double Luminance(const eng::Color& c) {
    return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b);
}

double Ratio(const eng::Color& a, const eng::Color& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The label's contrast as drawn: the frame is drawn once as it is and once with the label's
// letters turned into spaces (its plate, if any, stays); among the pixels that differ (the
// letters where they can be seen), the best contrast is that of the letters' core against
// what is behind them. Negative when nothing of the label can be seen.
double DrawnContrast(GameRun& game, eng::Text& label) {
    game.Frames(1);
    const GameRun::Picture with = game.Draw();
    const std::string text = label.text;
    std::string blank = text;
    for (char& ch : blank)
        if (ch != '\n') ch = ' ';
    label.text = blank;
    game.Frames(1);
    const GameRun::Picture without = game.Draw();
    label.text = text;
    const eng::Rect r = label.drawnScreenRect();
    double best = -1;
    for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(with.height, static_cast<int>(r.yMax()) + 1); ++y)
        for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(with.width, static_cast<int>(r.xMax()) + 1);
             ++x) {
            const eng::Color a = with.At(x, y), b = without.At(x, y);
            if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
            best = std::max(best, Ratio(a, b));
        }
    return best;
}

bool UnderMenu(const eng::GameObject* go) {
    for (const eng::GameObject* g = go; g; g = g->transform().parent())
        if (g->name == "MenuCanvas") return true;
    return false;
}

// Every label shown (under the menu canvas, or outside it) measures at least 4.5:1.
void ExpectReadable(GameRun& game, bool menu, const std::string& view) {
    int measured = 0;
    for (eng::Text* label : game.engine().FindObjectsOfType<eng::Text>()) {
        if (!label->enabled() || !label->gameObject()->activeInHierarchy() || label->text.empty() ||
            UnderMenu(label->gameObject()) != menu)
            continue;
        const double contrast = DrawnContrast(game, *label);
        if (contrast < 0) continue;  // covered or scrolled away
        ++measured;
        EXPECT_GE(contrast, 4.5) << view << ": " << label->gameObject()->name << " \"" << label->text << "\"";
    }
    EXPECT_GT(measured, 3) << view;
}

TEST(Contrast, InHighContrastEveryLabelOnScreenReadsAtLeastFourAndAHalfToOne) {
    GameRun game(540, 960);
    game.Start(1, [](SaveData& record) {
        GameRun::PastTutorial(record);
        AccessSettings::SetHighContrast(true);
    });
    ASSERT_TRUE(game.WaitFor("TapToPlayScreen"));
    game.Click("TapToPlayScreen");
    game.Seconds(1);
    ExpectReadable(game, false, "playing");
    ASSERT_TRUE(game.Click("Home"));
    game.Seconds(0.5);
    for (const char* tab : {"Tab_Levels", "ModeTab_Doodle", "ModeTab_Premium", "Tab_Challenges", "Tab_Settings"}) {
        game.Click(tab);
        game.Seconds(0.5);
        ExpectReadable(game, true, tab);
    }
}

}  // namespace
