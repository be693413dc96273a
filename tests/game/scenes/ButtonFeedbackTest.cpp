// ButtonFeedbackTest: every button on the play screen and on the home menu's pages visibly
// changes while a finger holds it: a good part of what it draws changes (read back from the
// drawn pixels). The press is lifted away from the button, so it does nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasService.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "support/GameRun.h"

namespace {

using testsupport::GameRun;

// The pixels of the rectangle that differ between two frames.
int Changed(const GameRun::Picture& a, const GameRun::Picture& b, const eng::Rect& r) {
    int changed = 0;
    for (int y = static_cast<int>(r.y) + 1; y < static_cast<int>(r.yMax()) - 1; ++y)
        for (int x = static_cast<int>(r.x) + 1; x < static_cast<int>(r.xMax()) - 1; ++x) {
            const eng::Color p = a.At(x, y), q = b.At(x, y);
            changed += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.06f;
        }
    return changed;
}

// Whether a press at the point reaches the button (nothing drawn over it there).
bool OnTop(GameRun& game, const eng::GameObject& button, eng::Vector2 at) {
    const eng::Graphic* hit = game.engine().Service<eng::CanvasService>().Raycast(at);
    for (const eng::GameObject* g = hit ? hit->gameObject() : nullptr; g; g = g->transform().parent())
        if (g == &button) return true;
    return false;
}

void ExpectEveryButtonReacts(GameRun& game, const std::string& view) {
    std::vector<eng::Button*> buttons;
    for (eng::GameObject* go : game.engine().AllObjects(false))
        if (auto* b = go->GetComponent<eng::Button>(); b && go->activeInHierarchy() && b->IsInteractable())
            buttons.push_back(b);
    EXPECT_FALSE(buttons.empty()) << view;
    for (eng::Button* b : buttons) {
        const eng::Rect r = eng::RectTransform::Ensure(b->gameObject())->ScreenRect();
        const eng::Vector2 c{r.x + r.width / 2, r.y + r.height / 2};
        if (!OnTop(game, *b->gameObject(), c)) continue;  // covered or scrolled away: not pressable
        // What the button draws: the pixels that change when it is taken away.
        game.Frames(1);
        const GameRun::Picture before = game.Draw();
        b->gameObject()->SetActive(false);
        game.Frames(1);
        const GameRun::Picture bare = game.Draw();
        b->gameObject()->SetActive(true);
        game.Frames(1);
        game.Down(c);
        const GameRun::Picture held = game.Draw();
        game.Move({2, 2});  // lifted off the button: no click
        game.Up({2, 2});
        const int drawn = Changed(before, bare, r), pressed = Changed(before, held, r);
        EXPECT_GT(pressed, drawn * 0.3) << view << ": " << b->gameObject()->name << " shows no press (" << pressed
                                        << " of " << drawn << " pixels change)";
    }
}

TEST(ButtonFeedback, EveryButtonOfThePlayScreenAndTheMenuShowsItsPress) {
    GameRun game(540, 960);
    ASSERT_TRUE(game.StartPlaying(1));
    ExpectEveryButtonReacts(game, "play screen");
    ASSERT_TRUE(game.Click("Home"));
    game.Seconds(0.5);
    for (const char* tab : {"Tab_Levels", "Tab_Challenges", "Tab_Settings"}) {
        game.Click(tab);
        game.Seconds(0.5);
        ExpectEveryButtonReacts(game, std::string("menu, ") + tab);
    }
}

// The menu's "Claim" has an effect only while a free life is due, so at other times it is
// shown greyed, not as a button that does nothing.
TEST(ButtonFeedback, ClaimShowsItIsNotAvailableWhileNoLifeIsDue) {
    GameRun game(540, 960);
    ASSERT_TRUE(game.StartPlaying(1));
    ASSERT_TRUE(game.Click("Home"));
    game.Seconds(0.5);
    eng::GameObject* claim = game.Find("ClaimLife");
    ASSERT_TRUE(claim);
    EXPECT_FALSE(claim->GetComponent<eng::Button>()->IsInteractable());
    EXPECT_LT(claim->GetComponent<eng::Graphic>()->stateTint().a, 1) << "drawn as not available";
}

}  // namespace
