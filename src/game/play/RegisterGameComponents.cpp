// RegisterGameComponents: the game's stored components, by their stored names.
#include "game/play/RegisterGameComponents.h"

#include "game/challenges/SpecialChallenege.h"
#include "game/challenges/SpecialItem.h"
#include "game/hud/JumpIcon.h"
#include "game/hud/ScrollViewItem.h"
#include "game/hud/ScrollViewItemJump.h"
#include "game/play/BackGround.h"
#include "game/play/CandidatePlaces.h"
#include "game/play/ClickAbleObject.h"
#include "game/play/ColoredPiece.h"
#include "game/play/CollectablesManager.h"
#include "platform/core/ComponentRegistry.h"

// Ties each listed component class to the string by which stored data asks for it, so that a
// template can be turned into live objects without naming C++ types.
void RegisterGameComponents() {
    // The quoted names are keys in stored data, separate from the class names: a class may be
    // renamed freely, but respelling its string would leave existing templates asking for a name
    // nobody registered. A new component that templates store needs its own line here.
    eng::ComponentRegistry::Register<CollectablesManager>("CollectablesManager");
    eng::ComponentRegistry::Register<ClickAbleObject>("ClickAbleObject");
    eng::ComponentRegistry::Register<BackGround>("BackGround");
    eng::ComponentRegistry::Register<CandidatePlaces>("CandidatePlaces");
    eng::ComponentRegistry::Register<ColoredPiece>("ColoredPiece");
    eng::ComponentRegistry::Register<SpecialItem>("SpecialItem");
    eng::ComponentRegistry::Register<SpecialChallenege>("SpecialChallenege");
    eng::ComponentRegistry::Register<ScrollViewItem>("ScrollViewItem");
    eng::ComponentRegistry::Register<ScrollViewItemJump>("ScrollViewItemJump");
    eng::ComponentRegistry::Register<JumpIcon>("JumpIcon");
}
