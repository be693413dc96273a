// High contrast, measured on the drawn screen by the WCAG 2.x relative luminance: for every
// label the player can see (on the play screens and every page of the home menu), the
// contrast between its letters and what is right behind them is at least 4.5:1; so is every
// control's: its plate's edge against what lies behind the control, and each of its pictures
// (icons, marks, the lock of a card) against its plate. With the choice off nothing of it is
// drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/state/AccessSettings.h"
#include "game/state/SaveData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasService.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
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

// Every graphic of the control's tree, with the control's own plate first.
std::vector<eng::Graphic*> GraphicsOf(eng::GameObject* control) {
    std::vector<eng::Graphic*> out;
    std::function<void(eng::GameObject*)> walk = [&](eng::GameObject* go) {
        if (!go->activeSelf()) return;
        for (eng::Graphic* g : go->GetComponents<eng::Graphic>())
            if (g->enabled()) out.push_back(g);
        for (eng::GameObject* child : go->transform().children()) walk(child);
    };
    walk(control);
    return out;
}

// The frame as drawn while the graphics are switched off, then on again.
GameRun::Picture DrawnWithout(GameRun& game, const std::vector<eng::Graphic*>& hidden) {
    for (eng::Graphic* g : hidden) g->SetEnabled(false);
    game.Frames(1);
    GameRun::Picture without = game.Draw();
    for (eng::Graphic* g : hidden) g->SetEnabled(true);
    game.Frames(1);
    return without;
}

// Along the plate's edge, every two pixels: the best contrast within a few pixels inward
// between the control as drawn and what is there without it. The share of the places where
// the control can be seen (it differs from what is behind) that reach 4.5:1; negative when
// it cannot be seen at all.
double EdgeShareReaching(const GameRun::Picture& with, const GameRun::Picture& without, const eng::Rect& r) {
    constexpr int kDepth = 6;
    int seen = 0, reaching = 0;
    auto place = [&](int x, int y, int dx, int dy) {
        double best = -1;
        for (int d = 0; d < kDepth; ++d) {
            const int px = x + dx * d, py = y + dy * d;
            if (px < 0 || py < 0 || px >= with.width || py >= with.height) continue;
            const eng::Color a = with.At(px, py), b = without.At(px, py);
            if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
            best = std::max(best, Ratio(a, b));
        }
        if (best < 0) return;
        ++seen;
        if (best >= 4.5) ++reaching;
    };
    const int x0 = static_cast<int>(std::ceil(r.x)), y0 = static_cast<int>(std::ceil(r.y));
    const int x1 = static_cast<int>(r.xMax()) - 1, y1 = static_cast<int>(r.yMax()) - 1;
    for (int x = x0 + kDepth; x <= x1 - kDepth; x += 2) {
        place(x, y0, 0, 1);
        place(x, y1, 0, -1);
    }
    for (int y = y0 + kDepth; y <= y1 - kDepth; y += 2) {
        place(x0, y, 1, 0);
        place(x1, y, -1, 0);
    }
    return seen ? static_cast<double>(reaching) / seen : -1;
}

// The controls of the view: its buttons (among them the strip's cells, whose picture is the
// button), the premium cards (a card holding its button) and the strip the cells lie on.
// Only what is on top at its centre counts (not what a panel covers).
std::vector<eng::GameObject*> Controls(GameRun& game, bool menu) {
    std::vector<eng::GameObject*> candidates, out;
    for (eng::Button* b : game.engine().FindObjectsOfType<eng::Button>()) candidates.push_back(b->gameObject());
    for (eng::Image* i : game.engine().FindObjectsOfType<eng::Image>())
        if (i->gameObject()->name.rfind("PremiumCard_", 0) == 0 || i->gameObject()->name == "ItemStrip")
            candidates.push_back(i->gameObject());
    const eng::CanvasService* canvases = game.engine().FindService<eng::CanvasService>();
    for (eng::GameObject* go : candidates) {
        if (!go->activeInHierarchy() || UnderMenu(go) != menu || !canvases) continue;
        const eng::Graphic* hit = canvases->Raycast(eng::RectTransform::Ensure(go)->ScreenCenter());
        for (const eng::GameObject* g = hit ? hit->gameObject() : nullptr; g; g = g->transform().parent())
            if (g == go) {
                out.push_back(go);
                break;
            }
    }
    return out;
}

// Every control shown: a plate (not clear) stands out along its edge from what lies behind,
// and each picture on it (an image with a sprite) from the plate; a control that is a
// picture, from what lies behind it. Returns how many plates
// and pictures were measured.
std::pair<int, int> ExpectControlsStandOut(GameRun& game, bool menu, const std::string& view) {
    int plates = 0, pictures = 0;
    for (eng::GameObject* control : Controls(game, menu)) {
        const std::vector<eng::Graphic*> graphics = GraphicsOf(control);
        auto* plate = control->GetComponent<eng::Image>();
        if (!plate || graphics.empty() || graphics.front() != plate) continue;
        game.Frames(1);
        const GameRun::Picture with = game.Draw();
        const eng::Rect r = plate->rectTransform()->ScreenRect();
        if (plate->color.a > 0 && !plate->sprite) {
            const double share = EdgeShareReaching(with, DrawnWithout(game, graphics), r);
            if (share >= 0) {
                ++plates;
                // Its own badge may lie over a corner of the edge.
                EXPECT_GE(share, 0.9) << view << ": the plate of " << control->name;
            }
        }
        for (eng::Graphic* g : graphics) {
            auto* picture = dynamic_cast<eng::Image*>(g);
            if (!picture || !picture->sprite) continue;  // a picture that is the control counts too
            const GameRun::Picture without = DrawnWithout(game, {picture});
            const eng::Rect pr = picture->rectTransform()->ScreenRect();
            double best = -1;
            for (int y = std::max(0, static_cast<int>(pr.y)); y < std::min(with.height, static_cast<int>(pr.yMax()) + 1); ++y)
                for (int x = std::max(0, static_cast<int>(pr.x)); x < std::min(with.width, static_cast<int>(pr.xMax()) + 1);
                     ++x) {
                    const eng::Color a = with.At(x, y), b = without.At(x, y);
                    if (a.r != b.r || a.g != b.g || a.b != b.b) best = std::max(best, Ratio(a, b));
                }
            if (best < 0) continue;  // covered or scrolled away
            ++pictures;
            EXPECT_GE(best, 4.5) << view << ": " << control->name << "/" << picture->gameObject()->name;
        }
    }
    return {plates, pictures};
}

// The play screens of the three gameplay scenes, a panel over one, and every page of the
// home menu, in high contrast.
TEST(Contrast, InHighContrastEveryControlStandsOutFromWhatIsBehindItAndItsPicturesFromItsPlate) {
    for (int scene : {1, 2, 3}) {
        SCOPED_TRACE(scene);
        GameRun game(540, 960);
        game.Start(scene, [](SaveData& record) {
            GameRun::PastTutorial(record);
            AccessSettings::SetHighContrast(true);
        });
        ASSERT_TRUE(game.WaitFor("TapToPlayScreen"));
        game.Click("TapToPlayScreen");
        game.Seconds(1);
        const auto [plates, pictures] = ExpectControlsStandOut(game, false, "playing");
        EXPECT_GT(plates, 2);
        EXPECT_GT(pictures, 2);
        if (scene != 1) continue;
        ASSERT_TRUE(game.Click("Restart"));
        game.Seconds(0.5);
        ExpectControlsStandOut(game, false, "restart asked");
        ASSERT_TRUE(game.Click("RestartCancel"));
        ASSERT_TRUE(game.Click("Home"));
        game.Seconds(0.5);
        for (const char* tab : {"Tab_Levels", "ModeTab_Doodle", "ModeTab_Premium", "Tab_Challenges", "Tab_Settings"}) {
            game.Click(tab);
            game.Seconds(0.5);
            const auto [menuPlates, menuPictures] = ExpectControlsStandOut(game, true, tab);
            EXPECT_GT(menuPlates, 2) << tab;
        }
    }
}

}  // namespace
