// ScrollViewItem: counter, tick, completion slide and name label of one strip entry.
#include "game/hud/ScrollViewItem.h"

#include "game/state/AccessSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TextFormat.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

// Shows one kind's progress and, when its count reaches the maximum, swaps the counter for the
// tick, slides the entry and moves it to the end of its parent. The look for the search mode is
// applied once in Start, while counts arrive later through UpdateUiInScrollView. While enabled,
// the entry also listens to a shared event that hides its name label.
void ScrollViewItem::OnEnable() { HideAllNames.Add(this, [this] { HideNameHolder(); }); }

void ScrollViewItem::OnDisable() { HideAllNames.Remove(this); }

void ScrollViewItem::Start() {
    HideNameHolder();
    ShowForSearch();
}

void ScrollViewItem::ShowForSearch() {
    eng::GameObject* iconObject = transform().Find("Icon");
    auto* icon = iconObject ? iconObject->GetComponent<eng::Image>() : nullptr;
    if (!icon) return;
    switch (AccessSettings::searchMode()) {
    case SearchMode::Picture: return;
    // Keeps the picture's own alpha, so only the colour is lost and the outline stays readable.
    case SearchMode::Silhouette: icon->color = eng::Color(0, 0, 0, icon->color.a); return;
    case SearchMode::Words: break;
    }
    // Disables only the image component: the icon object must stay active, since the word is
    // created as its child and would be hidden with it.
    icon->SetEnabled(false);
    eng::GameObject* word = engine().CreateGameObject("Word", iconObject);
    eng::RectTransform* rect = eng::RectTransform::Ensure(word);
    rect->sizeDelta = {156, 110};  // the entry's width, the picture's height
    auto* label = word->AddComponent<eng::Text>();
    label->text = gameObject()->name;  // the level build names each entry after its kind
    label->fontSize = 34;
    label->bestFit = true;
    label->color = kWordColor;
}

void ScrollViewItem::UpdateUiInScrollView(int collectedItems) {
    totalCollectedItems = collectedItems;
    if (counterText) counterText->text = eng::TextFormat::Format("{0} / {1}", collectedItems, maxToCollect);
    // With a maximum of 5, a count of 4 stops here and 5 goes on to the tick and the slide.
    if (totalCollectedItems < maxToCollect) return;
    if (counterText) counterText->gameObject()->SetActive(false);
    if (tick) tick->SetActive(true);
    DoSlide();
}

void ScrollViewItem::DoSlide() {
    // Turns the distance into a world x target: an entry at x 200 with endValue 500 moves to 700.
    endValue += transform().position().x;
    // The reorder waits for the slide to complete, so the entry keeps its place among its siblings
    // while it moves.
    eng::Tweens::DOMoveX(gameObject(), endValue, AccessSettings::Motion(1)).OnComplete([this] { MoveToLast(); });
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
