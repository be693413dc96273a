// MenuCanvas: the home menu canvas of the main scene and what each of its controls calls.
#include "game/scenes/MenuCanvas.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "game/hud/BannerSpace.h"
#include "game/lives/HourlyRewardSystem.h"
#include "game/menu/HomeCanvesManager.h"
#include "game/scenes/SceneNames.h"
#include "game/sequencing/EnableDisableEvent.h"
#include "platform/audio/Audio.h"
#include "platform/core/Color.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vector2;

constexpr int kSortingOrder = 20;           // above the play HUD
constexpr float kWidth = 1080;              // reference width of the canvas
constexpr float kHeaderHeight = 200;        // title band at the top
constexpr float kLivesHeight = 150;         // lives strip under the title
constexpr float kFooterHeight = 210;        // bottom bar of tabs
constexpr float kDesignHeight = 1920;       // reference height: everything fits in it
// Comes to 1920 - 200 - 150 - 210 - 20 = 1340. The last 20 units are spare room, which Page splits
// into a gap of 10 above and 10 below.
constexpr float kPageHeight = kDesignHeight - kHeaderHeight - kLivesHeight - kFooterHeight - 20;
constexpr float kModeTabsHeight = 140;      // level-list tabs at the top of the levels page
constexpr float kCardWidth = 1000;
constexpr float kCardHeight = 230;
constexpr float kSettingRowHeight = 120;    // one row of the settings page

const Color kHeader{0.27f, 0.45f, 0.85f, 1};     // title band and selected marks
const Color kFooter{0.20f, 0.26f, 0.45f, 1};     // bottom bar
const Color kTabPlate{0.86f, 0.90f, 0.98f, 1};   // level-list tab buttons
const Color kTrack{0.85f, 0.86f, 0.90f, 1};      // progress bar background
const Color kFill{0.35f, 0.78f, 0.40f, 1};       // progress bar fill
const Color kMuted{0.42f, 0.44f, 0.52f, 1};      // secondary text
const Color kPremium{1.0f, 0.93f, 0.75f, 1};     // premium cards
const Color kLockShade{0.0f, 0.0f, 0.0f, 0.15f}; // behind the lock picture

// "levels/basic/03/thumb.png" for level 3 of the basic set.
std::string Thumb(const char* set, int level) {
    // Callers pass the zero-based index, so the card titled "Level 1" uses folder 00. Two digits
    // are a minimum, so 100 would give "100". The buffer is ample for the short set names used
    // here; snprintf would cut a longer path.
    char buf[64];
    std::snprintf(buf, sizeof buf, "levels/%s/%02d/thumb.png", set, level);
    return buf;
}

// A card's level picture, decoded the first time the card shows (the menu is hidden at start).
void ThumbImage(SceneKit& kit, GameObject* card, const std::string& path, eng::Vector2 pos, eng::Vector2 size) {
    eng::Image* image = kit.Image(card, "Thumb", "", pos, size);
    // The image is made without a picture and the path is left here instead, which is what puts
    // off the decoding until the first draw.
    image->spriteOnFirstDraw = path;
    image->preserveAspect = true;
    // The picture lies over the card, so it must let a tap through to the card's own control.
    image->raycastTarget = false;
}

// The picture of a premium card's target item.
std::string ItemIcon(const std::string& item) {
    // Any name other than the two tested, including the empty one a premium card gets when the
    // settings list no target for it, falls through to the sparkles.
    if (item == "Star") return "ui/star.png";
    if (item == "Gem") return "ui/gem.png";
    return "ui/sparkles.png";
}

// What the composition shares while it builds the canvas.
struct MenuBuilder {
    SceneKit& kit;
    const SceneSettings::Menu& settings;
    const MenuCanvas::Counts& counts;
    // These pointers are filled as the build goes on: canvas and menu by MenuCanvas::Build before
    // the first step, content by BuildBackground, lives by BuildLives. A step that uses one must
    // come after the step that sets it.
    GameObject* canvas = nullptr;
    GameObject* content = nullptr;  // the bands, pages and tabs: laid out above a banner
    HomeCanvesManager* menu = nullptr;
    HourlyRewardSystem* lives = nullptr;

    // Binds a button to one operation of the menu, labelled for diagnostics.
    void Bind(eng::Button* button, std::function<void(HomeCanvesManager&)> call, const std::string& label) {
        // The builder is a local of MenuCanvas::Build and is gone before a button can be pressed.
        // Copying the pointer to a local keeps the lambda from capturing `this`, which would
        // dangle.
        HomeCanvesManager* m = menu;
        button->onClick.AddCall(m, [m, call] { call(*m); }, "HomeCanvesManager." + label);
    }

    // A band across the top or bottom spans its holder's whole width, which is wider than the
    // design where the menu is scaled down above a banner.
    static void SpanWidth(GameObject* band) {
        eng::RectTransform* rt = eng::RectTransform::Ensure(band);
        // Left and right anchors go to the holder's edges while the vertical ones stay as they
        // were. With sizeDelta.x at 0 the band is exactly as wide as its holder; a leftover 1080
        // would be added on top of that width.
        rt->SetAnchors({0, rt->anchorMin.y}, {1, rt->anchorMax.y});
        rt->sizeDelta.x = 0;
    }

    void BuildBackground();
    void BuildLives();
    GameObject* Page(const std::string& name);
    // A vertical scroll list filling the area below the level-list tabs; returns its content.
    GameObject* List(GameObject* parent, const std::string& name, float height, GameObject** viewOut);
    eng::Slider* ProgressBar(GameObject* card, Vector2 pos, Vector2 size);
    void BuildLevelsPage(GameObject* page);
    void BuildBasicList(GameObject* list);
    void BuildDoodleList(GameObject* list);
    void BuildPremiumList(GameObject* list);
    void BuildChallengesPage(GameObject* page);
    void ChallengeCard(GameObject* list, const std::string& name, int index, bool hard);
    void BuildSettingsPage(GameObject* page);
    // One row of the settings page: a card with the setting's icon and name; returns the card.
    GameObject* SettingRow(GameObject* page, const std::string& name, const std::string& icon,
                           const std::string& label, float y);
    void Toggle(GameObject* page, const std::string& name, const std::string& icon, const std::string& label,
                float y, eng::Ref<eng::Image>& picture, std::function<void(HomeCanvesManager&)> call,
                const std::string& callLabel);
    // A setting with more than two choices: the button shows the current one.
    void Choice(GameObject* page, const std::string& name, const std::string& icon, const std::string& label,
                float y, eng::Ref<eng::Text>& shown, std::function<void(HomeCanvesManager&)> call,
                const std::string& callLabel);
    void BuildFooter(const std::vector<GameObject*>& pages);
};

void MenuBuilder::BuildBackground() {
    // The paper colour goes on the canvas itself, not into the fitted content, so it still fills
    // the screen where the content is moved up or scaled down.
    kit.Stretch(canvas, "Background")->gameObject()->AddComponent<eng::Image>()->color = SceneKit::kPaper;
    // A banner along the bottom would hide the tabs: what the menu lays out moves above it,
    // scaled down where the screen left is shorter than the menu's design.
    content = kit.Stretch(canvas, "AboveBanner")->gameObject();
    auto* space = canvas->AddComponent<BannerSpace>();
    space->fitted = eng::RectTransform::Ensure(content);
    space->fittedHeight = kDesignHeight;
    // Anchored to the top edge, so y runs downwards from there: the centre at -100 with a height
    // of 200 covers 0 to -200. The lives strip below starts from the same sum.
    GameObject* header =
        kit.Image(content, "Header", "", {0, -kHeaderHeight / 2}, {kWidth, kHeaderHeight}, kHeader, {0.5f, 1})
            ->gameObject();
    SpanWidth(header);
    kit.Image(header, "TitleIcon", "ui/star.png", {-400, 0}, {110, 110});
    kit.Label(header, "Title", "Hidden Objects", 80, {0, 0}, {700, 120}, Color::white());
    kit.Image(header, "TitleIconRight", "ui/star.png", {400, 0}, {110, 110});
}

// Creates the strip inside the fitted content and the out-of-lives panel on the canvas, and gives
// both to one HourlyRewardSystem on the strip. It needs content from BuildBackground and the menu
// component, which receives the system at the end. The strip's centre is at -200 - 75 = -275 and
// its height 130, so it covers -210 to -340 and keeps a margin of 10 in its 150-unit slot.
void MenuBuilder::BuildLives() {
    // Heart with the count, countdown to the next free life, and the claim button.
    GameObject* strip = kit.Image(content, "LivesStrip", "", {0, -kHeaderHeight - kLivesHeight / 2},
                                  {kWidth - 40, kLivesHeight - 20}, SceneKit::kCard, {0.5f, 1})
                            ->gameObject();
    lives = strip->AddComponent<HourlyRewardSystem>();
    kit.Image(strip, "Heart", "ui/heart.png", {-440, 0}, {110, 110});
    lives->lifeCount = kit.Label(strip, "LifeCount", "3", 56, {-330, 0}, {110, 100});
    kit.Label(strip, "LivesCaption", "Lives", 40, {-210, 0}, {140, 80}, kMuted);
    kit.Image(strip, "TimerIcon", "ui/timer.png", {-60, 0}, {80, 80});
    lives->timerText = kit.Label(strip, "LifeTimer", "Full", 48, {90, 0}, {230, 90});
    // No call is passed here; the button itself is handed to the HourlyRewardSystem as
    // claimButton.
    lives->claimButton = kit.Button(strip, "ClaimLife", {380, 0}, {240, 100}, "ui/heart.png", "Claim", {},
                                    "HourlyRewardSystem.ClaimReward");

    // Out of lives: the countdown, a life for a video, close.
    GameObject* panel = kit.Panel(canvas, "OutOfLivesPanel", {880, 900}, "Out of lives");
    GameObject* card = SceneKit::Card(panel);
    kit.Image(card, "Heart", "ui/heart.png", {0, 170}, {200, 200});
    kit.Label(card, "Text", "Next free life in", 44, {0, 20}, {780, 70}, kMuted);
    lives->OutoflivesTimerText = kit.Label(card, "OutOfLivesTimer", "Full", 64, {0, -60}, {500, 90});
    // A local copy for the lambda, as in Bind: capturing the member would capture the builder,
    // which does not outlive the build.
    HourlyRewardSystem* l = lives;
    kit.Button(card, "WatchVideoForLife", {0, -210}, {780, 130}, "ui/video.png", "Watch a video: +1 life",
               [l] { l->OnclickWatchVidGetLife(); }, "HourlyRewardSystem.OnclickWatchVidGetLife");
    // Closing just hides the panel. The object stays alive, so the pointer held in OutOfLivespanel
    // remains good for showing it again.
    kit.Button(card, "CloseOutOfLives", {0, -360}, {400, 110}, "", "Close", [panel] { panel->SetActive(false); },
               "GameObject.SetActive(false)", kTabPlate);
    lives->OutOfLivespanel = panel;
    menu->RewardSystem = lives;
}

GameObject* MenuBuilder::Page(const std::string& name) {
    // The page is placed from the middle of the content, so the unequal bands shift its centre:
    // (210 - 200 - 150) / 2 = -70. At the design height of 1920 it then runs from 600 to -740,
    // between the lives strip's slot ending at 610 and the footer's top at -750.
    const float centreY = (kFooterHeight - kHeaderHeight - kLivesHeight) / 2;
    return kit.Rect(content, name, {0, centreY}, {kWidth, kPageHeight})->gameObject();
}

// Two objects are made: the view, a fixed window of the given height, and the content, a column
// that moves inside it. Cards are added to the returned content; the view, handed out through
// viewOut, is what a caller switches on and off. viewOut may be null when the caller has no need
// of it.
GameObject* MenuBuilder::List(GameObject* parent, const std::string& name, float height, GameObject** viewOut) {
    eng::RectTransform* view = kit.Rect(parent, name, {0, 0}, {kWidth, height}, {0.5f, 0});
    // With the pivot on the bottom edge and the position at zero, the view sits on the bottom of
    // its parent. Whatever the height leaves over is therefore free at the top, for tabs or a
    // heading.
    view->pivot = {0.5f, 0};
    view->SetAnchoredPosition({0, 0});
    auto* scroll = view->gameObject()->AddComponent<eng::ScrollRect>();
    scroll->horizontal = false;
    // This local hides the builder's member of the same name; below this line `content` is the
    // scrolled column, not the fitted holder of the menu.
    eng::RectTransform* content = kit.Rect(view->gameObject(), "Content", {0, 0}, {kWidth, height}, {0.5f, 1});
    // The top pivot pins the start of the column to the top of the view, so the column grows
    // downwards as cards are added and the first card stays at the top.
    content->pivot = {0.5f, 1};
    content->SetAnchoredPosition({0, 0});
    auto* column = content->gameObject()->AddComponent<eng::LayoutGroup>();
    column->axis = eng::LayoutGroup::Axis::Vertical;
    column->spacing = 24;
    column->paddingTop = 20;
    column->paddingBottom = 40;
    // The column's height follows its children instead of staying at the view's height. Three
    // level cards, for example, take 20 + 3 * 230 + 2 * 24 + 40 = 798 units.
    column->fitContent = true;
    scroll->content = content;
    if (viewOut) *viewOut = view->gameObject();
    return content->gameObject();
}

eng::Slider* MenuBuilder::ProgressBar(GameObject* card, Vector2 pos, Vector2 size) {
    // Cards take the press: the bar lets it through.
    eng::Slider* slider = kit.Bar(card, "Progress", pos, size, kTrack, kFill);
    // Track and fill are separate images and both must stop taking presses; if one were left on, a
    // tap on that part of the card would not reach the button.
    slider->gameObject()->GetComponent<eng::Image>()->raycastTarget = false;
    slider->fillRect->gameObject()->GetComponent<eng::Image>()->raycastTarget = false;
    return slider;
}

// Builds three tab buttons, each with its underline and its own list, all in the same place on the
// page. The position in `tabs` is the mode number throughout: it goes to SelectMode, chooses the
// list to fill and is the index in LevelsHeaderBtns_.
void MenuBuilder::BuildLevelsPage(GameObject* page) {
    struct ModeTab {
        const char* name;
        const char* label;
        const char* list;
    };
    const ModeTab tabs[] = {{SceneNames::kModeTabBasic, "Basic", "BasicLevelsList"},
                            {SceneNames::kModeTabDoodle, "Doodle", "DoodleLevelsList"},
                            {SceneNames::kModeTabPremium, "Premium", "PremiumLevelsList"}};
    // 1340 - 140 = 1200. The list stands on the bottom of the page, so the 140 units left at the
    // top are the tabs' own.
    const float listHeight = kPageHeight - kModeTabsHeight;
    for (int i = 0; i < 3; ++i) {
        // Gives -350, 0 and 350. Tabs 330 wide at that pitch leave a gap of 20 between them.
        const float x = (i - 1) * 350.0f;
        eng::Button* tab = kit.Button(page, tabs[i].name, {x, -kModeTabsHeight / 2}, {330, 110}, "", tabs[i].label,
                                      {}, "", kTabPlate, {0.5f, 1});
        Bind(tab, [i](HomeCanvesManager& m) { m.SelectMode(i); }, "SelectMode(" + std::to_string(i) + ")");
        // Lies just under its button: the button's lower edge is at -55 from its centre and the
        // underline covers -56 to -68. From the top of the page that ends at -138, still inside
        // the 140-unit tab band.
        GameObject* underline =
            kit.Image(tab->gameObject(), "Underline", "", {0, -62}, {300, 12}, kHeader)->gameObject();
        GameObject* view = nullptr;
        GameObject* content = List(page, tabs[i].list, listHeight, &view);
        if (i == 0) BuildBasicList(content);
        if (i == 1) BuildDoodleList(content);
        if (i == 2) BuildPremiumList(content);
        levelsHeaderBtns entry;
        entry.LevelsSv = view;
        entry.BtnUnderLine = underline;
        // Pushed once per pass, so entry i belongs to SelectMode(i). Skipping a tab here would
        // shift the later ones.
        menu->LevelsHeaderBtns_.push_back(entry);
        // The cards of a list are brought up to date every time it is shown.
        auto* refresh = view->AddComponent<EnableDisableEvent>();
        HomeCanvesManager* m = menu;
        if (i == 0) refresh->Enable.AddCall(m, [m] { m->UnlockMainLevels(); }, "HomeCanvesManager.UnlockMainLevels");
        if (i == 1) {
            // The lock walk is added before the update of the done marks. Both work on cards whose
            // two entries share one status label, so the order of these calls matters for the text
            // that is left showing.
            refresh->Enable.AddCall(m, [m] { m->UnlockDoodleArtLevels(); }, "HomeCanvesManager.UnlockDoodleArtLevels");
            refresh->Enable.AddCall(m, [m] { m->UpdatedoodleModeLevels(); },
                                    "HomeCanvesManager.UpdatedoodleModeLevels");
        }
        if (i == 2)
            refresh->Enable.AddCall(m, [m] { m->UnlockPremiumLevel(); }, "HomeCanvesManager.UnlockPremiumLevel");
        // Just the Basic list and its underline begin switched on. The lists overlap fully, so one
        // at most may be active at a time.
        view->SetActive(i == 0);
        underline->SetActive(i == 0);
    }
    // The basic / doodle switch works on the same two lists and underlines.
    menu->SimpleLevelsSV = menu->LevelsHeaderBtns_[0].LevelsSv;
    menu->DoodleLevelsSV = menu->LevelsHeaderBtns_[1].LevelsSv;
    menu->SimpleLvlBtnUnderline = menu->LevelsHeaderBtns_[0].BtnUnderLine;
    menu->DoodleLvlBtnUnderline = menu->LevelsHeaderBtns_[1].BtnUnderLine;
}

// Makes one card per basic level and one LevelLocked entry beside it, in the same order, so
// mainLevels[i] describes the card whose button calls StartMainLevel(i). Indexes are zero-based
// and the title adds one. A count of zero gives an empty list.
void MenuBuilder::BuildBasicList(GameObject* list) {
    for (int i = 0; i < counts.basicLevels; ++i) {
        const std::string name = SceneNames::Indexed(SceneNames::kMainLevelCard, i);
        eng::Button* button =
            kit.Button(list, name, {0, 0}, {kCardWidth, kCardHeight}, "", "", {}, "", SceneKit::kCard);
        Bind(button, [i](HomeCanvesManager& m) { m.StartMainLevel(i); }, "StartMainLevel(" + std::to_string(i) + ")");
        GameObject* card = button->gameObject();
        ThumbImage(kit, card, Thumb("basic", i), {-380, 0}, {200, 200});
        kit.Label(card, "Title", "Level " + std::to_string(i + 1), 56, {0, 55}, {440, 80}, SceneKit::kInk)
            ->alignment = eng::TextAnchor::MiddleLeft;
        LevelLocked entry;
        entry.slider = ProgressBar(card, {-10, -10}, {420, 26});
        entry.Text = kit.Label(card, "Status", "Find the hidden objects", 40, {0, -65}, {440, 60}, kMuted);
        entry.Text->alignment = eng::TextAnchor::MiddleLeft;
        eng::Image* play = kit.Image(card, "Play", "ui/play.png", {390, 0}, {130, 130});
        play->raycastTarget = false;
        // Play picture and lock are both recorded in the entry as whole objects, so the menu can
        // switch either one without searching the card.
        entry.PlayBTN = play->gameObject();
        // The shade spans the whole card and is made last, over the play picture. The lock icon is
        // its child, so switching this one object hides or shows both.
        GameObject* lock = kit.Image(card, "Lock", "", {0, 0}, {kCardWidth, kCardHeight}, kLockShade)->gameObject();
        // Neither shade nor icon takes presses, so a tap on a locked card still reaches the button
        // and calls StartMainLevel(i). The lock shown here is just a picture and does not stop the
        // call.
        lock->GetComponent<eng::Image>()->raycastTarget = false;
        kit.Image(lock, "LockIcon", "ui/lock.png", {390, 0}, {120, 120})->raycastTarget = false;
        entry.LockIcon = lock;
        // The entry is copied into the vector, so its fields must be complete by this point; later
        // changes to the local would not reach the menu.
        menu->mainLevels.push_back(entry);
    }
}

// Follows the basic cards but fills two lists of the menu: DoodleArtLevelsLocking for slider,
// status, play and lock, and DoodleLevelBtns for the card's look. Both get one entry per pass, so
// index i is the same card in each and in StartDoodleArtLevel(i).
void MenuBuilder::BuildDoodleList(GameObject* list) {
    for (int i = 0; i < counts.doodleLevels; ++i) {
        const std::string name = SceneNames::Indexed(SceneNames::kDoodleCard, i);
        eng::Button* button =
            kit.Button(list, name, {0, 0}, {kCardWidth, kCardHeight}, "", "", {}, "", SceneKit::kCard);
        Bind(button, [i](HomeCanvesManager& m) { m.StartDoodleArtLevel(i); },
             "StartDoodleArtLevel(" + std::to_string(i) + ")");
        GameObject* card = button->gameObject();
        DoodlelevelUi look;
        // The card's background is the button's own image, so a change to CardBg changes the plate
        // that also takes the press.
        look.CardBg = button->gameObject()->GetComponent<eng::Image>();
        ThumbImage(kit, card, Thumb("doodle", i), {-380, 0}, {200, 200});
        kit.Label(card, "Title", "Doodle " + std::to_string(i + 1), 56, {0, 55}, {440, 80}, SceneKit::kInk)
            ->alignment = eng::TextAnchor::MiddleLeft;
        // Centred at -115 + 8 = -107 with a height of 16, the strip covers -99 to -115 and ends
        // flush with the card's lower edge.
        eng::Image* bottom = kit.Image(card, "Bottom", "", {0, -kCardHeight / 2 + 8}, {kCardWidth, 16}, kHeader);
        bottom->raycastTarget = false;
        bottom->contrastEdge = true;  // it lies along the card's edge
        look.CardBottom = bottom;
        LevelLocked entry;
        entry.slider = ProgressBar(card, {-10, -10}, {420, 26});
        // One status line serves both the lock walk and the done mark.
        entry.Text = kit.Label(card, "Status", "Costs one life", 40, {0, -65}, {440, 60}, kMuted);
        entry.Text->alignment = eng::TextAnchor::MiddleLeft;
        look.Status = entry.Text;
        GameObject* tick = kit.Image(card, "Tick", "ui/check.png", {260, 55}, {80, 80})->gameObject();
        tick->GetComponent<eng::Image>()->raycastTarget = false;
        // Begins hidden. It stands at x 260, left of the play picture, whose left edge is at 390 -
        // 65 = 325, so both can show together.
        tick->SetActive(false);
        look.tick = tick;
        eng::Image* play = kit.Image(card, "Play", "ui/play.png", {390, 0}, {130, 130});
        play->raycastTarget = false;
        entry.PlayBTN = play->gameObject();
        GameObject* lock = kit.Image(card, "Lock", "", {0, 0}, {kCardWidth, kCardHeight}, kLockShade)->gameObject();
        lock->GetComponent<eng::Image>()->raycastTarget = false;
        kit.Image(lock, "LockIcon", "ui/lock.png", {390, 0}, {120, 120})->raycastTarget = false;
        entry.LockIcon = lock;
        menu->DoodleArtLevelsLocking.push_back(entry);
        menu->DoodleLevelBtns.push_back(look);
    }
}

// Unlike the other level cards, the card here is a plain image with no button. The button is on a
// child cover that begins switched off, so a card cannot be started until that cover is shown.
void MenuBuilder::BuildPremiumList(GameObject* list) {
    for (int i = 0; i < counts.premiumLevels; ++i) {
        const std::string name = "PremiumCard_" + std::to_string(i);
        eng::Image* plate = kit.Image(list, name, "", {0, 0}, {kCardWidth, kCardHeight}, kPremium);
        plate->contrastEdge = true;
        GameObject* card = plate->gameObject();
        ThumbImage(kit, card, Thumb("premium", i), {-380, 0}, {200, 200});
        kit.Label(card, "Title", "Premium " + std::to_string(i + 1), 56, {0, 55}, {440, 80}, SceneKit::kInk)
            ->alignment = eng::TextAnchor::MiddleLeft;
        PremiumLevels entry;
        // The number of levels and the list of targets come from different sources and may differ
        // in length. With five levels and three targets, cards 3 and 4 get an empty name and the
        // sparkles picture; surplus targets are not used.
        entry.TargetItem = static_cast<size_t>(i) < settings.premiumTargets.size()
                               ? settings.premiumTargets[static_cast<size_t>(i)]
                               : std::string();
        // The missing count of the target item; the container goes once the level is open.
        GameObject* needs = kit.Rect(card, "Needs", {40, -45}, {520, 90})->gameObject();
        kit.Image(needs, "Item", ItemIcon(entry.TargetItem), {-220, 0}, {70, 70})->raycastTarget = false;
        // The text is a placeholder; the label is handed to the menu as TargetDiscription to be
        // filled with the real number.
        entry.TargetDiscription = kit.Label(needs, "Missing", "100", 48, {-110, 0}, {130, 80});
        kit.Label(needs, "Caption", "more to open", 40, {90, 0}, {280, 70}, kMuted)
            ->alignment = eng::TextAnchor::MiddleLeft;
        entry.DiscriptionContainer = needs;
        // The play control covers the whole card, so a tap anywhere on an open card starts it.
        eng::RectTransform* cover = kit.Stretch(card, SceneNames::Indexed(SceneNames::kPremiumPlay, i));
        // Alpha 0 keeps the card visible through the cover, while the image gives the button a
        // surface over the whole card. The cover keeps its raycastTarget for that reason, unlike
        // the pictures.
        cover->gameObject()->AddComponent<eng::Image>()->color = Color(1, 1, 1, 0);
        auto* play = cover->gameObject()->AddComponent<eng::Button>();
        Bind(play, [i](HomeCanvesManager& m) { m.StartPremiumLevel(i); },
             "StartPremiumLevel(" + std::to_string(i) + ")");
        kit.Image(cover->gameObject(), "Play", "ui/play.png", {390, 0}, {130, 130})->raycastTarget = false;
        // PlayNowBtn is the cover itself, so switching that one object on brings both the play
        // picture and the tap area.
        cover->gameObject()->SetActive(false);
        entry.PlayNowBtn = cover->gameObject();
        menu->PremiumlevelsUiBtns.push_back(entry);
    }
}

// Serves both kinds of challenge. `hard` chooses the start call, picture set, texts and the menu
// list that receives the entry. The index counts within its own kind, so calls must come in rising
// order from 0 for list position and start index to agree.
void MenuBuilder::ChallengeCard(GameObject* list, const std::string& name, int index, bool hard) {
    eng::Button* button = kit.Button(list, name, {0, 0}, {kCardWidth, 200}, "", "", {}, "", SceneKit::kCard);
    const std::string n = std::to_string(index);
    if (hard)
        Bind(button, [index](HomeCanvesManager& m) { m.StartHardChallanges(index); }, "StartHardChallanges(" + n + ")");
    else
        Bind(button, [index](HomeCanvesManager& m) { m.StartEasyChallanges(index); }, "StartEasyChallanges(" + n + ")");
    GameObject* card = button->gameObject();
    // Easy challenges take their picture from the balloon set: easy index 2 loads
    // "levels/balloon/02/thumb.png".
    ThumbImage(kit, card, Thumb(hard ? "hard" : "balloon", index), {-400, 0}, {170, 170});
    kit.Label(card, "Title", std::string(hard ? "Hard challenge " : "Easy challenge ") + std::to_string(index + 1), 56,
              {10, 30}, {560, 80})
        ->alignment = eng::TextAnchor::MiddleLeft;
    kit.Label(card, "Goal", hard ? "Beat the clock" : "Pop the balloons", 40, {10, -45}, {560, 60}, kMuted)
        ->alignment = eng::TextAnchor::MiddleLeft;
    ChallangeUI entry;
    GameObject* tried = kit.Label(card, "Tried", "Tried", 40, {330, -50}, {140, 60}, kHeader)->gameObject();
    // The tried and done marks are both built hidden and handed to the menu in the entry, so a new
    // card shows neither until the menu switches one on.
    tried->SetActive(false);
    GameObject* done = kit.Image(card, "Done", "ui/check.png", {420, 20}, {110, 110})->gameObject();
    done->GetComponent<eng::Image>()->raycastTarget = false;
    done->SetActive(false);
    entry.isTriedUI = tried;
    entry.isCompleteUI = done;
    (hard ? menu->hardLevelBTNs : menu->easyLevelBTNs).push_back(entry);
}

void MenuBuilder::BuildChallengesPage(GameObject* page) {
    kit.Label(page, "Heading", "Challenges", 64, {0, -70}, {900, 100}, SceneKit::kInk, {0.5f, 1});
    // 140 units stay free above the list for the heading, which covers -20 to -120 from the top of
    // the page. Null is passed because this list is never switched by itself; it comes and goes
    // with its page.
    GameObject* content = List(page, "ChallengesList", kPageHeight - 140, nullptr);
    kit.Label(content, "EasyHeading", "Easy", 56, {0, 0}, {kCardWidth, 80}, kMuted);
    // Both kinds share one scrolling column, and its layout follows the order in which children
    // are added: heading, easy cards, heading, hard cards. The index starts again at 0 for the
    // hard ones.
    for (int i = 0; i < settings.easyChallenges; ++i)
        ChallengeCard(content, SceneNames::Indexed(SceneNames::kEasyChallengeCard, i), i, false);
    kit.Label(content, "HardHeading", "Hard", 56, {0, 0}, {kCardWidth, 80}, kMuted);
    for (int i = 0; i < settings.hardChallenges; ++i)
        ChallengeCard(content, SceneNames::Indexed(SceneNames::kHardChallengeCard, i), i, true);
}

GameObject* MenuBuilder::SettingRow(GameObject* page, const std::string& name, const std::string& icon,
                                    const std::string& label, float y) {
    // y is the row's centre measured down from the top of the page. The row's name gets a "Row"
    // suffix, which leaves the plain name for the control placed on it.
    GameObject* row =
        kit.Image(page, name + "Row", "", {0, y}, {kCardWidth, kSettingRowHeight}, SceneKit::kCard, {0.5f, 1})
            ->gameObject();
    kit.Image(row, "Icon", icon, {-420, 0}, {90, 90});
    kit.Label(row, "Label", label, 52, {-140, 0}, {420, 90})->alignment = eng::TextAnchor::MiddleLeft;
    return row;
}

// Adds a row with a button and a state picture, then hands the picture to the menu through
// `picture`, a reference to one of its fields. That field is how the menu reaches the picture
// later to show on or off.
void MenuBuilder::Toggle(GameObject* page, const std::string& name, const std::string& icon,
                         const std::string& label, float y, eng::Ref<eng::Image>& picture,
                         std::function<void(HomeCanvesManager&)> call, const std::string& callLabel) {
    GameObject* row = SettingRow(page, name, icon, label, y);
    eng::Button* toggle = kit.Button(row, name, {330, 0}, {220, 110}, "", "", {}, "", kTabPlate);
    Bind(toggle, std::move(call), callLabel);
    eng::Image* state = kit.Image(toggle->gameObject(), "State", "", {0, 0}, {90, 90});
    // The row is built as "on" whatever the stored setting is. The sprite is copied from the menu,
    // so BuildSettingsPage must load ToggleOnSprite before it adds the first toggle.
    state->sprite = menu->ToggleOnSprite;
    state->preserveAspect = true;
    state->raycastTarget = false;
    picture = state;
}

void MenuBuilder::Choice(GameObject* page, const std::string& name, const std::string& icon,
                         const std::string& label, float y, eng::Ref<eng::Text>& shown,
                         std::function<void(HomeCanvesManager&)> call, const std::string& callLabel) {
    GameObject* row = SettingRow(page, name, icon, label, y);
    eng::Button* button = kit.Button(row, name, {290, 0}, {300, 110}, "", "", {}, "", kTabPlate);
    Bind(button, std::move(call), callLabel);
    eng::Text* choice = kit.Label(button->gameObject(), "Choice", "", 44, {0, 0}, {280, 90});
    choice->raycastTarget = false;
    // The label was made blank; through this reference the menu gets hold of it and can write the
    // current choice.
    shown = choice;
}

void MenuBuilder::BuildSettingsPage(GameObject* page) {
    kit.Label(page, "Heading", "Settings", 64, {0, -70}, {900, 100}, SceneKit::kInk, {0.5f, 1});
    // Both sprites must be set before the rows below, because Toggle reads ToggleOnSprite while it
    // builds.
    menu->ToggleOnSprite = kit.Sprite("ui/check.png");
    menu->ToggleOffSprite = kit.Sprite("ui/cross.png");
    // Rows are 120 high at a pitch of 125, and `y -= step` in a call both moves down and passes
    // the new value. The eight rows run from -190 to -190 - 7 * 125 = -1065.
    float y = -190;
    const float step = kSettingRowHeight + 5;
    Toggle(page, "MusicToggle", "ui/music.png", "Music", y, menu->musicBtn,
           [](HomeCanvesManager& m) { m.OnClickMusicBtn(); }, "OnClickMusicBtn");
    Toggle(page, "SoundToggle", "ui/sound_on.png", "Sound", y -= step, menu->soundBtn,
           [](HomeCanvesManager& m) { m.OnClickSoundBtn(); }, "OnClickSoundBtn");
    Toggle(page, "VibrateToggle", "ui/vibration.png", "Vibration", y -= step, menu->vibrateBtn,
           [](HomeCanvesManager& m) { m.OnClickVibrate(); }, "OnClickVibrate");
    Choice(page, "TextSizeChoice", "ui/magnifier.png", "Text size", y -= step, menu->textSizeLabel,
           [](HomeCanvesManager& m) { m.OnClickTextSize(); }, "OnClickTextSize");
    Toggle(page, "ReducedMotionToggle", "ui/cloud.png", "Reduced motion", y -= step, menu->reducedMotionBtn,
           [](HomeCanvesManager& m) { m.OnClickReducedMotion(); }, "OnClickReducedMotion");
    Toggle(page, "RelaxedToggle", "ui/hourglass.png", "Relaxed mode", y -= step, menu->relaxedBtn,
           [](HomeCanvesManager& m) { m.OnClickRelaxed(); }, "OnClickRelaxed");
    Choice(page, "SearchModeChoice", "ui/target.png", "Search by", y -= step, menu->searchModeLabel,
           [](HomeCanvesManager& m) { m.OnClickSearchMode(); }, "OnClickSearchMode");
    Toggle(page, "HighContrastToggle", "ui/sparkles.png", "High contrast", y -= step, menu->highContrastBtn,
           [](HomeCanvesManager& m) { m.OnClickHighContrast(); }, "OnClickHighContrast");
    // -1065 - 125 + 10 = -1180, so the 110-high link buttons start at -1125, right where the last
    // row ends, and finish at -1235. The credits begin at -1250 on a page of 1340, so another row
    // would need a smaller pitch or a scroll list.
    const float links = y - step + 10;
    // Half of 490 is 245, so centres at -255 and 255 leave a gap of 20 in the middle.
    Bind(kit.Button(page, "MoreGames", {-255, links}, {490, 110}, "ui/gem.png", "More games", {}, "",
                    SceneKit::kPlate, {0.5f, 1}),
         [](HomeCanvesManager& m) { m.OnClickMoreGames(); }, "OnClickMoreGames");
    Bind(kit.Button(page, "RateUs", {255, links}, {490, 110}, "ui/star.png", "Rate us", {}, "", SceneKit::kPlate,
                    {0.5f, 1}),
         [](HomeCanvesManager& m) { m.OnClickRateUs(); }, "OnClickRateUs");
    kit.Label(page, "Credits", "Art: OpenMoji (openmoji.org), CC BY-SA 4.0", 40, {0, 60}, {1000, 60}, kMuted,
              {0.5f, 0});
}

// Adds one tab per page and sets which page is showing. `pages` must hold at least three entries,
// in the order of the tabs below, because it is indexed without a check and the same number goes
// to ShowHideMenuItems.
void MenuBuilder::BuildFooter(const std::vector<GameObject*>& pages) {
    GameObject* bar =
        kit.Image(content, "BottomBar", "", {0, kFooterHeight / 2}, {kWidth, kFooterHeight}, kFooter, {0.5f, 0})
            ->gameObject();
    SpanWidth(bar);
    struct Tab {
        const char* name;
        const char* icon;
        const char* label;
    };
    const Tab tabs[] = {{SceneNames::kTabLevels, "ui/home.png", "Levels"},
                        {SceneNames::kTabChallenges, "ui/trophy.png", "Challenges"},
                        {SceneNames::kTabSettings, "ui/gear.png", "Settings"}};
    for (int i = 0; i < 3; ++i) {
        // The bar's own colour, so the whole tab darkens while pressed.
        eng::Image* plate = kit.Image(bar, tabs[i].name, "", {(i - 1) * 360.0f, 0}, {360, kFooterHeight}, kFooter);
        plate->contrastEdge = true;
        GameObject* tab = plate->gameObject();
        Bind(tab->AddComponent<eng::Button>(), [i](HomeCanvesManager& m) { m.ShowHideMenuItems(i); },
             "ShowHideMenuItems(" + std::to_string(i) + ")");
        FooterBtnItms item;
        item.panel = pages[static_cast<size_t>(i)];
        item.IconImag = kit.Image(tab, "Icon", tabs[i].icon, {0, 25}, {110, 110});
        item.IconImag->raycastTarget = false;
        // The raised look of the selected tab: a lifted plate with a bigger icon.
        GameObject* pop = kit.Image(tab, "PopIcon", "", {0, 35}, {170, 140}, kHeader)->gameObject();
        pop->GetComponent<eng::Image>()->raycastTarget = false;
        pop->GetComponent<eng::Image>()->contrastEdge = true;  // it reaches the tab's top edge
        kit.Image(pop, "Icon", tabs[i].icon, {0, 0}, {125, 125})->raycastTarget = false;
        item.PopIcon = pop;
        kit.Label(tab, "Label", tabs[i].label, 40, {0, -68}, {340, 60}, Color::white());
        // A tab has two icons and shows one: the selected tab has the raised plate on and its flat
        // icon disabled, the others the reverse. The first tab is chosen here, and its page is the
        // one left active.
        const bool selected = i == 0;
        item.panel->SetActive(selected);
        pop->SetActive(selected);
        item.IconImag->SetEnabled(!selected);
        menu->FooterItems.push_back(item);
    }
}

}  // namespace

// Creates the menu component first, copies its settings in, then runs the builder's steps, each of
// which adds controls and stores references to them in the menu. `settings` and `counts` are held
// by reference during the build, so the caller must keep them alive until it returns.
eng::GameObject* MenuCanvas::Build(SceneKit& kit, const SceneSettings::Menu& settings, const Counts& counts) {
    MenuBuilder b{kit, settings, counts};
    // Composed inactive, so the menu and the lives start from complete fields when shown.
    b.canvas = kit.Canvas("MenuCanvas", kSortingOrder);
    b.canvas->SetActive(false);
    b.menu = b.canvas->AddComponent<HomeCanvesManager>();
    HomeCanvesManager& menu = *b.menu;
    menu.maxToUnlockNextLevel = settings.maxToUnlockNextLevel;
    menu.maxToUnlockNextDoodleArtLevel = settings.maxToUnlockNextDoodleArtLevel;
    menu.MoreGames = settings.MoreGames;
    menu.RateUs = settings.RateUs;
    menu.GrayColor = settings.GrayColor;
    menu.mixer = kit.engine().Service<eng::Audio>().sharedMixer();

    // The order counts: BuildBackground makes the content that the strip, pages and footer hang
    // on. The pages exist before they are filled, and the footer comes last because it needs all
    // three and switches two of them off.
    b.BuildBackground();
    b.BuildLives();
    GameObject* levels = b.Page("LevelsPage");
    GameObject* challenges = b.Page("ChallengesPage");
    GameObject* settingsPage = b.Page("SettingsPage");
    b.BuildLevelsPage(levels);
    b.BuildChallengesPage(challenges);
    b.BuildSettingsPage(settingsPage);
    b.BuildFooter({levels, challenges, settingsPage});
    // The out-of-lives panel lies above the pages and the bar.
    b.lives->OutOfLivespanel->transform().SetAsLastSibling();
    // Switching the canvas on lets the components start with their fields set. Of the three level
    // lists, Basic is the one left active, so its refresh can run now; Doodle and Premium wait
    // until they are shown.
    b.canvas->SetActive(true);
    return b.canvas;
}
