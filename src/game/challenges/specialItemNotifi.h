// specialItemNotifi: the notice shown when a special item is picked up: the item's icon and
// its running count against the 100 that open a premium level ("37/100 ").
//
// Scene data: SpecialItemsIcon, IconImage, CounterText, NotifAnim.
// Scene bindings: DisableAnim (the notice animation's timeline; it does nothing).
#pragma once

#include <memory>
#include <vector>

#include "platform/anim/AnimationPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class specialItemNotifi : public eng::Component {
public:
    std::vector<std::shared_ptr<eng::Sprite>> SpecialItemsIcon;  // icons by icon index
    eng::Ref<eng::Image> IconImage;                              // shows the icon of the item picked up
    eng::Ref<eng::Text> CounterText;                             // the count, e.g. "37/100 "
    eng::Ref<eng::AnimationPlayer> NotifAnim;                    // plays the notice's default clip

    // Shows icon IconIndex and the count of SaveData::SpecialItemHolder entry ItemIndex,
    // then plays NotifAnim. An index out of range leaves that part as it was.
    void ShowNotification(int IconIndex, int ItemIndex);
    void DisableAnim();
};
