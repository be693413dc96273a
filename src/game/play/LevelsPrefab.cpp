// LevelsPrefab: reading a level list and loading its templates on demand.
#include "game/play/LevelsPrefab.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Assets.h"
#include "platform/storage/File.h"
#include "platform/storage/JsonRecord.h"

// Turns a stored list of paths into a LevelsPrefab and fetches its templates one by one. Load
// finds the text and hands it to Parse, which builds the object; At then fills loaded_ slot by
// slot, so repeated requests share one template. An unreadable file, a bad list or a wrong index
// ends in a logged error and a null pointer, so callers must test the result.
std::shared_ptr<LevelsPrefab> LevelsPrefab::Load(const std::string& path) {
    std::string file = path;
    if (eng::Engine::HasCurrent() && !eng::File::Exists(path))
        file = eng::Engine::Current().Service<eng::Assets>().Resolve(path);
    std::string text;
    if (file.empty() || !eng::File::ReadAllText(file, text)) {
        eng::Log::Error(path + ": cannot read the level list");
        return nullptr;
    }
    return Parse(text, path);
}

std::shared_ptr<LevelsPrefab> LevelsPrefab::Parse(const std::string& text, const std::string& source) {
    auto list = std::make_shared<LevelsPrefab>();
    std::string error;
    if (!eng::JsonRecord::FromJsonOverwrite(text, *list, &error) || !error.empty()) {
        eng::Log::Error(source + ": not a level list: " + error);
        return nullptr;
    }
    return list;
}

std::shared_ptr<eng::Template> LevelsPrefab::At(int index) {
    if (index < 0 || index >= Count()) {
        eng::Log::Error("Level " + std::to_string(index) + " is not in the level list of " +
                        std::to_string(Count()) + " levels");
        return nullptr;
    }
    // Growing keeps the slots already filled. With three levels, a first At(2) makes three empty
    // slots and loads just the last; a slot still null is tried again at the next request.
    if (loaded_.size() < Levels.size()) loaded_.resize(Levels.size());
    auto& slot = loaded_[static_cast<size_t>(index)];
    if (!slot) slot = eng::AssetCodec<eng::Template>::Load(Levels[static_cast<size_t>(index)].path);
    return slot;
}
