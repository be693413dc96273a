// WebProbe: what an automated browser test may ask the running game, through one exported
// function, ho_probe(request), answering JSON (screen points are layout pixels from the
// bottom-left, as the engine's):
//   "layout"        {"width","height"} of the layout
//   "scene"         {"index"} the active scene's build index
//   "ui NAME"       {"x","y","width","height"} the centre and size of the active UI object NAME, or null
//   "layer N"       [{"name","x","y"}] active objects on layer N with a collider, where the
//                   main camera shows them
//   "overui X Y"    true when the screen point X Y is over the UI (a press there is the UI's)
//   "camera"        {"x","y","size"} the main camera's place and orthographic size, or null
//   "file PATH"     true when the file PATH is in the page's file system (fetched content)
//   "state"         the game's state record, or null
// It reads, never changes, the game; the page's own code never calls it.
#pragma once

extern "C" const char* ho_probe(const char* request);
