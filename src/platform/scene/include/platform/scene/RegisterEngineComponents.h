// RegisterEngineComponents: registers the engine's stored components (sprites, tiled pictures, colliders and
// the UI pieces templates hold) under their stored names. Called once at start-up, before
// the first template loads; calling it again is harmless.
#pragma once

namespace eng {

void RegisterEngineComponents();

}  // namespace eng
