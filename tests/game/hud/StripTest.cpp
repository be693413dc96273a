// Item strip: an entry's counter and tick, the slide of a complete entry to the end of the
// strip, the name labels, the strip's scroll to a collected kind and its show/hide state,
// and the hop of a piece each time it is shown.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "game/hud/ScrollViewItemJump.h"
#include "game/state/AccessSettings.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ScrollSnap.h"

namespace {

// Checks the strip of collected kinds from a single entry up to the scrolling view.
// UpdateUiInScrollView sets an entry's count; once the count reaches maxToCollect the tick
// replaces the counter, the entry slides 500 units right and then becomes the last child. Name
// labels and the strip's scroll are driven by static events, which a component hears while it is
// enabled. Positions are read before an update, because the slide starts from where the entry
// stands.
class StripTest : public HudFixture {};

TEST_F(StripTest, TheCounterShowsEachCountAndACompleteKindSwapsItForTheTick) {
    struct Case {
        int collected;
        const char* text;
        bool complete;
    };
    const Case cases[] = {
        {0, "0 / 3", false}, {1, "1 / 3", false}, {2, "2 / 3", false},
        {3, "3 / 3", true},  {4, "4 / 3", true},  // more than the total counts as complete
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collected);
        // A new strip for each case, since a completed entry has moved away and swapped its
        // counter for the tick.
        Entry e = Strip(1)[0];
        Step();
        const float x = e.object()->transform().position().x;
        e.item->UpdateUiInScrollView(c.collected);
        EXPECT_EQ(e.item->totalCollectedItems, c.collected);
        EXPECT_EQ(e.item->counterText->text, c.text);
        EXPECT_EQ(e.item->counterText->gameObject()->activeSelf(), !c.complete);
        EXPECT_EQ(e.item->tick->activeSelf(), c.complete);
        // 70 frames outlast the slide, so a complete entry has gone its full 500 units and an
        // incomplete one has had time to show that it stays.
        Step(70);
        EXPECT_NEAR(e.object()->transform().position().x, c.complete ? x + 500 : x, 1e-3f);
    }
}

TEST_F(StripTest, ACompleteEntrySlides500RightInOneSecondAndThenBecomesTheLastEntry) {
    std::vector<Entry> entries = Strip(3);
    Step();
    eng::Transform& t = entries[0].object()->transform();
    const eng::Vector3 start = t.position();
    entries[0].item->UpdateUiInScrollView(3);  // e.g. a kind already complete in the restored progress
    // The target is fixed at the call from the current x, before any frame of the slide has run.
    EXPECT_FLOAT_EQ(entries[0].item->endValue, start.x + 500);

    const double from = now();
    // Halfway the test asks just for a place strictly between the ends, so the easing curve may
    // change. The order among the siblings must not change until the slide is over.
    StepUntil(from, 0.5);
    EXPECT_GT(t.position().x, start.x);
    EXPECT_LT(t.position().x, start.x + 500);
    EXPECT_EQ(t.GetSiblingIndex(), 0);
    StepUntil(from, 1.0 + 1.5 * kDt);
    EXPECT_NEAR(t.position().x, start.x + 500, 1e-3f);
    EXPECT_FLOAT_EQ(t.position().y, start.y);
    // As last of three the entry has index 2, and the one that followed it moves up to 0.
    EXPECT_EQ(t.GetSiblingIndex(), 2);
    EXPECT_EQ(entries[1].object()->transform().GetSiblingIndex(), 0);
}

TEST_F(StripTest, WithReducedMotionACompleteEntryGoesToTheEndInACut) {
    std::vector<Entry> entries = Strip(3);
    Step();
    AccessSettings::SetReducedMotion(true);
    eng::Transform& t = entries[0].object()->transform();
    const float start = t.position().x;
    entries[0].item->UpdateUiInScrollView(3);
    // now() is read once, at the call, so the wait covers the short cut plus a frame and a half. A
    // full slide would still be under way then.
    StepUntil(now(), AccessSettings::kCutSeconds + 1.5 * kDt);
    AccessSettings::SetReducedMotion(false);
    EXPECT_NEAR(t.position().x, start + 500, 1e-3f);
    EXPECT_EQ(t.GetSiblingIndex(), 2);
}

TEST_F(StripTest, NameLabelsStartHiddenOpenOnDemandAndCloseOnAnyTouch) {
    std::vector<Entry> entries = Strip(3);
    Step();
    // The strip leaves the labels switched on, so it is the entries themselves that hide them when
    // they start.
    for (const Entry& e : entries) EXPECT_FALSE(e.item->nameHolder->activeSelf());
    entries[0].item->ShowNameHolder();
    entries[2].item->ShowNameHolder();
    EXPECT_TRUE(entries[0].item->nameHolder->activeSelf());

    ScrollViewItem::HideAllNames.Raise();
    for (const Entry& e : entries) EXPECT_FALSE(e.item->nameHolder->activeSelf());

    // A disabled entry no longer listens.
    entries[1].item->ShowNameHolder();
    entries[1].item->SetEnabled(false);
    ScrollViewItem::HideAllNames.Raise();
    // The label was open when its entry was disabled, so the event no longer reaches it and it
    // stays open.
    EXPECT_TRUE(entries[1].item->nameHolder->activeSelf());
}

TEST_F(StripTest, TheStripGoesToThePanelOfTheCollectedKindAndDrivesItsHidingState) {
    eng::Canvas* canvas = MakeCanvas();
    eng::RectTransform* view = MakeRect("Strip", canvas->gameObject(), {0, 0}, {400, 200});
    auto* scroll = view->gameObject()->AddComponent<eng::ScrollRect>();
    scroll->vertical = false;
    // The content is 2400 wide for six panels of 400, and the view is 400 wide, so one panel fills
    // it at a time.
    eng::RectTransform* panels =
        MakeRect("Content", view->gameObject(), {0, 0}, {2400, 200}, {0, 0.5f}, {0, 0.5f}, {0, 0.5f});
    scroll->content = panels;
    // Panel centres lie at 200, 600 and so on up to 2200, measured from the content's left edge.
    for (int i = 0; i < 6; ++i)
        MakeRect("Panel" + std::to_string(i), panels->gameObject(), {200.0f + 400 * i, 0}, {400, 200}, {0, 0.5f},
                 {0, 0.5f});
    auto* snap = view->gameObject()->AddComponent<eng::ScrollSnap>();
    auto* animator = view->gameObject()->AddComponent<eng::Animator>();
    auto controller = std::make_shared<eng::AnimatorController>();
    // ShowHideItem sets this flag on the animator, so the controller has to declare it first.
    controller->AddParameter("isHiding", eng::AnimatorParameterType::Bool);
    animator->controller = controller;
    auto* handler = view->gameObject()->AddComponent<ScrollViewAnimHandler>();
    handler->scrollSnap = snap;
    Step();
    // The test sets scrollSnap but not the animator; the handler finds that one on its own object.
    EXPECT_EQ(handler->animator, animator);

    // Entry 0 has moved to the end of the strip: the kind index still names panel 4.
    panels->transform().GetChild(0)->transform().SetAsLastSibling();
    ScrollViewAnimHandler::UpdateScrollView.Raise(4);
    EXPECT_EQ(snap->targetPanel(), 4);

    handler->ShowHideItem(true);
    EXPECT_TRUE(animator->GetBool("isHiding"));
    handler->ShowHideItem(false);
    EXPECT_FALSE(animator->GetBool("isHiding"));

    // After this the event for panel 2 must be ignored, and the target stays at 4.
    handler->SetEnabled(false);
    ScrollViewAnimHandler::UpdateScrollView.Raise(2);
    EXPECT_EQ(snap->targetPanel(), 4);
}

TEST_F(StripTest, APieceHopsFromItsStartToItsEndEachTimeItIsShown) {
    eng::GameObject* parent = engine.CreateGameObject("Panel");
    eng::GameObject* piece = engine.CreateGameObject("Piece", parent);
    auto* hop = piece->AddComponent<ScrollViewItemJump>();
    hop->startPos = {10, 20};
    hop->endPos = {110, 20};
    Step();
    const double from = now();
    // One frame into the hop the piece has hardly left x = 10.
    EXPECT_LT(piece->transform().localPosition.x, 15);

    StepUntil(from, 0.5);
    // Both ends lie at y = 20, so a height above 100 can only come from the arc.
    EXPECT_GT(piece->transform().localPosition.y, 100);  // well up the 300-unit arc
    StepUntil(from, 1.0 + 1.5 * kDt);
    EXPECT_NEAR(piece->transform().localPosition.x, 110, 1e-3f);
    EXPECT_NEAR(piece->transform().localPosition.y, 20, 1e-3f);

    piece->SetActive(false);
    // Showing the piece again puts it back at its start at once. No frame is stepped before the
    // checks, so it cannot be seen for a moment at its old end.
    piece->SetActive(true);
    EXPECT_FLOAT_EQ(piece->transform().localPosition.x, 10);
    EXPECT_FLOAT_EQ(piece->transform().localPosition.y, 20);
    StepUntil(now(), 1.0 + 1.5 * kDt);
    EXPECT_NEAR(piece->transform().localPosition.x, 110, 1e-3f);
}

}  // namespace
