// ScrollViewItem: one entry of the play screen's item strip: the kind's counter of collected
// against total objects, a tick once the kind is complete, and a name label shown on demand.
// A complete entry slides sideways and then becomes the last entry of the strip. At start the
// entry takes the player's search mode: its picture ("Icon") as drawn, the picture's
// silhouette (tinted black, every texel becomes the one colour) or the kind's name in its place.
//
// Template data: counterText, nameHolder, tick, endValue. Set by the level build:
// maxToCollect, typeForStart. Scene binds: ShowNameHolder() (a control of the entry).
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticEvent.h"
#include "platform/ui/Text.h"

class ScrollViewItem : public eng::Component {
public:
    static constexpr eng::Color kWordColor{0.16f, 0.16f, 0.22f, 1};  // the kind's name in word mode
    inline static eng::StaticEvent<> HideAllNames;  // hides the name label of every entry (OnNameHide)

    eng::Ref<eng::Text> counterText;       // "collected / total"
    eng::Ref<eng::GameObject> nameHolder;  // holds the kind's name label
    eng::Ref<eng::GameObject> tick;        // the done mark
    int maxToCollect = 5;                  // number of objects of this kind
    int totalCollectedItems = 0;           // the last count shown
    int typeForStart = 0;                  // kind index of this entry
    float endValue = 500;                  // slide distance; after a slide, the absolute target x

    void UpdateUiInScrollView(int collectedItems);  // shows a count; a complete kind slides away
    void DoSlide();                                 // slides the entry endValue to the right
    void MoveToLast();                              // makes the entry the last child of its parent
    void ShowForSearch();                           // the picture, its silhouette or the kind's name
    void ShowNameHolder();
    void HideNameHolder();

    void VisitFields(eng::FieldVisitor& v) override;
    const char* TypeName() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};
