// SceneSettings: reading and checking the scene files.
#include "game/scenes/SceneSettings.h"

#include "game/state/SaveData.h"
#include "platform/core/Engine.h"
#include "platform/render/Assets.h"
#include "platform/storage/File.h"
#include "platform/storage/JsonRecord.h"

// Reads scene records from JSON and refuses those that cannot make a scene. The VisitFields
// methods tie each member to its key in the file, LoadSlot finds, reads and parses the file onto a
// record, and Check then tests the values, passing the home menu on to CheckMenu. Loading does not
// run the checks, so a caller has to call Check itself after a successful Load. Both steps stop at
// the first problem, return false and leave one message that starts with the file's name.
void SceneSettings::Play::VisitFields(eng::FieldVisitor& v) {
    v.Field("isChallagneLevel", isChallagneLevel);
    v.Field("isHardMode", isHardMode);
    v.Field("balloonPop", balloonPop);
    v.Field("hasMenu", hasMenu);
    v.Field("simpleLevels", simpleLevels);
    v.Field("doodleLevels", doodleLevels);
    v.Field("premiumLevels", premiumLevels);
    v.Field("toUnlockAera", toUnlockAera);
    v.Field("cameraNextPos", cameraNextPos);
    v.Field("fov", fov);
    v.Field("isShowAdOnTimer", isShowAdOnTimer);
    v.Field("bounds", bounds);
    v.Field("maxFOVs", maxFOVs);
    v.Field("minZoom", minZoom);
    v.Field("zoomFOV", zoomFOV);
    v.Field("tutorialPos", tutorialPos);
    v.Field("tutorialFOV", tutorialFOV);
    v.Field("DefaultPos", DefaultPos);
    v.Field("defaultFOV", defaultFOV);
    v.Field("helpFov", helpFov);
    v.Field("AppKey", AppKey);
}

// The strings are the keys used in the files, so renaming one here leaves that member at its
// default in existing files. The two unlock lists default to empty, so a file that lacks either is
// refused by CheckMenu.
void SceneSettings::Menu::VisitFields(eng::FieldVisitor& v) {
    v.Field("maxToUnlockNextLevel", maxToUnlockNextLevel);
    v.Field("maxToUnlockNextDoodleArtLevel", maxToUnlockNextDoodleArtLevel);
    v.Field("premiumTargets", premiumTargets);
    v.Field("MoreGames", MoreGames);
    v.Field("RateUs", RateUs);
    v.Field("GrayColor", GrayColor);
    v.Field("easyChallenges", easyChallenges);
    v.Field("hardChallenges", hardChallenges);
}

bool SceneSettings::LoadSlot(const std::string& path, eng::RecordSlot& record, std::string& error) {
    std::string file = eng::Engine::Current().Service<eng::Assets>().Resolve(path);
    std::string text;
    // The empty path is tested first, so no read is tried for content that could not be resolved;
    // both cases give the same message.
    if (file.empty() || !eng::File::ReadAllText(file, text)) {
        error = path + ": the scene settings file is missing or unreadable";
        return false;
    }
    std::string why;
    // A parse counts as failed if it returns false or if it leaves any message, so a record read
    // with a complaint is refused too.
    if (!eng::JsonRecord::FromJsonSlot(text, record, &why) || !why.empty()) {
        error = path + ": " + why;
        return false;
    }
    return true;
}

bool SceneSettings::Check(const std::string& file, const Play& play, const Menu* menu, std::string& error) {
    // Returns false so that a check can set the message and leave in one statement. On success
    // error is left untouched.
    auto fail = [&](const std::string& member, const std::string& what) {
        error = file + ": " + member + " " + what;
        return false;
    };
    // The flags choose the hubs: a level scene (level manager, menu possible), or a challenge
    // that is exactly one of the hard challenge and the balloon pop (their managers, the timer).
    if (!play.isChallagneLevel && play.isHardMode)
        return fail("isHardMode", "is set in a scene that is no challenge (isChallagneLevel is false)");
    if (!play.isChallagneLevel && play.balloonPop)
        return fail("balloonPop", "is set in a scene that is no challenge (isChallagneLevel is false)");
    // Equal flags mean both kinds or neither. With both set the message names balloonPop, with
    // neither it names isChallagneLevel.
    if (play.isChallagneLevel && play.isHardMode == play.balloonPop)
        return fail(play.isHardMode ? "balloonPop" : "isChallagneLevel",
                    "a challenge scene must be either the hard challenge (isHardMode) or the balloon pop (balloonPop)");
    if (play.isChallagneLevel && play.hasMenu) return fail("hasMenu", "is set in a challenge scene");
    // A level scene is left only through its home menu: without one no other level and no
    // challenge could ever be chosen.
    if (!play.isChallagneLevel && !play.hasMenu)
        return fail("hasMenu", "is false in a level scene (the home menu is how levels and challenges are chosen)");
    if (play.hasMenu && !menu) return fail("hasMenu", "is set but the file has no menu record");
    // Only the basic list is required; the doodle and premium lists may be empty.
    if (play.simpleLevels.empty()) return fail("simpleLevels", "names no level list");
    if (play.toUnlockAera.size() < 4) return fail("toUnlockAera", "needs 4 thresholds");
    // Equal neighbours fail as well: 10, 25, 40, 60 passes, while 10, 25, 25, 60 is refused at the
    // third value.
    for (size_t i = 1; i < play.toUnlockAera.size(); ++i)
        if (play.toUnlockAera[i] <= play.toUnlockAera[i - 1]) return fail("toUnlockAera", "must rise strictly");
    if (play.cameraNextPos.size() < 3) return fail("cameraNextPos", "needs 3 places (areas 1 to 3)");
    if (play.bounds.size() < 5) return fail("bounds", "needs 5 rectangles (areas 0..k, then the doodle picture)");
    // The limits are matched to bounds by position, so the list may be longer but not shorter.
    if (play.maxFOVs.size() < play.bounds.size()) return fail("maxFOVs", "needs one limit per bounds entry");
    // Asking for max above min and negating the result refuses zero width or height, swapped edges
    // and values that are not numbers, which a plain "less or equal" test would let through.
    for (const Bounds& b : play.bounds)
        if (!(b.maxX > b.minX && b.maxY > b.minY)) return fail("bounds", "holds an empty rectangle");
    for (float f : play.maxFOVs)
        if (!(f > 0)) return fail("maxFOVs", "holds a limit that is not positive");
    if (!(play.minZoom > 0)) return fail("minZoom", "must be positive");
    // No menu record means nothing more to check. A record that is present is checked even when
    // hasMenu is false.
    return !menu || CheckMenu(file, *menu, error);
}

bool SceneSettings::CheckMenu(const std::string& file, const Menu& menu, std::string& error) {
    // Members are passed with the "menu." prefix, so the message shows which record of the file to
    // look in.
    auto fail = [&](const std::string& member, const std::string& what) {
        error = file + ": " + member + " " + what;
        return false;
    };
    if (menu.maxToUnlockNextLevel.empty()) return fail("menu.maxToUnlockNextLevel", "is empty");
    if (menu.maxToUnlockNextDoodleArtLevel.empty()) return fail("menu.maxToUnlockNextDoodleArtLevel", "is empty");
    // Each challenge card keeps its tried and won marks in the progress record.
    const int kept = SaveData::ChallengesPerKind;
    const std::string most = " (the challenges the progress record keeps)";
    // Both ends are allowed, and 0 simply means no cards of that kind. If the record kept 10 per
    // kind, 10 would pass and 11 would be refused with "must be 0 to 10".
    if (menu.easyChallenges < 0 || menu.easyChallenges > kept)
        return fail("menu.easyChallenges", "must be 0 to " + std::to_string(kept) + most);
    if (menu.hardChallenges < 0 || menu.hardChallenges > kept)
        return fail("menu.hardChallenges", "must be 0 to " + std::to_string(kept) + most);
    return true;
}
