// CollectablesManager: the move limit, the authoring build of a level's kinds and the populate
// step of the hard challenge.
#include "game/play/CollectablesManager.h"

#include "game/challenges/SpecialItem.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"

void CollectablesManager::Awake() {
    if (ArtMode_ != ArtMode::DoodleArt) return;
    MaxMoves = static_cast<int>(static_cast<float>(MaxToCollect) * 1.5f);
    eng::Log::Info("Max Moves" + std::to_string(MaxMoves));
}

void CollectablesManager::Start() {}

void CollectablesManager::NamedButton() { SetData(); }

void CollectablesManager::VisitFields(eng::FieldVisitor& v) {
    v.Field("ArtMode_", ArtMode_);
    v.Field("Collectableholder", Collectableholder);
    v.Field("collectableObjs", collectableObjs);
    v.Field("SpecialItems", SpecialItems);
    v.Field("AreaNumber", AreaNumber);
    v.Field("TimerValue", TimerValue);
    v.Field("areaNames", areaNames);
    v.Field("CrLevelName", CrLevelName);
    v.Field("NextLevelName", NextLevelName);
    v.Field("MaxToCollect", MaxToCollect);
    v.Field("MaxMoves", MaxMoves);
    v.Field("SvItemfabtemplateParent", SvItemfabtemplateParent);
    v.Field("Tempvalue", Tempvalue);
}

const char* CollectablesManager::TypeName() const { return "CollectablesManager"; }

ENG_REGISTER_COMPONENT(CollectablesManager);
