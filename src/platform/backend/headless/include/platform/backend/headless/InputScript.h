// InputScript: the timed input of a headless run, parsed from text lines
// "SECONDS ACTION ARGS". Actions: down X Y, move X Y, up X Y (a finger's press, move and
// release; "finger N" after X Y names the finger, 0 to 9, 0 when left out: two fingers down
// at once pinch), tap X Y (screen pixels, origin bottom-left), tap-world X Y (world units, through the main camera), wheel X Y STEPS
// (the mouse wheel turned over X Y, positive away from the user: zooms in), click NAME
// (the rest of the line), screenshot FILE (the rest of the line), pause and resume (the
// application going to the background and coming back), quit. Blank lines and
// lines starting with '#' are skipped. Actions are kept in time order (stable for equal
// times). Parsing never throws: the first bad line is reported by number with the reason.
#pragma once

#include <string>
#include <vector>

namespace eng {

struct ScriptAction {
    enum class Kind { Down, Move, Up, Tap, TapWorld, Wheel, Click, Screenshot, Quit, Pause, Resume };
    double time = 0;          // seconds since the start of the run
    Kind kind = Kind::Tap;    // what to do
    float x = 0, y = 0;       // position for pointer actions
    float steps = 0;          // wheel steps (wheel)
    int finger = 0;           // which finger (down, move, up)
    std::string text;         // object name (click) or file (screenshot)
    int line = 0;             // 1-based line of the script it came from
};

class InputScript {
public:
    // False with error "line N: reason" (prefixed by the source name when given).
    bool Parse(const std::string& text, std::string& error, const std::string& sourceName = {});
    static constexpr size_t kMaxBytes = 4 << 20;  // a longer script is refused, not read
    static constexpr int kMaxFinger = 9;           // fingers 0 to kMaxFinger

    // Reads and parses a file (a regular file of at most kMaxBytes); the error names the
    // file and the line.
    bool Load(const std::string& path, std::string& error);

    const std::vector<ScriptAction>& actions() const { return actions_; }
    static const char* KindName(ScriptAction::Kind kind);

private:
    std::vector<ScriptAction> actions_;  // in time order
};

}  // namespace eng
