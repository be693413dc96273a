// ScrollViewAnimHandler: sits on the item strip. It scrolls the strip's snap list to the panel
// of the kind an object was just collected of, and drives the strip's show and hide animation
// through the animator parameter "isHiding".
//
// Scene data: scrollSnap (animator is taken from the same object). Scene binds:
// ShowHideItem(bool) (the strip's show and hide controls).
#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticEvent.h"
#include "platform/ui/ScrollSnap.h"

class ScrollViewAnimHandler : public eng::Component {
public:
    inline static eng::StaticEvent<int> UpdateScrollView;  // an object of kind id was collected (OnScrollUpdate)

    eng::Ref<eng::Animator> animator;      // the strip's show/hide animation, found on this object
    eng::Ref<eng::ScrollSnap> scrollSnap;  // the strip's list; its panels are the entries

    void ShowHideItem(bool showHide);  // sets "isHiding" to showHide
    void moveScroll(int id);           // goes to panel id

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};
