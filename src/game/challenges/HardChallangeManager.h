// HardChallangeManager: receives the objects collected in a hard challenge (OnObjCollected)
// in place of the level manager: marks them in the placed level's records, shows the
// collected kind's picture, name and count (or a tick once the kind is complete) and
// updates the strip. Counting toward the goal is the area manager's; nothing here is saved,
// and each start empties the persisted hard-level records.
//
// Scene data: iconImage, nameText, counterText, tickMark; optionally collectableObjs and
// simpleLvlSViewItems for InitializeAllObjs / PopulateObjs (the challenge plays without them).
// Scene bindings: InitializeAllObjs, PopulateObjs (nothing in code calls them).
#pragma once

#include <vector>

#include "game/flow/StartOrder.h"
#include "game/state/CollectableObjs.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticEvent.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class CollectablesManager;
class ScrollViewItem;

class HardChallangeManager : public eng::Component {
public:
    // Raised for every object collected in a hard challenge, with the object's kind (type)
    // and its index within the kind (id); handler type OnObjectColled.
    inline static eng::StaticEvent<int, int> OnObjCollected;

    eng::Ref<eng::Image> iconImage;                       // picture of the kind just collected
    eng::Ref<eng::Text> nameText;                         // name of that kind
    eng::Ref<eng::Text> counterText;                      // "{0} /  {1}": collected and total of that kind
    eng::Ref<eng::GameObject> tickMark;                   // shown instead of the counter once the kind is complete
    int CurrentLevelNo = 0;                               // the challenge number, copied at start
    std::vector<CollectableObjs> collectableObjs;         // groups defined in the scene for the record operations
    std::vector<eng::Ref<ScrollViewItem>> simpleLvlSViewItems;  // strip entries parallel to collectableObjs
    eng::Ref<CollectablesManager> Collectablesmanager;    // the placed level content, taken at start

    int StartPriority() const override { return StartOrder::LevelManagers; }

    void OnCollected(int type, int id);  // one object collected
    void InitializeGame();               // loads the progress once per process
    void InitializeAllObjs();            // builds or restores the hard level's record
    void PopulateObjs();                 // applies collectableObjs to the objects and the strip

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};
