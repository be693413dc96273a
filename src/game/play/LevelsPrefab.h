// LevelsPrefab: a stored list of level templates in level order; a template's index is the
// level number used in GameManager::currentLevelNo and in the lists of SaveData.
//
// File form (a JSON record): the content paths of built level templates,
//   {"Levels": ["levels/basic/00/level.template.json", "levels/basic/01/level.template.json"]}
// The list names the templates and loads one only when asked (At), so a scene that plays one
// level never reads the others or their pictures.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/AssetRef.h"
#include "platform/core/FieldVisitor.h"
#include "platform/scene/Template.h"

class LevelsPrefab {
public:
    std::vector<eng::AssetRef> Levels;  // content paths of the level templates, in level order

    // The list in a file (a content path or a file path); nullptr, with an error logged naming
    // the file and the fault, when it is missing or is not a list of paths.
    static std::shared_ptr<LevelsPrefab> Load(const std::string& path);
    // As Load, from text; source names it in messages.
    static std::shared_ptr<LevelsPrefab> Parse(const std::string& text, const std::string& source);

    int Count() const { return static_cast<int>(Levels.size()); }
    // Level template number index, loaded on first request and kept; nullptr (with an error
    // logged) when the index is outside the list or the template cannot be loaded.
    std::shared_ptr<eng::Template> At(int index);

    void VisitFields(eng::FieldVisitor& v) { v.Field("Levels", Levels); }

private:
    std::vector<std::shared_ptr<eng::Template>> loaded_;  // templates loaded so far, by index
};
