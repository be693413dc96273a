// Assets: the engine service that loads pictures from the content folders and keeps them,
// so every sprite of one file shares one texture. Paths are relative to the
// content folder (ContentRoot's content/ unless set) and are also looked up in the folder of
// generated content (its generated/); absolute paths are used as they are. Textures come
// from the render service's current device (the null device without a backend, whose
// textures still know their sizes). Sprites are kept too: every load of one file with the
// same settings hands back the same sprite, so renderers showing one picture share it. A
// missing or unreadable file is logged as an error naming it and gives nullptr.
// The cache holds what it loaded until ReleaseUnused drops the sprites and textures nothing
// else holds any more; the scene manager calls it once the objects of a replaced scene are
// gone, so a scene's pictures do not outlive it unless the next scene loads them too.
//
// Textures made ahead: after each frame's draw the service makes the textures of pictures
// decoded ahead (DecodeAhead) whose decode is done, for at most kAheadBudgetMs of the frame
// (at least one picture), and keeps them by file until a load takes them; so a scene composed
// or started after a countdown neither decodes nor uploads what was known before. What no
// load took goes at the second scene change after it was made (SceneChanged), as the decodes
// do.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/core/Engine.h"
#include "platform/core/Vector2.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace eng {

class RenderDevice;

class Assets : public EngineService {
public:
    explicit Assets(Engine& engine);

    void SetContentDir(const std::string& dir) { contentDir_ = dir; }
    void SetGeneratedDir(const std::string& dir) { generatedDir_ = dir; }
    const std::string& contentDir() const { return contentDir_; }
    const std::string& generatedDir() const { return generatedDir_; }

    // The file a content path names: the content folder's if it exists there, else the
    // generated folder's; empty when neither has it.
    std::string Resolve(const std::string& contentPath) const;
    // The same lookup in the folders given (for workers, which must not read the service).
    static std::string ResolveIn(const std::string& contentDir, const std::string& generatedDir,
                                 const std::string& contentPath);

    std::shared_ptr<Texture> LoadTexture(const std::string& contentPath);
    std::shared_ptr<Sprite> LoadSprite(const std::string& contentPath, float pixelsPerUnit = 100,
                                       Vector2 pivot = {0.5f, 0.5f});

    // Starts decoding every picture of a content folder on worker threads (DecodeAhead), so
    // the loads of a scene about to be composed find them decoded. Nothing where the folder
    // is missing or threads cannot start.
    void DecodeFolderAhead(const std::string& contentFolder) const;

    // Makes textures of the pictures decoded ahead, within the budget (see above).
    void MakeTexturesAhead();
    static constexpr double kAheadBudgetMs = 3;
    void SceneChanged();  // drops the textures made ahead before the last scene change and not taken
    int texturesAhead() const { return static_cast<int>(ahead_.size()); }  // made ahead, not yet taken

    void OnPhase(FramePhase phase) override;

    // Drops every cached sprite and texture held by nothing but this cache; a later load
    // reads the file again. Returns the number of textures dropped.
    int ReleaseUnused();
    int cachedTextureCount() const { return static_cast<int>(textures_.size()); }

    void Clear() {  // forget every cached texture and sprite, and those made ahead
        textures_.clear();
        sprites_.clear();
        ahead_.clear();
    }
    void OnShutdown() override { Clear(); }

private:
    struct Ahead {
        std::shared_ptr<Texture> texture;  // null: the picture could not be read (the error was logged)
        int generation = 0;                // scene changes before it was made
    };

    RenderDevice& Device();  // the render service's, the cache dropped when it changed

    Engine& engine_;                  // owner
    std::string contentDir_;          // main content folder
    std::string generatedDir_;        // generated content folder
    const RenderDevice* cacheDevice_ = nullptr;  // device the cached textures belong to
    std::map<std::string, std::shared_ptr<Texture>> textures_;  // by file
    std::map<std::tuple<std::string, float, float, float>, std::shared_ptr<Sprite>>
        sprites_;  // by file, pixels per unit and pivot
    std::map<std::string, Ahead> ahead_;  // textures made ahead, by file
    int generation_ = 0;                  // scene changes so far
};

}  // namespace eng
