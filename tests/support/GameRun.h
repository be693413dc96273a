// GameRun: the whole game in the test's process, as the executable runs it headless: a new
// process's state, the game's scenes on the headless backend (software rasteriser, fixed
// step), a private data folder, and input only through injected pointer events. Tests start a scene, edit the
// progress record before it starts, press named controls or screen points, step frames and
// read back the drawn pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"
#include "support/TestProcess.h"

class SaveData;

namespace eng {
class Engine;
class GameObject;
class HeadlessBackend;
}  // namespace eng

namespace testsupport {

class GameRun {
public:
    // An offscreen surface of width x height pixels; nothing runs yet.
    GameRun(int width, int height);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Loads the progress (a fresh record in a fresh folder), lets edit change it, and loads
    // the scene with that build index before the first frame.
    void Start(int scene, const std::function<void(SaveData&)>& edit = {});
    // Start on a record past the tutorial, through "Tap to play" into the level, a second
    // in; false when the tap-to-play screen never shows.
    bool StartPlaying(int scene);
    // A record past the tutorial with plenty of stars and gems, as the screenshots use.
    static void PastTutorial(SaveData& record);

    void Frames(int n);
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    // Steps frames until the named object is shown, at most seconds; false when it never is.
    bool WaitFor(const std::string& name, double seconds = 5);
    // The active object of that name, or nullptr.
    eng::GameObject* Find(const std::string& name) const;
    bool Shown(const std::string& name) const { return Find(name) != nullptr; }
    // A press and a release at the centre of the named control, a frame for each; false when
    // it is not shown.
    bool Click(const std::string& name);
    // Pointer events at screen pixels (origin bottom-left), each followed by one frame.
    void Down(eng::Vector2 at);
    void Move(eng::Vector2 at);
    void Up(eng::Vector2 at);
    void Tap(eng::Vector2 at) { Down(at); Up(at); }

    // The last drawn frame, rows top to bottom (RGBA8).
    struct Picture {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
        eng::Color At(int x, int yFromBottom) const;  // screen pixels, origin bottom-left
    };
    Picture Draw();
    bool Save(const std::string& png);  // the last drawn frame, for looking at a failure

    eng::Engine& engine() { return *engine_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void Push(int type, eng::Vector2 at);

    TestProcess process_;  // a new process's state and the data folder; made first, gone last
    int width_, height_;
    std::unique_ptr<eng::HeadlessBackend> backend_;
    std::unique_ptr<eng::Engine> engine_;
};

}  // namespace testsupport
