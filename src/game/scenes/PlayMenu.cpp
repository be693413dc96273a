// PlayMenu: the home menu canvas joined to the gameplay scene.
#include "game/scenes/PlayMenu.h"

#include "game/flow/GameStartManager.h"
#include "game/lives/InAppStore.h"
#include "game/menu/HomeCanvesManager.h"
#include "game/play/LevelsPrefab.h"
#include "game/scenes/MenuCanvas.h"
#include "game/sequencing/EnableDisableEvent.h"
#include "game/state/GameManager.h"

void PlayMenu::Build(PlayComposition& ps) {
    if (!ps.menu || !ps.play.hasMenu) return;
    MenuCanvas::Counts counts;
    counts.basicLevels = ps.start->SimpleArtLevels ? ps.start->SimpleArtLevels->Count() : 0;
    counts.doodleLevels = ps.start->DoodleArtLevels ? ps.start->DoodleArtLevels->Count() : 0;
    counts.premiumLevels = ps.start->PremiumLevels ? ps.start->PremiumLevels->Count() : 0;
    ps.menuCanvas = MenuCanvas::Build(ps.kit, *ps.menu, counts);
    *ps.menuSlot = ps.menuCanvas;
    ps.start->menuCanves = ps.menuCanvas;
    if (!ps.menuCanvas) return;
    ps.store->canvasManager = ps.menuCanvas->GetComponent<HomeCanvesManager>();
    // While the menu covers the picture, presses on it never reach the picture below
    // (in the first game the tutorial lets presses over the UI find objects).
    auto* shown = ps.menuCanvas->AddComponent<EnableDisableEvent>();
    shown->Enable.AddCall(ps.menuCanvas, [] { GameManager::Instance()->isShowingUI = true; },
                          "GameManager.isShowingUI = true");
    shown->Disable.AddCall(ps.menuCanvas, [] { GameManager::Instance()->isShowingUI = false; },
                           "GameManager.isShowingUI = false");
}
