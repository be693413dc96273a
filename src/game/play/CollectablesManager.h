// CollectablesManager: the component on the root of every level template. It owns the level's
// description: its kinds of hidden objects with their objects, the matching strip entries, the
// special items and the per-level settings (names, pictures, counts, time limit, move budget).
//
// The kinds are built once, when a level is authored (SetData, or setDoodleArtLevel followed by
// Removeveextras): every placeholder child of a holder becomes a tappable object made from
// Collectableprefabtemplate, and one strip entry per kind is made from SvItemfabtemplate. At
// run time the built template is only instantiated and read.
//
// Filled by the level build (tools/levelbuild) or by a designer: every field but MaxMoves of a
// doodle level (computed on creation) and Tempvalue (scratch). Nothing in a scene binds its
// operations; NamedButton is the authoring action.
//
// Expected layout of the strip entry template: a ScrollViewItem on its root; child 0 carries an
// Image (the kind's icon); child 2 carries a JumpIcon whose child 0 carries an Image; child 3 has
// a child 0 carrying a Text (the kind's name). Expected layout of the level: child 0 of the root
// carries the illustration's SpriteRenderer; before the build every child of a holder carries a
// SpriteRenderer, and the sprite of a holder's child 0 is the picture of the kind.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/state/ArtMode.h"
#include "game/state/CollectableObjs.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Template.h"

class ScrollViewItem;
class SpecialItem;

class CollectablesManager : public eng::Component {
public:
    ArtMode ArtMode_ = ArtMode::BasicArt;                  // art style of the level
    std::vector<eng::Ref<ScrollViewItem>> SVitems;          // strip entries, one per kind, in kind order
    std::vector<eng::Ref<eng::GameObject>> Collectableholder;  // one holder per kind; its name is the kind's name
    std::vector<CollectableObjs> collectableObjs;           // the kinds with their objects, in kind order
    std::vector<eng::Ref<SpecialItem>> SpecialItems;        // special items placed in the level
    int AreaNumber = 0;                                     // hard challenge: areas open from the start
    int TimerValue = 0;                                     // time limit when played as a timed challenge
    std::vector<std::shared_ptr<eng::Sprite>> areaSprites;  // pictures of the areas, shown when one opens
    std::vector<std::string> areaNames;                     // names of the areas, shown when one opens
    std::string CrLevelName;                                // display name of the level
    std::shared_ptr<eng::Sprite> NextLevelSprite;           // picture of the level-complete panels
    std::string NextLevelName;                              // name on the level-complete panel
    int MaxToCollect = 0;                                   // finds that complete a doodle level or challenge
    int MaxMoves = 0;                                       // tap budget of a doodle level
    std::shared_ptr<eng::Template> Collectableprefabtemplate;  // one tappable object (build only)
    std::shared_ptr<eng::Template> SvItemfabtemplate;          // one strip entry (build only)
    eng::Ref<eng::GameObject> SvItemfabtemplateParent;         // where the build puts the strip entries
    std::shared_ptr<eng::Sprite> ColoredSprit;              // coloured doodle picture shown on completion
    std::string ColoredTiles;                               // or the tile folder of it, for a tiled picture
    int Tempvalue = 0;                                      // scratch of setDoodleArtLevel: child count

    // Authoring action: runs SetData.
    void NamedButton();
    // Builds kinds, objects and strip entries from the holders, deleting the placeholders.
    void SetData();
    // The same build for doodle levels, leaving the placeholders in front; then Removeveextras.
    void setDoodleArtLevel();
    // Deletes the placeholders that setDoodleArtLevel left in front of each kind's objects.
    void Removeveextras();
    // Applies the description to the objects and strip entries (hard challenge start).
    void PopulateObjs();

    void VisitFields(eng::FieldVisitor& v) override;
    const char* TypeName() const override;

protected:
    void Awake() override;  // move limit of doodle levels
    void Start() override;  // PopulateObjs in the hard challenge

private:
    // One kind: record, strip entry and objects; the placeholders stay. Returns the child count.
    int BuildKind(int i);
};
