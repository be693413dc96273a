// CollectablesManager: the move limit, the authoring build of a level's kinds and the populate
// step of the hard challenge.
#include "game/play/CollectablesManager.h"

#include "game/challenges/SpecialItem.h"
#include "game/hud/JumpIcon.h"
#include "game/hud/ScrollViewItem.h"
#include "game/play/BackGround.h"
#include "game/play/CandidatePlaces.h"
#include "game/play/ClickAbleObject.h"
#include "game/state/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Turns the placeholder children of each holder into tappable objects and makes one strip entry
// for each kind, all tied together by the kind's index. BuildKind does this for one holder;
// SetData deletes its placeholders straight after, while setDoodleArtLevel leaves that to
// Removeveextras. At run time PopulateObjs writes the stored description back onto the objects and
// entries. The lookups go through helpers that pass a null object on as null, so a chain such as
// the entry's child 2 and its child 0 can be followed without a check at each step.
eng::GameObject* ChildOf(eng::GameObject* go, int index) { return go ? go->transform().GetChild(index) : nullptr; }

template <class T>
T* ComponentOf(eng::GameObject* go) {
    return go ? go->GetComponent<T>() : nullptr;
}

// Deletes the holder's first child count times (fewer when it runs out of children).
void DeleteFirstChildren(eng::GameObject* holder, int count) {
    // Asks for child 0 each time, because the next child moves to the front once the first is
    // destroyed. With children A, B, C and a count of 2, A and then B go and C stays.
    for (int k = 0; k < count; ++k) {
        eng::GameObject* first = ChildOf(holder, 0);
        if (!first) return;
        holder->engine().DestroyImmediate(first);
    }
}

}  // namespace

// Replaces the stored MaxMoves in doodle levels only; the other styles keep theirs. The product is
// cut to a whole number, so a MaxToCollect of 7 gives 10.5 and then 10 moves.
void CollectablesManager::Awake() {
    if (ArtMode_ != ArtMode::DoodleArt) return;
    MaxMoves = static_cast<int>(static_cast<float>(MaxToCollect) * 1.5f);
    eng::Log::Info("Max Moves" + std::to_string(MaxMoves));
}

// Outside the hard challenge nothing is applied here; LevelManager::PopulateObjs does the
// comparable work for its own kinds.
void CollectablesManager::Start() {
    if (GameManager::Instance()->isHardChallange) PopulateObjs();
}

void CollectablesManager::NamedButton() { SetData(); }

// Expects SVitems and collectableObjs to hold exactly i entries on entry, since both are appended
// to and their positions have to match the holder's. A null holder still yields an empty kind and
// a strip entry, which keeps later indices in line.
int CollectablesManager::BuildKind(int i) {
    eng::GameObject* holder = Collectableholder[static_cast<size_t>(i)];
    std::string kindName = holder ? holder->name : std::string();
    // Counted before anything is made: the new objects go under the same holder, behind the
    // placeholders, so children 0 to n - 1 remain the placeholders throughout the loop below.
    int n = holder ? holder->transform().childCount() : 0;

    CollectableObjs kind;
    kind._typeName = kindName;
    kind.type = i;
    kind.totalCollectedItems = 0;
    // Sized in advance so that the loop fills the records in place and a record's position equals
    // its id.
    kind.AllObjs.resize(static_cast<size_t>(n));

    // The kind's picture: the sprite of the holder's first placeholder.
    auto* firstRenderer = ComponentOf<eng::SpriteRenderer>(ChildOf(holder, 0));
    std::shared_ptr<eng::Sprite> picture = firstRenderer ? firstRenderer->sprite : nullptr;

    eng::GameObject* entry = SvItemfabtemplate->Instantiate(engine(), SvItemfabtemplateParent.get());
    entry->name = kindName;
    auto* item = entry->GetComponent<ScrollViewItem>();
    if (item) {
        item->typeForStart = i;
        item->maxToCollect = n;
    }
    if (auto* jump = ComponentOf<JumpIcon>(ChildOf(entry, 2))) jump->scrollViewID = i;
    if (auto* icon = ComponentOf<eng::Image>(ChildOf(entry, 0))) icon->sprite = picture;
    if (auto* flying = ComponentOf<eng::Image>(ChildOf(ChildOf(entry, 2), 0))) flying->sprite = picture;
    if (auto* label = ComponentOf<eng::Text>(ChildOf(ChildOf(entry, 3), 0))) label->text = kindName;
    // Added even when the entry has no ScrollViewItem, as a skipped slot would shift the entries
    // of all later kinds.
    SVitems.emplace_back(item);

    for (int idx = 0; idx < n; ++idx) {
        eng::GameObject* placeholder = ChildOf(holder, idx);
        eng::GameObject* made = Collectableprefabtemplate->Instantiate(engine(), holder);
        made->transform().localPosition = placeholder->transform().localPosition;
        made->transform().localRotation = placeholder->transform().localRotation;
        made->transform().localScale = placeholder->transform().localScale;
        // Every object of the kind gets the first placeholder's sprite, whatever its own
        // placeholder shows; only position, rotation and scale are taken one by one.
        if (auto* renderer = made->GetComponent<eng::SpriteRenderer>()) renderer->sprite = picture;
        made->name = kindName;
        auto* clickable = made->GetComponent<ClickAbleObject>();
        Obj& record = kind.AllObjs[static_cast<size_t>(idx)];
        record.id = idx;
        record.isCollected = false;
        record.obj = made;
        record.clickAbleObject = clickable;
        // LevelManager::PopulateObjs later sets type and ID but not scrollViewID, so the strip
        // index given here has to be right.
        if (clickable) clickable->scrollViewID = i;
    }
    collectableObjs.push_back(std::move(kind));
    return n;
}

// Both templates are checked before the first holder is touched, so a build that cannot run
// deletes no placeholders.
void CollectablesManager::SetData() {
    if (!Collectableprefabtemplate || !SvItemfabtemplate) {
        eng::Log::Warning("CollectablesManager: the build needs Collectableprefabtemplate and SvItemfabtemplate");
        return;
    }
    for (size_t i = 0; i < Collectableholder.size(); ++i) {
        // Build first, then take out the placeholders, which the new objects follow.
        int n = BuildKind(static_cast<int>(i));
        DeleteFirstChildren(Collectableholder[i], n);
    }
}

void CollectablesManager::setDoodleArtLevel() {
    if (!Collectableprefabtemplate || !SvItemfabtemplate) {
        eng::Log::Warning("CollectablesManager: the build needs Collectableprefabtemplate and SvItemfabtemplate");
        return;
    }
    // Tempvalue ends up with the child count of the last holder only.
    for (size_t i = 0; i < Collectableholder.size(); ++i) Tempvalue = BuildKind(static_cast<int>(i));
}

// Meant to run once after setDoodleArtLevel. Each kind has as many records as it had placeholders,
// so that count removes just the front half of the holder's children; another run would take the
// built objects.
void CollectablesManager::Removeveextras() {
    for (size_t i = 0; i < Collectableholder.size() && i < collectableObjs.size(); ++i)
        DeleteFirstChildren(Collectableholder[i], static_cast<int>(collectableObjs[i].AllObjs.size()));
}

// Safe to repeat, since it only copies from the kinds and changes none of them. Kinds without a
// matching holder are passed over.
void CollectablesManager::PopulateObjs() {
    for (size_t i = 0; i < Collectableholder.size() && i < collectableObjs.size(); ++i) {
        CollectableObjs& kind = collectableObjs[i];
        if (i < SVitems.size() && SVitems[i]) {
            ScrollViewItem* item = SVitems[i];
            item->typeForStart = kind.type;
            item->maxToCollect = static_cast<int>(kind.AllObjs.size());
            item->UpdateUiInScrollView(kind.totalCollectedItems);
        }
        for (Obj& o : kind.AllObjs) {
            if (o.clickAbleObject) {
                o.clickAbleObject->type = kind.type;
                o.clickAbleObject->ID = o.id;
                // The strip index is the position i, while type comes from the stored kind.
                o.clickAbleObject->scrollViewID = static_cast<int>(i);
            }
            if (o.obj) o.obj->SetActive(!o.isCollected);
        }
    }
}

void CollectablesManager::VisitFields(eng::FieldVisitor& v) {
    v.Field("ArtMode_", ArtMode_);
    v.Field("SVitems", SVitems);
    v.Field("Collectableholder", Collectableholder);
    v.Field("collectableObjs", collectableObjs);
    v.Field("SpecialItems", SpecialItems);
    v.Field("AreaNumber", AreaNumber);
    v.Field("TimerValue", TimerValue);
    v.Field("areaSprites", areaSprites);
    v.Field("areaNames", areaNames);
    v.Field("CrLevelName", CrLevelName);
    v.Field("NextLevelSprite", NextLevelSprite);
    v.Field("NextLevelName", NextLevelName);
    v.Field("MaxToCollect", MaxToCollect);
    v.Field("MaxMoves", MaxMoves);
    v.Field("Collectableprefabtemplate", Collectableprefabtemplate);
    v.Field("SvItemfabtemplate", SvItemfabtemplate);
    v.Field("SvItemfabtemplateParent", SvItemfabtemplateParent);
    v.Field("ColoredSprit", ColoredSprit);
    v.Field("ColoredTiles", ColoredTiles);
    v.Field("Tempvalue", Tempvalue);
}

const char* CollectablesManager::TypeName() const { return "CollectablesManager"; }

