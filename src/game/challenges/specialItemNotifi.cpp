// specialItemNotifi: fills and plays the special-item pick-up notice.
#include "game/challenges/specialItemNotifi.h"

#include <string>

#include "game/state/SaveData.h"

void specialItemNotifi::ShowNotification(int IconIndex, int ItemIndex) {
    if (IconImage && IconIndex >= 0 && IconIndex < static_cast<int>(SpecialItemsIcon.size()))
        IconImage->sprite = SpecialItemsIcon[IconIndex];
    const std::shared_ptr<SaveData> save = SaveData::Instance;
    if (CounterText && save && ItemIndex >= 0 && ItemIndex < static_cast<int>(save->SpecialItemHolder.size()))
        CounterText->text = std::to_string(save->SpecialItemHolder[ItemIndex].ItemCount) + "/100 ";
    if (NotifAnim) NotifAnim->Play();
}

// Reached from the notice animation's timeline; the notice needs nothing done at that point.
void specialItemNotifi::DisableAnim() {}
