// InputScript: a small hand-written tokenizer. Numbers must be finite and whole tokens
// ("1.5x" is refused); seconds must not be negative; lines are limited in length so a
// damaged file gives a clear error instead of a huge message.
#include "platform/backend/headless/InputScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/storage/File.h"

namespace eng {

namespace {

constexpr size_t kMaxLine = 4096;  // longest line accepted

// '\r' counts as blank so that lines ending in "\r\n" parse the same; '\n' is missing because
// Parse has already split on it.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits off the next blank-separated token; pos moves past it.
std::string NextToken(const std::string& s, size_t& pos) {
    while (pos < s.size() && IsSpace(s[pos])) ++pos;
    size_t start = pos;
    while (pos < s.size() && !IsSpace(s[pos])) ++pos;
    return s.substr(start, pos - start);
}

// Trims both ends but keeps the blanks inside, so "  red  key \r" gives "red  key".
std::string Rest(const std::string& s, size_t pos) {
    while (pos < s.size() && IsSpace(s[pos])) ++pos;
    size_t end = s.size();
    while (end > pos && IsSpace(s[end - 1])) --end;
    return s.substr(pos, end - pos);
}

// The end pointer must reach the token's last character, which refuses "1.5x"; isfinite refuses
// "inf" and "nan", which strtod itself accepts. out may be overwritten even when the result is
// false.
bool ParseNumber(const std::string& token, double& out) {
    if (token.empty()) return false;
    // strtod sets errno on overflow ("1e999") but does not clear it on success, so an old value
    // would refuse a good number.
    errno = 0;
    char* end = nullptr;
    out = std::strtod(token.c_str(), &end);
    return errno == 0 && end == token.c_str() + token.size() && std::isfinite(out);
}

// A token for an error message: printable, not too long.
std::string Shown(const std::string& token) {
    std::string s;
    // The cast matters where char is signed: bytes of 128 and up, as in UTF-8 names, would be
    // negative and turn into '?'.
    for (char c : token.substr(0, 40)) s += (static_cast<unsigned char>(c) < 32) ? '?' : c;
    return token.size() > 40 ? s + "..." : s;
}

}  // namespace

// These are the same words Parse accepts; a new kind needs an entry in both. The "?" is reached
// only by a value outside the enum.
const char* InputScript::KindName(ScriptAction::Kind kind) {
    switch (kind) {
        case ScriptAction::Kind::Down: return "down";
        case ScriptAction::Kind::Move: return "move";
        case ScriptAction::Kind::Up: return "up";
        case ScriptAction::Kind::Tap: return "tap";
        case ScriptAction::Kind::TapWorld: return "tap-world";
        case ScriptAction::Kind::Wheel: return "wheel";
        case ScriptAction::Kind::Click: return "click";
        case ScriptAction::Kind::Screenshot: return "screenshot";
        case ScriptAction::Kind::Quit: return "quit";
        case ScriptAction::Kind::Pause: return "pause";
        case ScriptAction::Kind::Resume: return "resume";
    }
    return "?";
}

// Works line by line into a local list and stops at the first bad line. actions_ is emptied up
// front and filled only at the end, so after a failure it is empty, holding neither the previous
// script nor half of this one.
bool InputScript::Parse(const std::string& text, std::string& error, const std::string& sourceName) {
    actions_.clear();
    std::vector<ScriptAction> parsed;
    const std::string prefix = sourceName.empty() ? std::string() : sourceName + ": ";
    // Returns false so that each check can set the error and leave in one statement.
    auto fail = [&](int line, const std::string& why) {
        error = fmt::format("{}line {}: {}", prefix, line, why);
        return false;
    };
    size_t start = 0;
    int lineNo = 0;
    // The bound is inclusive so that text ending in a newline still yields its empty last line:
    // for "1 quit\n" (size 7) the first pass finds nl = 6, the second starts at 7, sees an empty
    // line and stops.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos) nl = text.size();
        std::string line = text.substr(start, nl - start);
        start = nl + 1;
        ++lineNo;
        // Comes before the comment test, so an overlong '#' line is refused too.
        if (line.size() > kMaxLine) return fail(lineNo, fmt::format("longer than {} characters", kMaxLine));
        // A std::string carries a NUL along, but C string functions stop there, so a name holding
        // one could be read shorter than it is.
        if (line.find('\0') != std::string::npos) return fail(lineNo, "contains a NUL character");
        size_t pos = 0;
        std::string first = NextToken(line, pos);
        // '#' opens a comment only as the first token: "5 click #door" keeps it in the name, and
        // "5 quit # end" is refused for its extra token.
        if (first.empty() || first[0] == '#') {
            if (nl == text.size()) break;
            continue;
        }
        ScriptAction a;
        a.line = lineNo;
        if (!ParseNumber(first, a.time)) return fail(lineNo, fmt::format("'{}' is not a time in seconds", Shown(first)));
        if (a.time < 0) return fail(lineNo, fmt::format("time {} is negative", first));
        std::string action = NextToken(line, pos);
        if (action.empty()) return fail(lineNo, "missing action after the time");
        // Stays true for the actions that take X and Y; the last branch below clears it for the
        // rest.
        bool pointer = true;
        if (action == "down") a.kind = ScriptAction::Kind::Down;
        else if (action == "move") a.kind = ScriptAction::Kind::Move;
        else if (action == "up") a.kind = ScriptAction::Kind::Up;
        else if (action == "tap") a.kind = ScriptAction::Kind::Tap;
        else if (action == "tap-world") a.kind = ScriptAction::Kind::TapWorld;
        else if (action == "wheel") a.kind = ScriptAction::Kind::Wheel;
        else {
            pointer = false;
            if (action == "click") a.kind = ScriptAction::Kind::Click;
            else if (action == "screenshot") a.kind = ScriptAction::Kind::Screenshot;
            else if (action == "quit") a.kind = ScriptAction::Kind::Quit;
            else if (action == "pause") a.kind = ScriptAction::Kind::Pause;
            else if (action == "resume") a.kind = ScriptAction::Kind::Resume;
            else return fail(lineNo, fmt::format("unknown action '{}'", Shown(action)));
        }
        if (pointer) {
            std::string xs = NextToken(line, pos), ys = NextToken(line, pos);
            double x = 0, y = 0;
            if (xs.empty() || ys.empty()) return fail(lineNo, fmt::format("{} needs X and Y", action));
            if (!ParseNumber(xs, x)) return fail(lineNo, fmt::format("X '{}' is not a number", Shown(xs)));
            if (!ParseNumber(ys, y)) return fail(lineNo, fmt::format("Y '{}' is not a number", Shown(ys)));
            if (a.kind == ScriptAction::Kind::Wheel) {
                std::string ss = NextToken(line, pos);
                double steps = 0;
                if (ss.empty()) return fail(lineNo, "wheel needs X, Y and STEPS");
                if (!ParseNumber(ss, steps)) return fail(lineNo, fmt::format("STEPS '{}' is not a number", Shown(ss)));
                a.steps = static_cast<float>(steps);
            }
            // Whatever follows the numbers is read once, then judged: "finger" is allowed after
            // down, move and up, while "tap 1 2 finger 1" falls through to the refusal below.
            std::string extra = NextToken(line, pos);
            const bool fingered = a.kind == ScriptAction::Kind::Down || a.kind == ScriptAction::Kind::Move ||
                                  a.kind == ScriptAction::Kind::Up;
            if (fingered && extra == "finger") {
                std::string fs = NextToken(line, pos);
                double finger = -1;
                // "2.5" fails the floor test and "10" the range test; a missing number fails in
                // ParseNumber. What passes is whole and small, so the cast to int is exact.
                if (!ParseNumber(fs, finger) || finger != std::floor(finger) || finger < 0 || finger > kMaxFinger)
                    return fail(lineNo, fmt::format("finger needs a whole number from 0 to {}{}", kMaxFinger,
                                                    fs.empty() ? std::string() : fmt::format(", not '{}'", Shown(fs))));
                a.finger = static_cast<int>(finger);
                extra = NextToken(line, pos);
                if (!extra.empty())
                    return fail(lineNo, fmt::format("unexpected '{}' after {} X Y finger N", Shown(extra), action));
            }
            if (!extra.empty()) return fail(lineNo, fmt::format("unexpected '{}' after {} X Y", Shown(extra), action));
            a.x = static_cast<float>(x);
            a.y = static_cast<float>(y);
        } else if (a.kind == ScriptAction::Kind::Quit || a.kind == ScriptAction::Kind::Pause ||
                   a.kind == ScriptAction::Kind::Resume) {
            std::string extra = NextToken(line, pos);
            if (!extra.empty()) return fail(lineNo, fmt::format("unexpected '{}' after {}", Shown(extra), action));
        } else {
            // The name is taken whole rather than as a token, so object and file names may contain
            // blanks.
            a.text = Rest(line, pos);
            if (a.text.empty())
                return fail(lineNo, a.kind == ScriptAction::Kind::Click ? "click needs an object name"
                                                                         : "screenshot needs a file");
        }
        parsed.push_back(std::move(a));
        if (nl == text.size()) break;
    }
    // Stability keeps the written order for equal times: lines "2 down 5 5", "1 quit", "2 up 5 5"
    // become quit, down, up, so the press still comes before its release.
    std::stable_sort(parsed.begin(), parsed.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.time < b.time; });
    actions_ = std::move(parsed);
    return true;
}

// A file that cannot be read leaves the earlier actions in place, because only Parse clears them.
// The path goes along as the source name, so parse errors read "path: line N: reason".
bool InputScript::Load(const std::string& path, std::string& error) {
    std::string text, why;
    if (!File::ReadInput(path, text, kMaxBytes, why)) {
        error = fmt::format("cannot read script {}: {}", path, why);
        return false;
    }
    return Parse(text, error, path);
}

}  // namespace eng
