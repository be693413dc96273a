// Assets: lookup and caching. The cache is dropped when the render service's device
// changes, since textures belong to the device that made them, and thinned to what is still
// held when a scene is replaced.
#include "platform/render/Assets.h"

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/DecodeAhead.h"
#include "platform/render/RenderService.h"
#include "platform/storage/ContentRoot.h"
#include "platform/storage/Path.h"

namespace eng {

namespace fs = std::filesystem;

// Turns content paths into textures and sprites and keeps both, so repeated requests share one
// object. A texture request first makes sure the caches belong to the current device, then tries
// the cache, then a texture made ahead, and last the device itself. PNGs decoded ahead become
// textures after the render service's draw, within a time budget, and wait under their resolved
// file until a load claims them or scene changes age them out. Failed loads are not cached.
Assets::Assets(Engine& engine)
    : engine_(engine),
      contentDir_(Path::Combine(ContentRoot::Path(), "content")),
      generatedDir_(Path::Combine(ContentRoot::Path(), "generated")) {
    engine_.Subscribe(FramePhase::Render, this, 1);  // after the render service's draw
}

std::string Assets::Resolve(const std::string& contentPath) const {
    return ResolveIn(contentDir_, generatedDir_, contentPath);
}

// The content folder wins over the generated one when both hold the path. An absolute path skips
// both. The error_code overloads make a file system error count as not found instead of throwing.
std::string Assets::ResolveIn(const std::string& contentDir, const std::string& generatedDir,
                              const std::string& contentPath) {
    std::error_code ec;
    fs::path p(contentPath);
    if (p.is_absolute()) return fs::is_regular_file(p, ec) ? contentPath : std::string();
    for (const std::string& dir : {contentDir, generatedDir}) {
        if (dir.empty()) continue;
        fs::path full = fs::path(dir) / p;
        if (fs::is_regular_file(full, ec)) return full.string();
    }
    return {};
}

// Has to run before a cache lookup, or a texture made by the previous device could be returned.
RenderDevice& Assets::Device() {
    RenderDevice& device = engine_.Service<RenderService>().device();
    if (&device != cacheDevice_) {
        Clear();
        cacheDevice_ = &device;
    }
    return device;
}

std::shared_ptr<Texture> Assets::LoadTexture(const std::string& contentPath) {
    RenderDevice& device = Device();
    auto it = textures_.find(contentPath);
    if (it != textures_.end()) return it->second;
    std::string file = Resolve(contentPath);
    if (file.empty()) {
        Log::Error(fmt::format("Missing asset {} (looked in {} and {})", contentPath, contentDir_, generatedDir_));
        return nullptr;
    }
    std::shared_ptr<Texture> texture;
    if (auto ahead = ahead_.find(file); ahead != ahead_.end()) {
        // A null left by a failed load ahead is handed out once; the entry is then gone, so the
        // next request asks the device again.
        texture = std::move(ahead->second.texture);
        ahead_.erase(ahead);
    } else {
        texture = device.LoadTexture(file);
    }
    // The key is the path as asked for, so two spellings of one file get separate textures.
    if (texture) textures_.emplace(contentPath, texture);
    return texture;
}

std::shared_ptr<Sprite> Assets::LoadSprite(const std::string& contentPath, float pixelsPerUnit, Vector2 pivot) {
    auto texture = LoadTexture(contentPath);  // also drops sprites of a replaced device
    if (!texture) return nullptr;
    auto key = std::make_tuple(contentPath, pixelsPerUnit, pivot.x, pivot.y);
    auto it = sprites_.find(key);
    // A cached sprite counts only while it shows the texture just looked up; otherwise a new one
    // replaces it.
    if (it != sprites_.end() && it->second->texture() == texture) return it->second;
    auto sprite = Sprite::Create(texture, pixelsPerUnit, pivot, contentPath);
    if (sprite) sprites_[key] = sprite;
    return sprite;
}

void Assets::DecodeFolderAhead(const std::string& contentFolder) const {
    std::error_code ec;
    for (const std::string& dir : {contentDir_, generatedDir_}) {
        fs::path folder = fs::path(dir) / contentFolder;
        if (dir.empty() || !fs::is_directory(folder, ec)) continue;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.is_regular_file(ec) && entry.path().extension() == ".png") DecodeAhead::Start(entry.path().string());
        // The first folder that exists is the only one scanned, even if it holds no PNG.
        return;
    }
}

void Assets::MakeTexturesAhead() {
    const std::vector<std::string> done = DecodeAhead::Done();
    if (done.empty()) return;
    RenderDevice& device = Device();
    const auto began = std::chrono::steady_clock::now();
    for (const std::string& file : done) {
        if (ahead_.count(file)) continue;
        ahead_[file] = {device.LoadTexture(file), generation_};  // takes the decode; logs a failure
        // Checked after a load, so one slow picture can overrun the budget but progress is still
        // made.
        if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count() >=
            kAheadBudgetMs)
            return;
    }
}

// A texture made in generation 3 survives the change from 3 to 4 and is dropped at the next one,
// if still unclaimed.
void Assets::SceneChanged() {
    for (auto it = ahead_.begin(); it != ahead_.end();) {
        if (it->second.generation < generation_) it = ahead_.erase(it);
        else ++it;
    }
    ++generation_;
}

void Assets::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Render) MakeTexturesAhead();
}

int Assets::ReleaseUnused() {
    // Sprites first: a sprite nothing else holds still holds its texture.
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        // A count of 1 means that only the cache holds it.
        if (it->second.use_count() == 1) it = sprites_.erase(it);
        else ++it;
    }
    int dropped = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.use_count() == 1) {
            it = textures_.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

}  // namespace eng
