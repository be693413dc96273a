// Pointer input per frame: edges of the primary pointer (also a down and up arriving
// before one frame), touches with their phases and deltas, the primary finger rule,
// the mouse wheel, the UI hit-test hook and a claim of the pointer by a layer above the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

using namespace eng;
using T = InputEvent::Type;

namespace {

InputEvent Ev(T type, float x, float y, int finger = 0) {
    InputEvent e;
    e.type = type;
    e.position = {x, y};
    e.fingerId = finger;
    return e;
}

// "D" down, "H" held, "U" up, "-" nothing: the primary pointer as the game sees it.
std::string Edges(const Input& in) {
    std::string s;
    if (in.GetPointerDown()) s += 'D';
    if (in.GetPointer()) s += 'H';
    if (in.GetPointerUp()) s += 'U';
    return s.empty() ? "-" : s;
}

class InputTest : public ::testing::Test {
protected:
    Engine engine;
    Input& input = engine.Service<Input>();

    // Pushes the events, steps one frame and returns the primary pointer's state.
    std::string Frame(const std::vector<InputEvent>& events = {}) {
        for (const auto& e : events) input.Push(e);
        engine.Step(1.0 / 60);
        return Edges(input);
    }
};

// The two kinds of pointer, by the events of a press, a move and a release.
struct PointerKind {
    const char* name;
    T down, move, up;
};
constexpr PointerKind kPointerKinds[] = {{"mouse", T::MouseDown, T::MouseMove, T::MouseUp},
                                         {"touch", T::FingerDown, T::FingerMove, T::FingerUp}};

TEST_F(InputTest, PointerEdgesFollowFramesForMouseAndTouch) {
    for (const PointerKind& c : kPointerKinds) {
        SCOPED_TRACE(c.name);
        input.Reset();
        EXPECT_EQ(Frame(), "-");
        EXPECT_EQ(Frame({Ev(c.down, 10, 20)}), "DH");
        EXPECT_EQ(input.pointerPosition(), Vector2(10, 20));
        EXPECT_EQ(Frame(), "H");
        EXPECT_EQ(Frame({Ev(c.move, 15, 25)}), "H");
        EXPECT_EQ(input.pointerPosition(), Vector2(15, 25));
        EXPECT_EQ(Frame({Ev(c.up, 16, 26)}), "U");
        EXPECT_EQ(input.pointerPosition(), Vector2(16, 26));
        EXPECT_EQ(Frame(), "-");
    }
}

TEST_F(InputTest, QuickTapInOneFrameShowsPressThenRelease) {
    struct Case {
        const char* name;
        T down, up;
    };
    for (const Case& c : {Case{"mouse", T::MouseDown, T::MouseUp}, Case{"touch", T::FingerDown, T::FingerUp}}) {
        SCOPED_TRACE(c.name);
        input.Reset();
        // Two full taps queued before a single frame: each edge gets its own frame.
        EXPECT_EQ(Frame({Ev(c.down, 5, 5), Ev(c.up, 5, 5), Ev(c.down, 7, 7), Ev(c.up, 8, 8)}), "DH");
        EXPECT_EQ(input.pointerPosition(), Vector2(5, 5));
        EXPECT_EQ(Frame(), "U");
        EXPECT_EQ(input.pointerPosition(), Vector2(5, 5));
        EXPECT_EQ(Frame(), "DH");
        EXPECT_EQ(input.pointerPosition(), Vector2(7, 7));
        EXPECT_EQ(Frame(), "U");
        EXPECT_EQ(input.pointerPosition(), Vector2(8, 8));
        EXPECT_EQ(Frame(), "-");
    }
}

TEST_F(InputTest, DeferredPointerKeepsItsOrderWhileOthersFlow) {
    // The mouse's release waits a frame; the wheel and a finger's events in between do not.
    InputEvent wheel = Ev(T::Wheel, 0, 0);
    wheel.wheel = 2;
    Frame({Ev(T::MouseDown, 1, 1), Ev(T::MouseUp, 1, 1), Ev(T::MouseMove, 9, 9), wheel});
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_EQ(input.mouseScrollDelta(), 2);
    EXPECT_EQ(input.mousePosition(), Vector2(1, 1));  // the move after the release waits too
    Frame();
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_EQ(input.mousePosition(), Vector2(9, 9));
    EXPECT_EQ(input.mouseScrollDelta(), 0);
}

TEST_F(InputTest, TouchesCarryPhasesAndDeltas) {
    Frame({Ev(T::FingerDown, 100, 100, 3)});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).fingerId, 3);

    // Two moves in one frame add up to one delta.
    Frame({Ev(T::FingerDown, 200, 100, 8), Ev(T::FingerMove, 104, 100, 3), Ev(T::FingerMove, 110, 95, 3)});
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(10, -5));
    EXPECT_EQ(input.GetTouch(1).fingerId, 8);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);

    Frame({Ev(T::FingerUp, 201, 100, 8)});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2());
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).deltaPosition, Vector2(1, 0));

    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_THROW(input.GetTouch(1), std::out_of_range);
    EXPECT_THROW(input.GetTouch(-1), std::out_of_range);
}

TEST_F(InputTest, OnlyAFirstFingerIsThePrimaryPointer) {
    EXPECT_EQ(Frame({Ev(T::FingerDown, 10, 10, 1)}), "DH");
    EXPECT_EQ(Frame({Ev(T::FingerDown, 50, 50, 2)}), "H");
    EXPECT_EQ(input.pointerPosition(), Vector2(10, 10));
    EXPECT_EQ(Frame({Ev(T::FingerUp, 12, 12, 1)}), "U");
    // The finger left over from the pinch drives nothing, not even its release.
    EXPECT_EQ(Frame({Ev(T::FingerMove, 60, 60, 2)}), "-");
    EXPECT_EQ(Frame({Ev(T::FingerUp, 60, 60, 2)}), "-");
    EXPECT_EQ(Frame(), "-");
    EXPECT_EQ(Frame({Ev(T::FingerDown, 30, 30, 2)}), "DH");
}

TEST_F(InputTest, TouchTakesOverFromTheMouse) {
    Frame({Ev(T::MouseMove, 300, 300)});
    EXPECT_EQ(input.pointerPosition(), Vector2(300, 300));
    EXPECT_EQ(Frame({Ev(T::FingerDown, 10, 10, 0), Ev(T::MouseMove, 400, 400)}), "DH");
    EXPECT_EQ(input.pointerPosition(), Vector2(10, 10));
    EXPECT_EQ(input.mousePosition(), Vector2(400, 400));
}

TEST_F(InputTest, StrayAndRepeatedEventsAreIgnored) {
    EXPECT_EQ(Frame({Ev(T::MouseUp, 1, 1), Ev(T::FingerUp, 1, 1, 4), Ev(T::FingerMove, 1, 1, 4)}), "-");
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(Frame({Ev(T::MouseDown, 1, 1)}), "DH");
    EXPECT_EQ(Frame({Ev(T::MouseDown, 2, 2)}), "H");  // a second down without an up
    EXPECT_EQ(Frame({Ev(T::MouseUp, 2, 2)}), "U");
}

TEST_F(InputTest, UiHitTestAsksTheRegisteredHook) {
    EXPECT_FALSE(input.IsPointerOverUI());
    std::vector<Vector2> asked;
    input.SetUiHitTest([&](Vector2 p) {
        asked.push_back(p);
        return p.y > 900;
    });
    Frame({Ev(T::MouseDown, 20, 950)});
    EXPECT_TRUE(input.IsPointerOverUI());
    Frame({Ev(T::MouseMove, 20, 100)});
    EXPECT_FALSE(input.IsPointerOverUI());
    EXPECT_EQ(asked, (std::vector<Vector2>{{20, 950}, {20, 100}}));
}

TEST_F(InputTest, ComponentsSeeTheFrameStateInUpdate) {
    struct Watcher : Component {
        std::string seen;
        void Update() override { seen += Edges(Input::Current()); }
    };
    auto* w = engine.CreateGameObject("w")->AddComponent<Watcher>();
    Frame({Ev(T::MouseDown, 1, 1), Ev(T::MouseUp, 1, 1)});
    Frame();
    Frame();
    EXPECT_EQ(w->seen, "DHU-");
}

// A claimer stands for a layer above the game: a service of the Input phase that reads the
// pointer after sampling and claims it on the frames it says.
struct Claimer : EngineService {
    explicit Claimer(Engine& e) { e.Subscribe(FramePhase::Input, this, 5); }
    void OnPhase(FramePhase) override {
        Input& in = Input::Current();
        seen += Edges(in);
        if (claimNow) in.Claim();
    }
    bool claimNow = false;  // claim on each frame while set
    std::string seen;       // the pointer as the layer read it, per frame
};

TEST_F(InputTest, ClaimedPointerIsIdleToOthersUntilEverythingIsReleased) {
    struct Watcher : Component {
        std::string seen;
        int touches = 0;
        float wheel = 0;
        void Update() override {
            seen += Edges(Input::Current());
            touches += Input::Current().touchCount();
            wheel += Input::Current().mouseScrollDelta();
        }
    };
    for (const PointerKind& c : kPointerKinds) {
        SCOPED_TRACE(c.name);
        Engine e;
        Input& in = e.Service<Input>();
        Claimer& layer = e.Service<Claimer>();
        auto* game = e.CreateGameObject("game")->AddComponent<Watcher>();
        auto frame = [&](std::vector<InputEvent> events, bool claim) {
            for (const auto& ev : events) in.Push(ev);
            layer.claimNow = claim;
            e.Step(1.0 / 60);
        };
        InputEvent wheel = Ev(T::Wheel, 0, 0);
        wheel.wheel = 1;
        // The layer claims on the press only (it closed itself with it): the hold, the moves,
        // the wheel and the release that follow stay hidden; the next press is seen.
        frame({Ev(c.down, 5, 5)}, true);
        frame({Ev(c.move, 9, 9), wheel}, false);
        frame({Ev(c.up, 9, 9)}, false);
        frame({}, false);
        frame({Ev(c.down, 7, 7)}, false);
        frame({Ev(c.up, 7, 7)}, false);
        EXPECT_EQ(layer.seen, "DH---DHU");  // after its claim the layer too reads an idle pointer
        EXPECT_EQ(game->seen, "----DHU");
        EXPECT_EQ(game->touches, std::string(c.name) == "touch" ? 2 : 0);
        EXPECT_EQ(game->wheel, 0);
        EXPECT_FALSE(in.claimed());
    }
}

TEST_F(InputTest, PressHeldFromBeforeTheClaimIsNeverReleasedToTheGame) {
    Claimer& layer = engine.Service<Claimer>();
    EXPECT_EQ(Frame({Ev(T::FingerDown, 5, 5, 1)}), "DH");
    layer.claimNow = true;  // the layer shows up while the finger is down
    EXPECT_EQ(Frame(), "-");
    layer.claimNow = false;  // and goes away again; the finger is still down
    EXPECT_EQ(Frame(), "-");
    // A second finger joins and both lift: the claim holds until the last one is up.
    EXPECT_EQ(Frame({Ev(T::FingerDown, 50, 50, 2)}), "-");
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(Frame({Ev(T::FingerUp, 5, 5, 1)}), "-");
    EXPECT_EQ(Frame({Ev(T::FingerUp, 50, 50, 2)}), "-");
    EXPECT_EQ(Frame({Ev(T::FingerDown, 8, 8, 3)}), "DH");
}

}  // namespace
