// ScrollViewAnimHandler: scrolls the item strip to a collected kind and plays its show/hide state.
#include "game/hud/ScrollViewAnimHandler.h"

#include "platform/core/GameObject.h"

void ScrollViewAnimHandler::OnEnable() { UpdateScrollView.Add(this, [this](int id) { moveScroll(id); }); }

void ScrollViewAnimHandler::OnDisable() { UpdateScrollView.Remove(this); }

void ScrollViewAnimHandler::Start() { animator = gameObject()->GetComponent<eng::Animator>(); }

void ScrollViewAnimHandler::ShowHideItem(bool showHide) {
    if (animator) animator->SetBool("isHiding", showHide);
}

void ScrollViewAnimHandler::moveScroll(int id) {
    if (scrollSnap) scrollSnap->GoToPanel(id);
}
