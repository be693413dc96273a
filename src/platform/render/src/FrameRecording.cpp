// FrameRecording: calls are compared field by field and vertices bit for bit, so two
// frames count as the same only when every device would draw the same pixels for them.
#include "platform/render/FrameRecording.h"

#include <cstring>

namespace eng {

// Stands in for a device while a frame is composed: clears, draws and clip changes are stored in
// order, while texture creation, text and pixel reads go straight to the real target. Begin must
// come first, since it sets that target and restarts the list. The frame can then be compared with
// an earlier recording through SameAs, and Replay sends the stored calls to the target if it has
// to be drawn.
void FrameRecording::Begin(RenderDevice& target) {
    target_ = &target;
    width_ = target.width();
    height_ = target.height();
    used_ = 0;
}

FrameRecording::Call& FrameRecording::Next(Kind kind) {
    // Slots past used_ stay in calls_ from longer frames and are reused, their vectors keeping
    // their capacity. Each field is reset because SameAs compares nearly all of them whatever the
    // kind: leftover vertices in a Clear would make equal frames differ.
    if (used_ == calls_.size()) calls_.emplace_back();
    Call& c = calls_[used_++];
    c.kind = kind;
    c.color = Color::clear();
    c.clip = {};
    c.texture = nullptr;
    c.serial = 0;
    c.vertices.clear();
    c.indices.clear();
    return c;
}

std::shared_ptr<Texture> FrameRecording::LoadTexture(const std::string& path) { return target_->LoadTexture(path); }

std::shared_ptr<Texture> FrameRecording::RenderText(const std::string& fontPath, int pixelSize,
                                                    const std::string& utf8, Color color) {
    return target_->RenderText(fontPath, pixelSize, utf8, color);
}

std::shared_ptr<Texture> FrameRecording::CreateTexture(int w, int h, const std::vector<std::uint8_t>& rgba,
                                                       const std::string& label) {
    return target_->CreateTexture(w, h, rgba, label);
}

void FrameRecording::Clear(Color color) { Next(Kind::Clear).color = color; }

void FrameRecording::DrawGeometry(const Texture* texture, const std::vector<Vertex>& vertices,
                                  const std::vector<int>& indices) {
    Call& c = Next(Kind::Draw);
    c.texture = texture;
    // SameAs compares this serial and not the pointer, as a new texture may get a freed one's
    // address. Replay does use the pointer, so the texture must live until then.
    c.serial = texture ? texture->serial() : 0;
    c.vertices = vertices;
    c.indices = indices;
}

void FrameRecording::SetClip(const PixelRect* rect) {
    // The rectangle is copied, so the caller's may go away before Replay.
    if (rect) Next(Kind::Clip).clip = *rect;
    else Next(Kind::NoClip);
}

bool FrameRecording::ReadPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) {
    return target_->ReadPixels(rgba, w, h);
}

bool FrameRecording::SavePng(const std::string& path) { return target_->SavePng(path); }

void FrameRecording::Replay() {
    for (std::size_t i = 0; i < used_; ++i) {
        const Call& c = calls_[i];
        switch (c.kind) {
            case Kind::Clear: target_->Clear(c.color); break;
            case Kind::Draw: target_->DrawGeometry(c.texture, c.vertices, c.indices); break;
            case Kind::Clip: target_->SetClip(&c.clip); break;
            case Kind::NoClip: target_->SetClip(nullptr); break;
        }
    }
}

bool FrameRecording::SameAs(const FrameRecording& other) const {
    // Equal used_ counts also keep the loop within the other recording's live slots.
    if (width_ != other.width_ || height_ != other.height_ || used_ != other.used_) return false;
    for (std::size_t i = 0; i < used_; ++i) {
        const Call& a = calls_[i];
        const Call& b = other.calls_[i];
        if (a.kind != b.kind || a.color != b.color || a.serial != b.serial) return false;
        if (a.clip.x != b.clip.x || a.clip.y != b.clip.y || a.clip.width != b.clip.width ||
            a.clip.height != b.clip.height)
            return false;
        if (a.vertices.size() != b.vertices.size() || a.indices != b.indices) return false;
        // Empty vectors are skipped because their data() may be null, which memcmp must not be
        // given.
        if (!a.vertices.empty() &&
            std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(Vertex)) != 0)
            return false;
    }
    return true;
}

}  // namespace eng
