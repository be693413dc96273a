// FoundObjects: what the level manager and the hard-challenge manager share about the live
// kinds of the level being played.
// - Record: a level record copied from the live kinds: each kind's name, type and count, and
//   the kind's own Obj entries (the same objects: a find marked on a live object is marked in
//   the record too; the kind counters are the record's own). Strip entry i is told kind i's
//   type and count on the way.
// - Show: the found-object display after a find: the picture of the object found (its own
//   sprite renderer's, on its scene object or, without one, on its tappable component's
//   object; no picture when it has none, so the last find's picture never stands beside
//   this kind's name), the kind's name, and the count "{0} /  {1}" or, once every object of
//   the kind is found, the tick in its place.
#pragma once

#include <vector>

#include "game/state/CollectableObjs.h"
#include "game/state/LevelSaveData.h"
#include "game/state/Obj.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class ScrollViewItem;

class FoundObjects {
public:
    static LevelSaveData Record(const std::vector<CollectableObjs>& live,
                                const std::vector<eng::Ref<ScrollViewItem>>& strip);
    static void Show(const CollectableObjs& kind, const Obj& found, const eng::Ref<eng::Image>& iconImage,
                     const eng::Ref<eng::Text>& nameText, const eng::Ref<eng::Text>& counterText,
                     const eng::Ref<eng::GameObject>& tickMark);
};
