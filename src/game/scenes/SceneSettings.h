// SceneSettings: the designer-set values of the scenes, kept in content/scenes/*.json so
// that thresholds, camera places, zoom limits, times, addresses and the ad key can change
// without a rebuild. Each file is read onto the defaults below (members it lacks keep them)
// and then checked as a whole: a file that is missing, is not JSON, has a member of the
// wrong type, a list too short for what indexes it or scene flags that combine into no scene
// the game has (a hard challenge or a balloon pop outside a challenge, a challenge of both
// kinds or neither, a menu in a challenge, a level scene without its menu or a menu without
// its record, more challenge cards than the progress record keeps) is refused with a
// message naming the file and the member, and the scene is not composed.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Vector3.h"

class SceneSettings {
public:
    // A rectangle of the picture in world units.
    struct Bounds {
        float minX = -8, minY = -24, maxX = 8, maxY = 24;
        void VisitFields(eng::FieldVisitor& v) {
            v.Field("minX", minX);
            v.Field("minY", minY);
            v.Field("maxX", maxX);
            v.Field("maxY", maxY);
        }
    };

    // A gameplay scene: the main scene and the two challenges share its shape.
    struct Play {
        bool isChallagneLevel = false;  // a challenge scene
        bool isHardMode = false;        // the hard challenge scene
        bool balloonPop = false;        // the easy (balloon-pop) challenge scene
        bool hasMenu = false;           // the scene holds the home menu canvas
        std::string simpleLevels;       // level list of basic levels (challenges in challenge scenes)
        std::string doodleLevels;       // level list of doodle levels ("" where none)
        std::string premiumLevels;      // level list of premium levels ("" where none)
        std::vector<int> toUnlockAera{10, 25, 40, 60};  // cumulative area thresholds
        std::vector<eng::Vector3> cameraNextPos;        // camera goal when area 1, 2, 3 opens
        float fov = 14;                                 // zoom of the camera's travel to a new area
        bool isShowAdOnTimer = true;                    // the play-time reminder runs
        std::vector<Bounds> bounds;                     // camera bounds: areas 0..k, then the doodle picture
        std::vector<float> maxFOVs;                     // zoom-out limit per bounds entry
        float minZoom = 3;                              // the closest zoom (smallest camera size)
        float zoomFOV = 9;                              // camera size at the end of the intro zoom
        eng::Vector3 tutorialPos;                       // camera place for the first-game tutorial
        float tutorialFOV = 6.38f;                      // zoom during the tutorial
        eng::Vector3 DefaultPos;                        // camera place for normal play
        float defaultFOV = 10;                          // zoom for normal play
        float helpFov = 7;                              // zoom of the magnifying glass's flight
        std::string AppKey;                             // the ad network's key for this game
        void VisitFields(eng::FieldVisitor& v);
    };

    // The home menu of the main scene.
    struct Menu {
        std::vector<int> maxToUnlockNextLevel;           // per basic level: finds that open the next one
        std::vector<int> maxToUnlockNextDoodleArtLevel;  // per doodle level: the same
        std::vector<std::string> premiumTargets;         // per premium level: the special item that opens it
        std::string MoreGames;                           // the more-games page
        std::string RateUs;                              // the rate-us page
        eng::Color GrayColor{0.6f, 0.6f, 0.6f, 1};       // tint of finished doodle cards
        int easyChallenges = 10;                         // easy-challenge cards
        int hardChallenges = 10;                         // hard-challenge cards
        void VisitFields(eng::FieldVisitor& v);
    };

    struct Main {
        Play play;
        Menu menu;
        void VisitFields(eng::FieldVisitor& v) {
            v.Field("play", play);
            v.Field("menu", menu);
        }
    };

    struct Consent {
        float delay = 2;            // seconds before the main scene starts loading
        std::string AppKey;         // the ad network's key (the ad manager starts here)
        void VisitFields(eng::FieldVisitor& v) {
            v.Field("delay", delay);
            v.Field("AppKey", AppKey);
        }
    };

    struct Loading {
        std::string levelName = "Main";  // the scene the loading screen brings up
        void VisitFields(eng::FieldVisitor& v) { v.Field("levelName", levelName); }
    };

    // Reads content path `path` onto record; false with error naming the file and member.
    template <class R>
    static bool Load(const std::string& path, R& record, std::string& error) {
        eng::RecordSlotFor<R> slot(record);
        return LoadSlot(path, slot, error);
    }

    // The whole gameplay scene: its flags, its lists and its home menu (menu is null where
    // the file holds no menu record); false with error naming the file and the member.
    static bool Check(const std::string& file, const Play& play, const Menu* menu, std::string& error);

private:
    static bool CheckMenu(const std::string& file, const Menu& menu, std::string& error);
    static bool LoadSlot(const std::string& path, eng::RecordSlot& record, std::string& error);
};
