// The strip's search modes: the picture of each kind, its silhouette or its name. Only the
// entries' look changes; the kinds, their counts and every label's fit stay as they are.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/hud/ScrollViewItem.h"
#include "game/state/AccessSettings.h"
#include "game/state/SaveData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LabelCheck.h"
#include "platform/ui/Text.h"
#include "support/GameRun.h"

namespace {

using testsupport::GameRun;

// Kind name -> objects to find, for the strip of scene 1 played in mode, after checking each
// entry's look.
std::map<std::string, int> PlayStrip(SearchMode mode, TextSize size) {
    // The run is local to the call, so each mode and size is played in a run of its own and only
    // the returned map outlives it.
    GameRun game(540, 960);
    game.Start(1, [&](SaveData& record) {
        GameRun::PastTutorial(record);
        AccessSettings::SetSearchMode(mode);
        AccessSettings::SetTextSize(size);
    });
    EXPECT_TRUE(game.WaitFor("TapToPlayScreen"));
    game.Click("TapToPlayScreen");
    game.Seconds(1);
    std::map<std::string, int> kinds;
    for (ScrollViewItem* item : game.engine().FindObjectsOfType<ScrollViewItem>()) {
        eng::GameObject* entry = item->gameObject();
        SCOPED_TRACE(entry->name);
        // The count is noted before the look is checked, so an entry that fails below still takes
        // part in the comparison of the maps. Two entries of one name would share a key, the later
        // count replacing the earlier.
        kinds[entry->name] = item->maxToCollect;
        auto* icon = entry->transform().GetChild(0)->GetComponent<eng::Image>();
        // The checks below read through icon, so an entry without a picture is reported and
        // skipped rather than dereferenced.
        if (!icon || !icon->sprite) {
            ADD_FAILURE() << "the entry has no picture";
            continue;
        }
        // The word is looked up under the picture's own object, which is why Words mode can switch
        // the image component off and still show text there.
        eng::GameObject* word = icon->gameObject()->transform().Find("Word");
        switch (mode) {
        case SearchMode::Picture:
            EXPECT_TRUE(icon->enabled());
            EXPECT_EQ(icon->color, eng::Color::white());
            EXPECT_FALSE(word);
            break;
        case SearchMode::Silhouette:
            EXPECT_TRUE(icon->enabled());
            EXPECT_EQ(icon->color, eng::Color(0, 0, 0, 1));
            EXPECT_FALSE(word);
            break;
        case SearchMode::Words:
            EXPECT_FALSE(icon->enabled());
            EXPECT_TRUE(word);
            // EXPECT_TRUE does not stop the test, so the pointer is tested again before its text
            // is read.
            if (word) EXPECT_EQ(word->GetComponent<eng::Text>()->text, entry->name);
            break;
        }
    }
    // The check covers the labels of the whole engine, not just the strip.
    for (const eng::LabelCheck::Overflow& o : eng::LabelCheck::Overflowing(game.engine()))
        ADD_FAILURE() << AccessSettings::Name(mode) << ", " << AccessSettings::Name(size) << " text: " << o.Describe();
    return kinds;
}

TEST(SearchMode, EachModeChangesOnlyTheLookOfTheStrip) {
    const std::map<std::string, int> pictures = PlayStrip(SearchMode::Picture, TextSize::Normal);
    // Two empty maps are equal, so without this the comparisons below would pass on a strip with
    // no entries.
    ASSERT_FALSE(pictures.empty());
    EXPECT_EQ(PlayStrip(SearchMode::Silhouette, TextSize::Normal), pictures);
    // Words puts the kinds' names in the strip as text, so it is played at the larger size too.
    // Both sizes are held against the counts from Picture at normal size.
    for (TextSize size : {TextSize::Normal, TextSize::Larger}) {
        SCOPED_TRACE(AccessSettings::Name(size));
        EXPECT_EQ(PlayStrip(SearchMode::Words, size), pictures);
    }
}

}  // namespace
