// FoundObjects: the record copy and the found-object display of the level managers.
#include "game/play/FoundObjects.h"

#include "game/hud/ScrollViewItem.h"
#include "game/play/ClickAbleObject.h"
#include "platform/core/TextFormat.h"
#include "platform/render/SpriteRenderer.h"

// Turns live kinds into the two things the level managers need: a record for saving and a display
// of the latest find. Record walks the kinds in order and passes each count to the strip entry at
// the same position; Show only reads the kind, so the caller has to count the find first. The
// record's contentId, completion and special items are left for the caller to fill.
LevelSaveData FoundObjects::Record(const std::vector<CollectableObjs>& live,
                                   const std::vector<eng::Ref<ScrollViewItem>>& strip) {
    LevelSaveData record;
    for (size_t i = 0; i < live.size(); ++i) {
        const CollectableObjs& kind = live[i];
        CollectableObjs copy;
        copy._typeName = kind._typeName;
        copy.type = kind.type;
        copy.totalCollectedItems = kind.totalCollectedItems;
        copy.AllObjs = kind.AllObjs;
        record.allObjs.push_back(std::move(copy));
        // A strip that is shorter than the kinds, or has empty slots, loses only the update; the
        // kind is recorded all the same.
        if (i < strip.size() && strip[i]) {
            strip[i]->totalCollectedItems = kind.totalCollectedItems;
            strip[i]->typeForStart = kind.type;
        }
    }
    return record;
}

void FoundObjects::Show(const CollectableObjs& kind, const Obj& found, const eng::Ref<eng::Image>& iconImage,
                        const eng::Ref<eng::Text>& nameText, const eng::Ref<eng::Text>& counterText,
                        const eng::Ref<eng::GameObject>& tickMark) {
    const int collected = kind.totalCollectedItems;
    const int total = static_cast<int>(kind.AllObjs.size());
    if (iconImage) {
        const eng::GameObject* object = found.obj ? found.obj.get()
                                        : found.clickAbleObject ? found.clickAbleObject->gameObject()
                                                                : nullptr;
        const eng::SpriteRenderer* renderer = object ? object->GetComponent<eng::SpriteRenderer>() : nullptr;
        iconImage->sprite = renderer ? renderer->sprite : nullptr;
    }
    if (nameText) nameText->text = kind._typeName;
    if (counterText) counterText->text = eng::TextFormat::Format("{0} /  {1}", collected, total);
    // With 2 of 3 found the text reads "2 /  3" and the tick is off; at 3 of 3 they swap.
    const bool complete = collected >= total;
    if (counterText) counterText->gameObject()->SetActive(!complete);
    if (tickMark) tickMark->SetActive(complete);
}
