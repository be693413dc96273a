// FoundObjectsTest: the level manager and the hard-challenge manager show a find the same
// way: the picture of the object found, whether its record holds the scene object or only
// its tappable component, and no picture for an object without one (never the picture of
// the find before, beside this kind's name); and both copy a record from the live kinds
// that shares their objects.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/challenges/HardChallangeManager.h"
#include "game/hud/ScrollViewItem.h"
#include "game/play/ClickAbleObject.h"
#include "game/play/CollectablesManager.h"
#include "game/play/FoundObjects.h"
#include "game/play/LevelManager.h"
#include "game/state/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

std::shared_ptr<eng::Sprite> Picture(const std::string& name) {
    return std::make_shared<eng::Sprite>(nullptr, eng::TextureRect{0, 0, 10, 10}, 100.0f, eng::Vector2{0.5f, 0.5f},
                                         name);
}

// Where a found object's picture is.
enum class PictureOn { SceneObject, TappableOnly, Nowhere };

class FoundObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetStderr(false);
        GameManager::instance.reset();
        engine = std::make_unique<eng::Engine>();
    }
    void TearDown() override {
        engine.reset();
        LevelManager::OnObjCollected.Clear();
        HardChallangeManager::OnObjCollected.Clear();
        GameManager::instance.reset();
        eng::Log::SetStderr(true);
    }

    // A kind "Cup" of two objects; object 0's picture lies where `on` says.
    CollectableObjs Kind(PictureOn on) {
        CollectableObjs kind;
        kind._typeName = "Cup";
        for (int j = 0; j < 2; ++j) {
            eng::GameObject* go = engine->CreateGameObject("Cup_" + std::to_string(j));
            if (j != 0 || on != PictureOn::Nowhere) go->AddComponent<eng::SpriteRenderer>()->sprite = picture;
            Obj record;
            record.id = j;
            record.clickAbleObject = go->AddComponent<ClickAbleObject>();
            if (j != 0 || on != PictureOn::TappableOnly) record.obj = go;
            kind.AllObjs.push_back(record);
        }
        return kind;
    }

    // The display pieces of either manager, the icon showing an earlier find.
    template <class M>
    void Display(M* manager) {
        manager->iconImage = engine->CreateGameObject("Icon")->AddComponent<eng::Image>();
        manager->iconImage->sprite = earlier;
        manager->nameText = engine->CreateGameObject("Name")->AddComponent<eng::Text>();
        manager->counterText = engine->CreateGameObject("Counter")->AddComponent<eng::Text>();
        manager->tickMark = engine->CreateGameObject("Tick");
    }

    std::unique_ptr<eng::Engine> engine;
    std::shared_ptr<eng::Sprite> picture = Picture("cup");
    std::shared_ptr<eng::Sprite> earlier = Picture("earlier find");
};

TEST_F(FoundObjectsTest, BothManagersShowTheFoundObjectsOwnPictureOrNone) {
    struct Case {
        const char* what;
        PictureOn on;
        bool expectPicture;
    };
    const Case cases[] = {
        {"on its scene object", PictureOn::SceneObject, true},
        {"on the object of its tappable component", PictureOn::TappableOnly, true},
        {"none", PictureOn::Nowhere, false},
    };
    // Each manager set up with the kind and raising its own find event; returns its icon.
    const std::function<eng::Image*(PictureOn)> managers[] = {
        [this](PictureOn on) {
            auto* levels = engine->CreateGameObject("LevelManager")->AddComponent<LevelManager>();
            levels->collectableObjs = {Kind(on)};
            Display(levels);
            LevelManager::OnObjCollected.Raise(0, 0);
            EXPECT_EQ(levels->nameText->text, "Cup");
            EXPECT_EQ(levels->counterText->text, "1 /  2");
            return levels->iconImage.get();
        },
        [this](PictureOn on) {
            auto* level = engine->CreateGameObject("Level")->AddComponent<CollectablesManager>();
            level->collectableObjs = {Kind(on)};
            auto* hard = engine->CreateGameObject("HardChallenge")->AddComponent<HardChallangeManager>();
            hard->Collectablesmanager = level;
            Display(hard);
            HardChallangeManager::OnObjCollected.Raise(0, 0);
            EXPECT_EQ(hard->nameText->text, "Cup");
            EXPECT_EQ(hard->counterText->text, "1 /  2");
            return hard->iconImage.get();
        },
    };
    const char* names[] = {"level manager", "hard-challenge manager"};
    for (int m = 0; m < 2; ++m)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(names[m]) + ", picture " + c.what);
            eng::Image* icon = managers[m](c.on);
            EXPECT_EQ(icon->sprite, c.expectPicture ? picture : nullptr);
            engine = std::make_unique<eng::Engine>();
            LevelManager::OnObjCollected.Clear();
            HardChallangeManager::OnObjCollected.Clear();
        }
}

TEST_F(FoundObjectsTest, ARecordSharesTheLiveObjectsAndTellsTheStripItsKinds) {
    std::vector<CollectableObjs> live = {Kind(PictureOn::SceneObject), Kind(PictureOn::SceneObject)};
    live[1].type = 7;
    live[1].totalCollectedItems = 1;
    std::vector<eng::Ref<ScrollViewItem>> strip = {
        engine->CreateGameObject("Entry0")->AddComponent<ScrollViewItem>(), nullptr};  // a missing entry is passed over

    LevelSaveData record = FoundObjects::Record(live, strip);

    ASSERT_EQ(record.allObjs.size(), 2u);
    EXPECT_EQ(record.allObjs[1].type, 7);
    EXPECT_EQ(record.allObjs[1].totalCollectedItems, 1);
    EXPECT_EQ(record.allObjs[1].AllObjs[1].obj.get(), live[1].AllObjs[1].obj.get());  // the same scene objects
    EXPECT_EQ(strip[0]->typeForStart, live[0].type);
    // The kind counters are the record's own.
    live[0].totalCollectedItems = 2;
    EXPECT_EQ(record.allObjs[0].totalCollectedItems, 0);
}

}  // namespace
