// PlayStore: the in-game store and the video offers of an empty stock.
#include "game/scenes/PlayStore.h"

#include "game/help/HelpManager.h"
#include "game/help/TimerManager.h"
#include "game/lives/InAppStore.h"
#include "game/scenes/PlayComposition.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneNames.h"
#include "game/sequencing/EnableDisableEvent.h"
#include "platform/ui/ScrollRect.h"

using eng::Color;
using eng::GameObject;

// Runs after Hubs and the HUD, as it uses ps.help, ps.timer and ps.hud. Panels are built here and
// handed to the store and help components, which receive them through their fields.
void PlayStore::Build(PlayComposition& ps) {
    // The in-game store: a section per help item (compass 0, glass 1, timer 2), a video life,
    // see more and close.
    GameObject* panel = ps.kit.Panel(ps.hud, "InGameStore", {900, 1200}, "Store");
    GameObject* card = SceneKit::Card(panel);
    // The list rests with its top at the viewport's pivot (its top edge), so the store's
    // local positions (rest at 0, see-more at 300 up) move it within the view.
    eng::RectTransform* viewport = ps.kit.Rect(card, "Viewport", {0, 20 + 430}, {820, 860});
    viewport->pivot = {0.5f, 1};
    // Set again now that the pivot is the top edge, so 450 is where the top lies. With a height of
    // 860 the view ends at -410, clear of the buttons below, whose upper edge is at -520 + 60 =
    // -460.
    viewport->SetAnchoredPosition({0, 20 + 430});
    auto* scroll = viewport->gameObject()->AddComponent<eng::ScrollRect>();
    scroll->horizontal = false;
    // The content is 1200 high in a view of 860, which leaves 340 units to scroll.
    eng::RectTransform* content = ps.kit.Rect(viewport->gameObject(), "Content", {0, 0}, {820, 1200}, {0.5f, 1});
    content->pivot = {0.5f, 1};
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    ps.store = panel->AddComponent<InAppStore>();
    // The callbacks below outlive this function, so they capture these Refs by value and test them
    // when clicked; a click after the component is gone does nothing.
    eng::Ref<InAppStore> st = ps.store;
    eng::Ref<HelpManager> hm = ps.help;
    struct Section {
        const char* name;
        const char* icon;
        const char* text;
    };
    // The order is the help item's number, since the loop pushes the sections into DisableObjects
    // one by one: compass at 0, glass at 1, timer at 2. Reordering the rows would change which
    // section an index names.
    const Section sections[] = {{"CompassSection", "ui/compass.png", "Compass: points at a hidden object"},
                                {"MGlassSection", "ui/magnifier.png", "Magnifying glass: shows a hidden object"},
                                {"TimerSection", "ui/hourglass.png", "Extra time: 15 more seconds"}};
    for (const Section& s : sections) {
        // The three sections share one place, so no more than one should be active at a time. Each
        // spans -20 to -300, and the life section starts lower, at -360.
        GameObject* section = ps.kit.Image(content->gameObject(), s.name, "", {0, -160}, {780, 280}, Color(1, 1, 1, 1),
                                           {0.5f, 1})
                                  ->gameObject();
        ps.kit.Image(section, "Icon", s.icon, {-290, 0}, {160, 160});
        ps.kit.Label(section, "Text", s.text, 40, {90, 40}, {560, 120});
        // Starts hidden; the store holds it in DisableObjects to switch it on when wanted.
        section->SetActive(false);
        ps.store->DisableObjects.push_back(section);
    }
    GameObject* life = ps.kit.Image(content->gameObject(), "LifeSection", "", {0, -480}, {780, 240}, Color(1, 1, 1, 1),
                                    {0.5f, 1})
                           ->gameObject();
    ps.kit.Image(life, "Icon", "ui/heart.png", {-290, 0}, {140, 140});
    ps.kit.Button(life, "StoreWatchVideoForLife", {90, 0}, {460, 130}, "ui/video.png", "Free life",
                  [st] { if (st) st->OnclickWatchVidGetLife(); }, "InAppStore.OnclickWatchVidGetLife");
    ps.store->seemoreBtn = ps.kit.Button(card, "SeeMore", {-190, -520}, {340, 120}, "", "See more",
                                         [st] { if (st) st->OnclickSeemore(); }, "InAppStore.OnclickSeemore")
                            ->gameObject();
    ps.kit.Button(card, SceneNames::kCloseStore, {190, -520}, {340, 120}, "ui/close.png", "Close",
                  [st, panel] {
                      // The store is told while its panel is still active, and the panel is hidden
                      // afterwards. The InAppStore component sits on that same panel.
                      if (st) st->OnCloseInGameStore();
                      panel->SetActive(false);
                  },
                  "InAppStore.OnCloseInGameStore");
    ps.store->scrollReact = scroll;
    ps.store->ContentTransform = content;
    // Null outside challenge levels, where Hubs creates no timer.
    ps.store->TimeManager = ps.timer;
    ps.help->InGameStore = panel;

    // The three video offers of an empty stock.
    struct Offer {
        const char* name;
        const char* watchName;
        const char* icon;
        const char* title;
        // A pointer to member lets one loop build all three offers; it also tells below which
        // offer is being built.
        void (HelpManager::*watch)();
        const char* call;
    };
    const Offer offers[] = {
        {"MGlassOffer", SceneNames::kMGlassOfferWatch, "ui/magnifier.png", "Free magnifying glass",
         &HelpManager::ShowAdForMGlass, "HelpManager.ShowAdForMGlass"},
        {"CompassOffer", SceneNames::kCompassOfferWatch, "ui/compass.png", "Free compass",
         &HelpManager::ShowAdForCompass, "HelpManager.ShowAdForCompass"},
        {"TimerOffer", SceneNames::kTimerOfferWatch, "ui/hourglass.png", "Free extra time",
         &HelpManager::ShowAdForTimer, "HelpManager.ShowAdForTimer"},
    };
    for (const Offer& o : offers) {
        GameObject* offer = ps.kit.Panel(ps.hud, o.name, {820, 760}, o.title);
        GameObject* oc = SceneKit::Card(offer);
        ps.kit.Image(oc, "Icon", o.icon, {0, 60}, {220, 220});
        // The timer offer differs from the others: refusing it also has to tell the help manager,
        // through OncloseTimerAdPanel.
        bool isTimer = o.watch == &HelpManager::ShowAdForTimer;
        // Copied out of the row because the offers array is local and gone by the time the button
        // is clicked.
        auto watch = o.watch;
        // The close button's name is built from the offer's, as in "CompassOfferClose", which
        // keeps the three apart.
        ps.Footer(oc, 760, std::string(o.name) + "Close", "No thanks",
                  [hm, offer, isTimer] {
                      offer->SetActive(false);
                      if (isTimer && hm) hm->OncloseTimerAdPanel();
                  },
                  isTimer ? "HelpManager.OncloseTimerAdPanel" : "Close",
                  o.watchName, "Watch video", [hm, watch] { if (hm) ((*hm).*watch)(); }, o.call);
        // A video offer is an ad screen: closing the store under it does not resume the timer.
        auto* adScreen = offer->AddComponent<EnableDisableEvent>();
        // The flag follows the panel's own enabling and disabling rather than its buttons, so it
        // is cleared however the panel comes to be hidden.
        adScreen->Enable.AddCall(offer, [st] { if (st) st->AdScreenIsactive(true); }, "InAppStore.AdScreenIsactive(true)");
        adScreen->Disable.AddCall(offer, [st] { if (st) st->AdScreenIsactive(false); },
                                  "InAppStore.AdScreenIsactive(false)");
        // Hands each panel to the help manager's field for that item; exactly one of the three
        // tests holds for a row.
        if (o.watch == &HelpManager::ShowAdForMGlass) ps.help->showAdForMGlass = offer;
        if (o.watch == &HelpManager::ShowAdForCompass) ps.help->showAdForCampass = offer;
        if (isTimer) ps.help->showAdForTimer = offer;
    }
}
