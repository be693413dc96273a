/*
 * Keeps the registered scenes and a queue of load requests, and switches scenes, normally at the
 * end of a frame. Request queues an operation, Serve advances the one at the front, and Activate
 * clears the old scene and composes the new one. Beside the queue, one scene may be composed ahead
 * as a held scene, a few steps a frame; Activate then finishes and releases it instead of
 * composing from nothing. While activating_ is set, loads asked for by composing code stay queued
 * rather than being served inside the running one.
 */
#include "platform/scene/SceneManager.h"

#include "platform/core/BackgroundWriter.h"
#include "platform/core/Log.h"
#include "platform/render/Assets.h"
#include "platform/render/DecodeAhead.h"
#include "platform/scene/Template.h"

#include <chrono>
#include <iterator>
#include <utility>

namespace eng {

SceneManager::SceneManager(Engine& engine) : engine_(engine), nextSceneHandle_(engine.currentSceneHandle() + 1) {
    engine_.Subscribe(FramePhase::EndOfFrame, this);
}

SceneManager::~SceneManager() {
    Template::DropAllAhead();  // first: a read ahead starts decodes
    DecodeAhead::DropAll();
}

int SceneManager::AddScene(const std::string& name, Compose compose) {
    if (BuildIndexOf(name) >= 0)
        Log::Warning("scene \"" + name + "\" is registered twice; loading it by name takes build index " +
                     std::to_string(BuildIndexOf(name)));
    scenes_.push_back({name, std::move(compose), nullptr});
    return static_cast<int>(scenes_.size()) - 1;
}

// Registered with an empty compose function; StepsOf looks at inSteps first.
int SceneManager::AddSceneInSteps(const std::string& name, ComposeInSteps steps) {
    const int index = AddScene(name, nullptr);
    scenes_[static_cast<size_t>(index)].inSteps = std::move(steps);
    return index;
}

// Turns both kinds of scene into one list of steps: a plain compose function becomes a single
// step, and a scene with neither gives an empty list.
SceneManager::Steps SceneManager::StepsOf(int buildIndex) {
    const Scene& scene = scenes_[static_cast<size_t>(buildIndex)];  // copies: composing may add scenes
    if (scene.inSteps) return ComposeInSteps(scene.inSteps)(engine_);
    if (!scene.compose) return {};
    return {[compose = scene.compose, this] { compose(engine_); }};
}

std::string SceneManager::SceneName(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) return "";
    return scenes_[static_cast<size_t>(buildIndex)].name;
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::SetActivationHold(ActivationHold hold) { hold_ = std::move(hold); }

// Asking again for the scene already chosen keeps its progress, while another index throws away
// whatever was composed. The first step runs no sooner than kAheadDelayFrames frames from now.
void SceneManager::ComposeAhead(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size()) || buildIndex == aheadIndex_) return;
    DropAhead();
    aheadIndex_ = buildIndex;
    aheadFrame_ = engine_.time().frameCount + kAheadDelayFrames;
}

void SceneManager::ServeAhead() {
    if (aheadIndex_ < 0 || aheadComposed_ || engine_.time().frameCount < aheadFrame_) return;
    activating_ = true;  // loads asked for by the composition wait for a frame's end, as in Activate
    RunAheadSteps(false);
    activating_ = false;
}

void SceneManager::RunAheadSteps(bool all) {
    const auto began = std::chrono::steady_clock::now();
    // The handle is taken once, when the first batch runs; later batches reopen the held scene
    // under the same handle.
    if (!aheadStarted_) aheadHandle_ = nextSceneHandle_++;
    engine_.BeginHeldScene(aheadHandle_);
    if (!aheadStarted_) {
        aheadStarted_ = true;
        Steps steps = StepsOf(aheadIndex_);
        aheadSteps_.assign(std::make_move_iterator(steps.begin()), std::make_move_iterator(steps.end()));
    }
    // The time is checked after a step has run, so each call makes progress even when a single
    // step is longer than the budget. With all set, the budget is ignored and the list is emptied.
    while (!aheadSteps_.empty()) {
        std::function<void()> step = std::move(aheadSteps_.front());
        aheadSteps_.pop_front();
        if (step) step();
        if (!all && std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count() >=
                        aheadBudgetMs_)
            break;
    }
    engine_.EndHeldScene();
    aheadComposed_ = aheadSteps_.empty();
}

void SceneManager::DropAhead() {
    engine_.DestroyHeldScene();
    aheadIndex_ = -1;
    aheadStarted_ = false;
    aheadComposed_ = false;
    aheadSteps_.clear();
}

// At least 1, since Serve divides by this count.
void SceneManager::SetLoadFrames(int frames) { loadFrames_ = frames < 1 ? 1 : frames; }

// The caller still gets an operation, marked failed, but it never enters the queue.
std::shared_ptr<AsyncOperation> SceneManager::Failed(const std::string& why) {
    Log::Error(why);
    auto op = std::make_shared<AsyncOperation>();
    op->failed_ = true;
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::Request(int buildIndex, bool immediate) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size()))
        return Failed("cannot load scene " + std::to_string(buildIndex) + ": no scene has that build index (" +
                      std::to_string(scenes_.size()) + " registered)");
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex_ = buildIndex;
    op->immediate_ = immediate;
    op->requestFrame_ = engine_.time().frameCount;
    queue_.push_back(op);
    // Between frames an immediate load has no frame to wait for: serve it now.
    if (immediate && !engine_.InFrame() && !activating_ && queue_.size() == 1) Serve();
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) { return Request(buildIndex, false); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    int index = BuildIndexOf(name);
    if (index < 0) return Failed("cannot load scene \"" + name + "\": no scene of that name is registered");
    return Request(index, false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(int buildIndex) { return Request(buildIndex, true); }

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(const std::string& name) {
    int index = BuildIndexOf(name);
    if (index < 0) return Failed("cannot load scene \"" + name + "\": no scene of that name is registered");
    return Request(index, true);
}

std::shared_ptr<AsyncOperation> SceneManager::ReloadActiveScene() {
    if (activeIndex_ < 0) return Failed("cannot reload the active scene: no scene has been loaded");
    return LoadScene(activeIndex_);
}

void SceneManager::OnPhase(FramePhase phase) {
    // Loads go first, so a scene switched to at this frame's end is in place before any composing
    // ahead continues.
    if (phase != FramePhase::EndOfFrame) return;
    Serve();
    ServeAhead();
    if (!queue_.empty() || (aheadIndex_ >= 0 && !aheadComposed_)) engine_.KeepAwake();  // loads count frames
}

void SceneManager::Serve() {
    // Loads asked for while serving (by a compose function) wait for the next frame's end.
    size_t budget = queue_.size();
    long long frame = engine_.time().frameCount;
    while (budget-- > 0 && !queue_.empty()) {
        std::shared_ptr<AsyncOperation> op = queue_.front();
        if (!op->immediate_) {
            // A load requested in frame 10 is first advanced at the end of frame 11. Returning
            // here, not skipping on, keeps the queue in order: an immediate load behind a waiting
            // one waits as well.
            if (op->requestFrame_ >= frame) return;  // loading starts with the next frame
            const bool held = hold_ && hold_(op->buildIndex_);
            // A scene composed ahead has nothing left to load: one frame takes it to 0.9.
            const int frames = composedAhead(op->buildIndex_) ? 1 : loadFrames_;
            if (op->framesLoaded_ < frames) {
                ++op->framesLoaded_;
                // With 3 load frames the progress goes 0.3, 0.6, 0.9; the last value is assigned
                // exactly, so callers can compare against 0.9f.
                op->progress_ = op->framesLoaded_ == frames ? 0.9f : 0.9f * op->framesLoaded_ / frames;
            }
            if (op->framesLoaded_ < frames || !op->allowSceneActivation || held) return;
        }
        // Removed before activation, so the queue then holds just the loads still to come,
        // including any the composition adds.
        queue_.pop_front();
        Activate(*op);
    }
}

void SceneManager::Activate(AsyncOperation& op) {
    activating_ = true;
    // Decided before anything is cleared, because the flags it reads are reset below.
    const bool ahead = aheadStarted_ && aheadIndex_ == op.buildIndex_;
    if (!ahead) DropAhead();
    else if (!aheadComposed_) RunAheadSteps(true);  // the rest of it, still held
    // The old objects must be gone before ReleaseUnused, or their pictures would still count as
    // shown.
    engine_.DestroySceneObjects();
    BackgroundWriter::Flush();  // what the old scene saved is stored before the next one starts
    // The replaced scene's pictures go unless something kept across the load (or the scene
    // composed ahead) still shows them.
    if (auto* assets = engine_.FindService<Assets>()) {
        assets->ReleaseUnused();
        assets->SceneChanged();
    }
    DecodeAhead::SceneChanged();
    Template::SceneChanged();
    // Set before the steps run, so a reload asked for by the new scene's composition names the new
    // scene.
    activeIndex_ = op.buildIndex_;
    ++activations_;
    if (ahead) {
        // Cleared by hand because DropAhead would destroy the very objects about to be released.
        aheadIndex_ = -1;
        aheadStarted_ = false;
        aheadComposed_ = false;
        engine_.ReleaseHeldScene();
    } else {
        engine_.SetCurrentSceneHandle(nextSceneHandle_++);
        for (const std::function<void()>& step : StepsOf(op.buildIndex_))
            if (step) step();
    }
    // Reported complete once the objects have been released or all steps have run.
    op.progress_ = 1.0f;
    op.done_ = true;
    activating_ = false;
}

}  // namespace eng
