// ScrollViewItem: counter, tick, completion slide and name label of one strip entry.
#include "game/hud/ScrollViewItem.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/TextFormat.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Tweens.h"

ENG_REGISTER_COMPONENT(ScrollViewItem);

void ScrollViewItem::OnEnable() { HideAllNames.Add(this, [this] { HideNameHolder(); }); }

void ScrollViewItem::OnDisable() { HideAllNames.Remove(this); }

void ScrollViewItem::Start() { HideNameHolder(); }

void ScrollViewItem::UpdateUiInScrollView(int collectedItems) {
    totalCollectedItems = collectedItems;
    if (counterText) counterText->text = eng::TextFormat::Format("{0} / {1}", collectedItems, maxToCollect);
    if (totalCollectedItems < maxToCollect) return;
    if (counterText) counterText->gameObject()->SetActive(false);
    if (tick) tick->SetActive(true);
    DoSlide();
}

void ScrollViewItem::DoSlide() {
    endValue += transform().position().x;
    eng::Tweens::DOMoveX(gameObject(), endValue, 1).OnComplete([this] { MoveToLast(); });
}

void ScrollViewItem::MoveToLast() { transform().SetAsLastSibling(); }

void ScrollViewItem::ShowNameHolder() {
    if (nameHolder) nameHolder->SetActive(true);
}

void ScrollViewItem::HideNameHolder() {
    if (nameHolder) nameHolder->SetActive(false);
}

void ScrollViewItem::VisitFields(eng::FieldVisitor& v) {
    v.Field("counterText", counterText);
    v.Field("nameHolder", nameHolder);
    v.Field("tick", tick);
    v.Field("maxToCollect", maxToCollect);
    v.Field("totalCollectedItems", totalCollectedItems);
    v.Field("typeForStart", typeForStart);
    v.Field("endValue", endValue);
}

const char* ScrollViewItem::TypeName() const { return "ScrollViewItem"; }
