// InAppStore: the in-game store panel that the help items open when one of them has run out.
// Closing it hides its sub-pages, resets the see-more scroll and resumes a paused challenge
// timer (unless an ad screen is up); going away refreshes GameManager's help counters from the
// saved record. It also offers one life for a rewarded video.
//
// The scene fills: DisableObjects, seemoreBtn, scrollReact, ContentTransform, TimeManager (timed
// challenges only), canvasManager (where there is a home menu).
// The scene binds: OnCloseInGameStore (close button), AdScreenIsactive (shown / hidden ad screen),
// OnclickSeemore (see-more button), OnclickWatchVidGetLife (watch-video button).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

class SaveData;
class TimerManager;
class HomeCanvesManager;

class InAppStore : public eng::Component {
public:
    static constexpr float SeeMoreOffset = 300;  // local y the content moves to on see-more

    std::shared_ptr<SaveData> saveData;                   // the progress record, taken before the first frame
    std::vector<eng::Ref<eng::GameObject>> DisableObjects;  // sub-pages: 0 compass, 1 glass, 2 timer
    eng::Ref<eng::GameObject> seemoreBtn;                 // the see-more button
    eng::Ref<eng::ScrollRect> scrollReact;                // scrolls the panel's content
    eng::Ref<eng::RectTransform> ContentTransform;        // moved by see-more, reset on close
    bool _adScreenIsActive = false;                       // an ad screen is showing
    eng::Ref<TimerManager> TimeManager;                   // the challenge timer, absent outside timed challenges
    eng::Ref<HomeCanvesManager> canvasManager;            // the home menu, absent where there is none

    void OnCloseInGameStore();
    void AdScreenIsactive(bool statuss);
    void OnclickSeemore();
    void OnclickWatchVidGetLife();
    void rewardlife();

protected:
    void Start() override;
    void OnDisable() override;
};
