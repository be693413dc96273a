// SceneManager: the list of scenes by build index and their loading, an Engine service
// (engine.Service<SceneManager>()). A scene is a name and a function that composes its
// objects into the engine. Loading a scene replaces the loaded one: every object not kept
// across scene loads is destroyed, the pictures only they held leave the Assets cache, then
// the new scene is composed and becomes active.
//
// Timing: an asynchronous load spends a few frames loading (SetLoadFrames, default 3),
// its progress rising in equal steps to 0.9 at the end of each frame after the one it was
// asked in; it activates in the EndOfFrame phase of the first frame in which it has
// reached 0.9 with activation allowed, so nothing blocks a frame. LoadScene activates at
// the end of the current frame (at once when called between frames). Loads are served in
// the order asked: one held back by allowSceneActivation also holds back the later ones.
// A scene asked for during activation (from a compose function or an Awake) waits for the
// next frame's end. A hold (SetActivationHold) keeps an asynchronous load at the head of
// the queue from activating for as long as it answers true for the scene, asked at every
// frame's end from the load's first frame on (the browser waits there for the scene's
// content to arrive). An unknown index or name logs an error and returns an operation that
// never completes.
//
// Composing ahead (ComposeAhead): a screen that knows which scene comes next has it composed
// while it is still on screen, held (Engine::BeginHeldScene): its objects are made but stay
// lifeless. The activation of that scene then takes them instead of composing it: the old
// scene's objects go and the held ones come alive in that frame's end, their starts in the
// next frame, exactly as a scene composed at activation. Its asynchronous load takes one
// loading frame whatever SetLoadFrames says (it has nothing left to load). An activation of
// another scene drops what was composed ahead.
//
// A scene composed in steps (AddSceneInSteps: its function returns the steps, each a part of
// the composition, run in order) composes ahead over several frames: at each frame's end from
// its frame on, steps run until kAheadBudgetMs of that frame is spent (at least one), so no
// frame of the screen still on show holds the whole composition. An activation that comes
// before the last step runs the rest at once, held, and then brings the scene to life as
// above. Composed at activation, the steps run one after another in that frame.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/AsyncOperation.h"

namespace eng {

class SceneManager : public EngineService {
public:
    using Compose = std::function<void(Engine&)>;
    using Steps = std::vector<std::function<void()>>;
    using ComposeInSteps = std::function<Steps(Engine&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager() override;  // waits for what was read and decoded ahead, and drops it

    // Registers the next scene; returns its build index (0, 1, 2... in order added).
    int AddScene(const std::string& name, Compose compose);
    int AddSceneInSteps(const std::string& name, ComposeInSteps steps);
    int sceneCountInBuildSettings() const { return static_cast<int>(scenes_.size()); }
    std::string SceneName(int buildIndex) const;  // "" when there is no such scene
    int BuildIndexOf(const std::string& name) const;  // -1 when there is no such scene

    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> ReloadActiveScene();  // LoadScene of the active scene

    int GetActiveSceneBuildIndex() const { return activeIndex_; }  // -1 before the first load
    std::string GetActiveSceneName() const { return SceneName(activeIndex_); }
    bool IsLoading() const { return !queue_.empty(); }
    long long scenesActivated() const { return activations_; }  // scenes made active so far

    using ActivationHold = std::function<bool(int buildIndex)>;
    void SetActivationHold(ActivationHold hold);  // empty: no hold

    // Composes scene buildIndex ahead and held, at the end of the frame kAheadDelayFrames
    // after this call (half a second at 60 frames a second: the screen asking shows its first
    // frames first, and the pictures it had decoded on workers meanwhile are in). Nothing when that
    // scene is composed or about to be composed ahead already, or when no scene has that index.
    void ComposeAhead(int buildIndex);
    static constexpr int kAheadDelayFrames = 30;
    static constexpr double kAheadBudgetMs = 4;  // of a frame's end, for the steps composing ahead
    void SetAheadBudgetMs(double ms) { aheadBudgetMs_ = ms; }  // 0: one step a frame
    bool composedAhead(int buildIndex) const { return aheadComposed_ && aheadIndex_ == buildIndex; }

    void SetLoadFrames(int frames);  // frames an asynchronous load takes to reach 0.9 (at least 1)
    int loadFrames() const { return loadFrames_; }

    void OnPhase(FramePhase phase) override;

private:
    struct Scene {
        std::string name;         // unique name for loading by name
        Compose compose;          // builds the scene's objects (or:)
        ComposeInSteps inSteps;   // gives the steps that build them
    };

    std::shared_ptr<AsyncOperation> Request(int buildIndex, bool immediate);
    std::shared_ptr<AsyncOperation> Failed(const std::string& why);
    void Serve();  // advances and activates the loads at the head of the queue
    void Activate(AsyncOperation& op);
    Steps StepsOf(int buildIndex);  // a scene's composition as steps (one for a plain compose function)
    void ServeAhead();  // composes the scene asked for ahead, a budget a frame, once its frame has come
    void RunAheadSteps(bool all);  // runs steps of the held scene (within the budget unless all)
    void DropAhead();   // forgets what was composed ahead, destroying its objects

    Engine& engine_;
    std::vector<Scene> scenes_;                         // by build index
    std::deque<std::shared_ptr<AsyncOperation>> queue_; // loads not yet active, in request order
    int activeIndex_ = -1;                              // active scene's build index
    long long activations_ = 0;                         // scenes made active so far
    ActivationHold hold_;                               // asked before each activation
    int loadFrames_ = 3;                                // loading frames of an asynchronous load
    int nextSceneHandle_ = 0;                           // handle of the next scene load
    bool activating_ = false;                           // inside Activate (no nested loads)
    int aheadIndex_ = -1;                               // scene asked to be composed ahead (-1: none)
    long long aheadFrame_ = 0;                          // frame at whose end it is composed
    bool aheadStarted_ = false;                         // its composition has begun
    bool aheadComposed_ = false;                        // its objects exist, held
    int aheadHandle_ = 0;                               // the held scene's handle
    std::deque<std::function<void()>> aheadSteps_;      // steps of its composition still to run
    double aheadBudgetMs_ = kAheadBudgetMs;             // of each frame's end, for those steps
};

}  // namespace eng
