// RenderService: one frame of drawing. Sprites (and the tiles of tiled pictures) are gathered
// in creation order, stably sorted by sortingOrder, and drawn as textured quads; consecutive quads of one texture go
// to the device in one DrawGeometry call. A quad wholly outside the output is left out
// before it reaches the device (and does not split a batch); an upright one reaching beyond
// it is trimmed to the texels in view. World corners go through the main camera to
// screen pixels (origin bottom-left), which is the device's own coordinate system.
#include "platform/render/RenderService.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenCull.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TiledPicture.h"

namespace eng {

RenderService::RenderService(Engine& engine) : engine_(engine), nullDevice_(kDefaultWidth, kDefaultHeight) {
    engine_.Subscribe(FramePhase::Render, this, 0);
}

void RenderService::SetDevice(RenderDevice* device) {
    device_ = device;
    onScreen_ = false;
}

void RenderService::SetSkipUnchangedFrames(bool skip) {
    skipUnchanged_ = skip;
    onScreen_ = false;
}

int RenderService::AddPass(int order, std::function<void(RenderDevice&)> pass) {
    int id = nextPassId_++;
    passes_.emplace(order, Pass{id, std::move(pass)});
    return id;
}

void RenderService::RemovePass(int id) {
    for (auto it = passes_.begin(); it != passes_.end(); ++it)
        if (it->second.id == id) {
            passes_.erase(it);
            return;
        }
}

void RenderService::RequestScreenshot(const std::string& path, std::function<void(bool)> done) {
    screenshots_.push_back({path, std::move(done)});
}

void RenderService::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Render) return;
    if (device_) {
        DrawFrame();
        return;
    }
    // Nothing is drawn without a device, so a requested screenshot cannot be taken.
    auto pending = std::move(screenshots_);
    screenshots_.clear();
    for (auto& s : pending) {
        Log::Error(fmt::format("Screenshot {} not taken: no render device", s.path));
        if (s.done) s.done(false);
    }
}

void RenderService::OnShutdown() {
    passes_.clear();
    screenshots_.clear();
}

void RenderService::DrawSprites(RenderDevice& device, const Camera& camera) {
    // Sprite renderers and tiled pictures, in one order: a tiled picture is drawn as its tiles.
    struct Entry {
        int sortingOrder;
        long long drawOrder;
        SpriteRenderer* sprite;
        TiledPicture* picture;
    };
    std::vector<Entry> list;
    for (SpriteRenderer* r : engine_.FindObjectsOfType<SpriteRenderer>())
        if (r->enabled() && r->sprite) list.push_back({r->sortingOrder, r->drawOrder(), r, nullptr});
    for (TiledPicture* p : engine_.FindObjectsOfType<TiledPicture>())
        if (p->enabled()) list.push_back({p->sortingOrder, p->drawOrder(), nullptr, p});
    std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.drawOrder < b.drawOrder;
    });
    spritesDrawn_ = 0;

    vertices_.clear();
    indices_.clear();
    const Texture* batchTexture = nullptr;
    auto flush = [&] {
        if (!indices_.empty()) device.DrawGeometry(batchTexture, vertices_, indices_);
        vertices_.clear();
        indices_.clear();
    };
    // One textured quad from its world corners (bottom-left, bottom-right, top-right, top-left)
    // and the texture coordinates of its picture's corners; false when it lies off the output.
    const Camera::ScreenMapping view = camera.screenMapping();
    const int outWidth = device.width(), outHeight = device.height();
    auto quad = [&](const Texture* tex, const std::array<Vector3, 4>& corners, float u0, float v0, float u1,
                    float v1, const Color& color) {
        Vector3 screen[4];
        for (int i = 0; i < 4; ++i) screen[i] = view.WorldToScreen(corners[static_cast<size_t>(i)]);
        if (!PointsOnScreen(4, [&](std::size_t i) { return Vector2{screen[i].x, screen[i].y}; }, outWidth, outHeight))
            return false;
        if (tex != batchTexture) {
            flush();
            batchTexture = tex;
        }
        // v0 is the picture's top.
        const Vector2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        int base = static_cast<int>(vertices_.size());
        for (int i = 0; i < 4; ++i) vertices_.push_back({{screen[i].x, screen[i].y}, color, uvs[i]});
        ClipUprightQuad(&vertices_[static_cast<size_t>(base)], tex->width(), tex->height(), outWidth, outHeight);
        for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
        return true;
    };
    for (const Entry& e : list) {
        if (e.picture) {
            TiledPicture& p = *e.picture;
            p.LoadTilesInView(camera, outWidth, outHeight);
            for (int r = 0; r < p.rows; ++r)
                for (int c = 0; c < p.columns; ++c)
                    if (const auto& tex = p.tile(r, c)) quad(tex.get(), p.TileCorners(r, c), 0, 0, 1, 1, p.color);
            continue;
        }
        SpriteRenderer* r = e.sprite;
        const Sprite& s = *r->sprite;
        float u0 = s.u0(), u1 = s.u1(), v0 = s.v0(), v1 = s.v1();
        if (r->flipX) std::swap(u0, u1);
        if (r->flipY) std::swap(v0, v1);
        if (quad(s.texture().get(), r->WorldCorners(), u0, v0, u1, v1, r->color)) ++spritesDrawn_;
    }
    flush();
}

void RenderService::DrawFrame() {
    RenderDevice& out = device();
    ++framesDrawn_;
    if (!skipUnchanged_) {
        Compose(out);
        Finish(out);
        return;
    }
    const int next = 1 - onScreenIndex_;
    FrameRecording& frame = recordings_[next];
    frame.Begin(out);
    Compose(frame);
    // A screenshot is taken from the device's back buffer, which a present may have left undefined.
    if (onScreen_ && screenshots_.empty() && frame.SameAs(recordings_[onScreenIndex_])) {
        if (++unchangedFrames_ < kSettleFrames) engine_.KeepAwake();
        return;
    }
    frame.Replay();
    Finish(out);
    onScreenIndex_ = next;
    onScreen_ = true;
    unchangedFrames_ = 0;
    engine_.KeepAwake();
}

void RenderService::Compose(RenderDevice& dev) {
    Camera* cam = Camera::main();
    dev.Clear(cam ? cam->backgroundColor : Color::black());
    if (cam) DrawSprites(dev, *cam);
    else spritesDrawn_ = 0;
    // A pass may add or remove passes; run over a snapshot.
    std::vector<std::function<void(RenderDevice&)>> passes;
    for (auto& [order, pass] : passes_) passes.push_back(pass.draw);
    for (auto& p : passes) {
        dev.SetClip(nullptr);
        p(dev);
    }
    dev.SetClip(nullptr);
}

void RenderService::Finish(RenderDevice& dev) {
    auto pending = std::move(screenshots_);
    screenshots_.clear();
    for (auto& s : pending) {
        bool ok = dev.SavePng(s.path);
        if (!ok) Log::Error(fmt::format("Screenshot {} could not be written", s.path));
        if (s.done) s.done(ok);
    }
    dev.Present();
    ++framesPresented_;
}

}  // namespace eng
