// ProcessState: the engine layer's process-wide state, returned to what a fresh process
// starts with in one call. It lives with the backends, the one floor that sees every module
// holding such state:
// - storage: the preference store (pending changes flushed first, then closed and forgotten,
//   with its after-flush call), the background writer (its saves stored, its thread ended),
//   the data folder's set path, the store status, the folder lock's arbiter, the content
//   fetcher;
// - services: the application settings, the application hooks (state dump, quit request),
//   the address opener (program, launcher, opened list; launched openers waited for),
//   haptics (device, requests), the screen's sleep timeout;
// - core: the random generator's seed and the local clock's override;
// - ui: the text scale and high contrast.
// Not state in that sense, and left as they are: the log's outputs and captures (the run's
// and the test's own), counters that keep ids unique (instance ids, texture serials, draw
// and collider order), the component registry, and pictures decoded ahead, which go at
// scene changes. Time and everything else a running engine owns goes with the engine.
// Game code keeps its own statics and resets them itself.
#pragma once

namespace eng {

void ResetProcessState();

}  // namespace eng
