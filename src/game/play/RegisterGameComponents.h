// RegisterGameComponents: registers the game's stored components (those a level template or
// a strip entry holds) under their stored names, so templates can create them. Called once
// at start-up, with eng::RegisterEngineComponents(), before the first template loads;
// calling it again is harmless.
#pragma once

void RegisterGameComponents();
