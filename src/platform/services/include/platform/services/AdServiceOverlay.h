// AdServiceOverlay: draws the ad stand-in's house ads on top of everything (a render pass of
// the RenderService) and turns a press on them into the service's controls: the close button
// closes the full-screen ad, a press elsewhere on it or on the banner is an ad click.
//
// Decisions:
// - Layout is in screen pixels scaled from a 360-pixel-wide design, so the close button keeps
//   its size relative to the screen; closeButtonRect() tells scripts and tests where it is.
// - Texts are rendered once per string through the device and cached; the cache is dropped
//   when the device changes (the textures belong to it).
// - Presses are read from the Input service when the engine has one, before the UI sees them.
//   A full-screen ad takes every press while it shows: it claims the pointer (Input::Claim)
//   each frame it is up, so the press that closes it, the release of that press and any
//   touch held from before reach nothing underneath. The game keeps running under the ad.
//   A press on the banner is an ad click and still reaches the game, whose screens decide
//   what lies under the banner (the play screens keep that strip free of controls).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderDevice.h"

namespace eng {

class AdService;

class AdServiceOverlay {
public:
    AdServiceOverlay(Engine& engine, AdService& service);
    ~AdServiceOverlay();
    AdServiceOverlay(const AdServiceOverlay&) = delete;
    AdServiceOverlay& operator=(const AdServiceOverlay&) = delete;

    // Where the parts are on a screen of the render service's size.
    PixelRect closeButtonRect() const;
    PixelRect bannerRect() const;

    // Reacts to this frame's press and claims the pointer while an ad covers it (the service
    // calls it in its Input phase).
    void HandleInput();

private:
    void Draw(RenderDevice& device);
    void FillRect(RenderDevice& device, const PixelRect& r, Color color);
    void DrawText(RenderDevice& device, const std::string& text, int pixelSize, float cx, float cy, Color color);
    float Scale() const;

    Engine& engine_;                                        // owner of the render service
    AdService& service_;                                    // what is shown
    int passId_ = 0;                                        // our render pass
    const RenderDevice* textDevice_ = nullptr;                   // device the cached texts belong to
    std::map<std::string, std::shared_ptr<Texture>> texts_; // rendered texts by size and string
};

}  // namespace eng
