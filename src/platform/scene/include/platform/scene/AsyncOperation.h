// AsyncOperation: the handle of one background scene load, shared by the SceneManager and
// whoever asked for the load. progress runs from 0 to 0.9 while the scene loads; with
// allowSceneActivation false it stays at 0.9, and once activation is allowed the scene
// replaces the loaded one at the end of a frame, progress becomes 1 and isDone true.
// A request for a scene that does not exist gives an operation that never completes
// (failed() true, progress 0), so code polling it waits instead of crashing.
#pragma once

namespace eng {

class AsyncOperation {
public:
    bool allowSceneActivation = true;  // false holds the loaded scene back at progress 0.9

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    int sceneBuildIndex() const { return buildIndex_; }  // -1 when the request failed

private:
    friend class SceneManager;
    float progress_ = 0;          // 0..0.9 loading, 1 when active
    bool done_ = false;           // the scene is active
    bool failed_ = false;         // no such scene; never completes
    bool immediate_ = false;      // LoadScene: activates at the end of the frame, no loading frames
    int buildIndex_ = -1;         // scene it loads
    int framesLoaded_ = 0;        // loading frames done so far
    long long requestFrame_ = 0;  // frame the load was asked for in
};

}  // namespace eng
