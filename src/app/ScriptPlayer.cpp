// ScriptPlayer: scripted pointers are touches, as on a phone: taps and clicks with finger 0,
// presses, moves and releases with the finger their line names.
#include "ScriptPlayer.h"

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/ui/RectTransform.h"

namespace app {

using eng::InputEvent;
using eng::ScriptAction;

// Plays script actions into the engine frame by frame. BeforeFrame first releases the taps of the
// previous frame, then walks next_ through the actions that are due. Pointer input goes through
// Event or straight to sink_, while pause, resume and screenshots go to the engine directly. Press
// sends a touch down and leaves its release in pendingUps_ for the next BeforeFrame, so a second
// call within one frame would end a tap in the frame that began it.
void ScriptPlayer::Event(InputEvent::Type type, eng::Vector2 screen, int finger) {
    InputEvent e;
    e.type = type;
    e.fingerId = finger;
    e.position = screen;
    sink_(e);
}

// Uses the default finger 0 and stores the point itself, so the release lands where the press did
// even if the object or camera moves in between.
void ScriptPlayer::Press(eng::Vector2 screen) {
    Event(InputEvent::Type::FingerDown, screen);
    pendingUps_.push_back(screen);
}

void ScriptPlayer::BeforeFrame(eng::Engine& engine, double now) {
    // Has to run before the loop below; after it, a tap made in this frame would be released at
    // once.
    for (eng::Vector2 p : pendingUps_) Event(InputEvent::Type::FingerUp, p);
    pendingUps_.clear();
    const auto& actions = script_.actions();
    // A small tolerance, so an action at 0.5 s happens on the frame at 0.5 s despite rounding.
    while (next_ < actions.size() && actions[next_].time <= now + 1e-9) {
        // next_ advances before the action runs, so one that cannot act is skipped and not tried
        // again next frame.
        const ScriptAction& a = actions[next_++];
        switch (a.kind) {
            // Nothing is queued for release here: the finger stays down until the script's own Up
            // action.
            case ScriptAction::Kind::Down: Event(InputEvent::Type::FingerDown, {a.x, a.y}, a.finger); break;
            case ScriptAction::Kind::Move: Event(InputEvent::Type::FingerMove, {a.x, a.y}, a.finger); break;
            case ScriptAction::Kind::Up: Event(InputEvent::Type::FingerUp, {a.x, a.y}, a.finger); break;
            case ScriptAction::Kind::Tap: Press({a.x, a.y}); break;
            case ScriptAction::Kind::Wheel: {
                // The wheel turns where the mouse is, so the mouse goes there first.
                InputEvent move;
                move.type = InputEvent::Type::MouseMove;
                move.position = {a.x, a.y};
                sink_(move);
                InputEvent e;
                e.type = InputEvent::Type::Wheel;
                e.position = {a.x, a.y};
                e.wheel = a.steps;
                sink_(e);
                break;
            }
            case ScriptAction::Kind::TapWorld: {
                // The camera is looked up when the action runs, so the tap follows the view of
                // that moment.
                eng::Camera* cam = eng::Camera::main();
                if (!cam) {
                    eng::Log::Error(fmt::format("Script line {}: tap-world needs a main camera", a.line));
                    break;
                }
                // The script gives only x and y, so the point is taken at z = 0, and the depth of
                // the result is dropped.
                eng::Vector3 s = cam->WorldToScreenPoint({a.x, a.y, 0});
                Press({s.x, s.y});
                break;
            }
            case ScriptAction::Kind::Click: {
                eng::GameObject* go = engine.Find(a.text);
                eng::RectTransform* rt = go ? go->GetComponent<eng::RectTransform>() : nullptr;
                if (!rt) {
                    eng::Log::Error(fmt::format("Script line {}: click {}: no active UI object of that name", a.line,
                                                a.text));
                    break;
                }
                Press(rt->ScreenCenter());
                break;
            }
            case ScriptAction::Kind::Screenshot: {
                // The render service logs a failure naming the file.
                std::string file = a.text;
                // The callback owns a copy of the file name, so it does not depend on this scope
                // still existing when it is called.
                engine.Service<eng::RenderService>().RequestScreenshot(file, [file](bool ok) {
                    if (ok) eng::Log::Info(fmt::format("Screenshot {} written", file));
                });
                break;
            }
            case ScriptAction::Kind::Quit: quit_ = true; break;
            // Goes to the engine at once, without passing through sink_ like the pointer events.
            case ScriptAction::Kind::Pause: engine.SendApplicationPause(true); break;
            case ScriptAction::Kind::Resume: engine.SendApplicationPause(false); break;
        }
        // The break inside the switch leaves only the switch; this one ends the loop, so actions
        // after a quit are not played even when they are due in the same frame.
        if (quit_) break;
    }
}

}  // namespace app
