// Options: CLI11 reads the options as text and our own checks turn them into values, so
// every message has the same shape: "OPTION: what is wrong".
#include "Options.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "game/autoplay/SaveMaker.h"
#include "game/state/AccessSettings.h"

namespace app {

namespace {

// Turns the command line into checked values and hands part of them on. Parse lets CLI11 fill text
// and flags; numbers, the size, the walk and the ad mode land in local strings first, and the
// helpers here convert them. An empty string counts as not given, so the default in Options stays.
// The first check that fails sets the message and ends Parse, which may leave out half filled, so
// it is usable only after Result::Run. Apply then copies the settings the services need into
// AppSettings.
bool ParseInteger(const std::string& s, long long& out) {
    // strtoll would skip leading spaces and take a plus sign, so the first character is checked
    // here. A lone "-" passes this line but converts nothing, and the end test below refuses it.
    if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '-')) return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise look like a failure of this number.
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    // The end must be reached: "12ab" stops at 'a' and is refused. out has been written even when
    // this returns false.
    return errno == 0 && end == s.c_str() + s.size();
}

bool ParseUnsigned(const std::string& s, std::uint64_t& out) {
    // No minus sign here: strtoull accepts "-1" and wraps it to 18446744073709551615.
    if (s.empty() || !std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtoull(s.c_str(), &end, 10);
    return errno == 0 && end == s.c_str() + s.size();
}

bool ParseReal(const std::string& s, double& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // strtod also reads "inf" and "nan". NaN has to stop here, because both range comparisons on
    // --dt would be false for it and let it through.
    return errno == 0 && end == s.c_str() + s.size() && std::isfinite(out);
}

}  // namespace

Options::Result Options::Parse(int argc, char** argv, Options& out, std::string& message) {
    CLI::App cli{"Hidden Objects: a hidden-object game"};
    cli.name("hidden-objects");
    cli.set_version_flag("--version", "hidden-objects " HO_VERSION, "print the name and version and exit");
    std::string frames, dt, size, scene, seed, ads, walk;
    cli.add_option("--data-dir", out.dataDir, "the data folder");
    cli.add_flag("--headless", out.headless, "no window, no audio device, fixed step");
    cli.add_option("--frames", frames, "stop after N frames");
    cli.add_option("--dt", dt, "the fixed step in seconds (default 1/60)");
    cli.add_option("--size", size, "window or offscreen size, WxH (default 540x960)");
    cli.add_option("--scene", scene, "first scene by build index (default 0)");
    cli.add_option("--script", out.script, "timed input script");
    cli.add_flag("--autoplay", out.autoplay, "a built-in player");
    cli.add_option("--walk", walk, "a random player walk: SEED[:STEPS] (default 2000 actions)");
    cli.add_option("--walk-replay", out.walkReplay, "the walk plays these actions (one a line) instead");
    cli.add_option("--walk-actions", out.walkActions, "the walk writes the actions it took here");
    // The option is negative and the field positive, so the flag lands here and is inverted into
    // walkLabels after parsing.
    bool noLabels = false;
    cli.add_flag("--walk-no-labels", noLabels, "the walk does not check that labels fit");
    cli.add_option("--make-save", out.makeSave,
                   "store a late save in the data folder and stop: all-basic-done, half-stars or out-of-lives");
    cli.add_option("--play-settings", out.playSettings,
                   "store these ways to play first: text=normal|large|larger, motion=full|reduced, "
                   "relaxed=off|on, search=picture|silhouette|words, contrast=normal|high (comma-separated)");
    cli.add_option("--screenshot", out.screenshot, "the last frame as PNG");
    cli.add_option("--log", out.log, "every debug log line as LEVEL: text");
    cli.add_option("--frame-times", out.frameTimes,
                   "one line a frame: seconds since the first frame began, its own time in ms (input, "
                   "update, draw, present; not the wait after it), 1 or 0 for presented, the saves it "
                   "handed to the writer, 1 or 0 for a scene loading or made active in it");
    cli.add_option("--dump-state", out.dumpState, "at exit, the game state and the active scene as JSON");
    cli.add_flag("--offline", out.offline, "internet reachability reads as none");
    cli.add_option("--seed", seed, "random seed");
    cli.add_option("--remote-config", out.remoteConfig, "remote configuration source");
    cli.add_option("--ads", ads, "ad stand-in: fill, nofill or fail");
    // CLI11 reports help and version as exceptions derived from ParseError, so their handlers must
    // come before the general one; otherwise --help would end as an error.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return Result::Exit;
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << '\n';
        return Result::Exit;
    } catch (const CLI::ParseError& e) {
        message = e.what();
        return Result::Error;
    }
    // Sets the message and yields Result::Error in one expression, so a failed check below can
    // return directly.
    auto error = [&](const std::string& text) {
        message = text;
        return Result::Error;
    };
    if (!frames.empty()) {
        // A negative count is refused, so the default of -1 (run until quit) cannot be typed. 0 is
        // accepted, and the Runner then skips its frame loop.
        if (!ParseInteger(frames, out.frames) || out.frames < 0)
            return error(fmt::format("--frames: '{}' is not a whole number of frames (0 or more)", frames));
    }
    if (!dt.empty()) {
        if (!ParseReal(dt, out.dt) || out.dt <= 0 || out.dt > 1)
            return error(fmt::format("--dt: '{}' is not a step in seconds (above 0, at most 1)", dt));
    }
    if (!size.empty()) {
        // Splits at the first 'x': "540x960" gives 540 and 960. "540x" fails on the empty height,
        // and "1x2x3" fails because "2x3" is not a number.
        size_t x = size.find('x');
        long long w = 0, h = 0;
        if (x == std::string::npos || !ParseInteger(size.substr(0, x), w) || !ParseInteger(size.substr(x + 1), h) ||
            w <= 0 || h <= 0 || w > 16384 || h > 16384)
            return error(fmt::format("--size: '{}' is not WxH with sizes from 1 to 16384", size));
        // The limit of 16384 has been checked, so narrowing to int loses nothing.
        out.width = static_cast<int>(w);
        out.height = static_cast<int>(h);
    }
    if (!scene.empty()) {
        long long n = 0;
        // The upper bound only keeps the value within int. Whether such a scene exists is checked
        // by the Runner, once the scenes are registered.
        if (!ParseInteger(scene, n) || n < 0 || n > 1000000)
            return error(fmt::format("--scene: '{}' is not a scene build index (0 or more)", scene));
        out.scene = static_cast<int>(n);
    }
    if (!seed.empty()) {
        if (!ParseUnsigned(seed, out.seed)) return error(fmt::format("--seed: '{}' is not a whole number", seed));
        // 0 is a valid seed, so a separate flag records that one was given; the Runner seeds the
        // generator only then.
        out.seedSet = true;
    }
    out.walkLabels = !noLabels;
    if (!walk.empty()) {
        const size_t colon = walk.find(':');
        // Starts from the default, so "7" keeps 2000 steps while "7:500" sets 500. "7:" is
        // refused, since the text after the colon is empty.
        long long steps = out.walkSteps;
        if (!ParseUnsigned(walk.substr(0, colon), out.walkSeed) ||
            (colon != std::string::npos && (!ParseInteger(walk.substr(colon + 1), steps) || steps < 1 || steps > 100000000)))
            return error(fmt::format("--walk: '{}' is not SEED or SEED:STEPS (whole numbers, STEPS from 1)", walk));
        out.walkSteps = static_cast<int>(steps);
        out.walk = true;
    }
    // Must come after the --walk block, which is what sets out.walk.
    if (!out.walkReplay.empty() && !out.walk)
        return error("--walk-replay: give the walk's seed with --walk SEED");
    if (!out.makeSave.empty() && !SaveMaker::Known(out.makeSave))
        return error(fmt::format("--make-save: '{}' is not one of {}", out.makeSave, SaveMaker::Kinds));
    if (out.walk && out.autoplay) return error("--walk: the walk and --autoplay cannot both play");
    // Checked here so that a bad value stops the run before anything opens; the Runner later
    // applies the same text and ignores the problem string.
    if (std::string problem; !out.playSettings.empty() && !AccessSettings::Check(out.playSettings, problem))
        return error("--play-settings: " + problem);
    if (!ads.empty()) {
        // The match is exact, including case. Without the option the mode stays Fill.
        if (ads == "fill") out.ads = eng::AdsMode::Fill;
        else if (ads == "nofill") out.ads = eng::AdsMode::NoFill;
        else if (ads == "fail") out.ads = eng::AdsMode::Fail;
        else return error(fmt::format("--ads: '{}' is not one of fill, nofill, fail", ads));
    }
    return Result::Run;
}

// Frames, size, scene and the output files are not copied; the Runner reads those from its own
// Options.
void Options::Apply(eng::AppSettings& s) const {
    s.dataDir = dataDir;
    s.headless = headless;
    s.offline = offline;
    s.seed = seed;
    s.seedSet = seedSet;
    s.remoteConfig = remoteConfig;
    s.ads = ads;
}

}  // namespace app
