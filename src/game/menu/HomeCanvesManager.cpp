// HomeCanvesManager: menu pages and tabs, settings, challenge marks, level cards and starts.
#include "game/menu/HomeCanvesManager.h"

#include <cstddef>

#include "game/flow/GameStartManager.h"
#include "game/lives/HourlyRewardSystem.h"
#include "game/state/AccessSettings.h"
#include "game/state/GameInitializer.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tolm_SaveLoad.h"
#include "platform/audio/Audio.h"
#include "platform/core/TextFormat.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/AddressOpener.h"
#include "platform/ui/Button.h"

namespace {

// Draws the home menu from the shared SaveData record and turns button presses into changes of
// that record or into scene loads. Enabling the menu fetches the record and repaints challenge
// marks and toggles; the level cards have their own refresh methods, which the enable step does
// not call. A settings press changes the stored value first and then repaints from it, so the
// pictures follow the stored state. Level cards and the next-level button share one rule, Passed,
// for what is open. Each start writes its choice into GameManager before it asks for the scene.
constexpr int MainScene = 1;  // menu, basic, doodle and premium play
constexpr int EasyScene = 2;  // balloon-pop challenge
constexpr int HardScene = 3;  // hard challenge

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void SetText(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void SetSprite(const eng::Ref<eng::Image>& image, const std::shared_ptr<eng::Sprite>& sprite) {
    if (image) image->sprite = sprite;
}

// The name must match a parameter the mixer exposes. Off is -80 dB, an amplitude of 1/10000, so
// the channel keeps running but cannot be heard.
void SetVolume(const std::shared_ptr<eng::AudioMixer>& mixer, const char* name, bool on) {
    if (mixer) mixer->SetFloat(name, on ? HomeCanvesManager::OnDb : HomeCanvesManager::OffDb);
}

// The button on the parent of a card's lock picture.
eng::Button* CardButton(const LevelLocked& card) {
    // The button is reachable only through the lock picture, so a card without one yields null, as
    // does a missing parent or button. Callers have to test the result.
    if (!card.LockIcon) return nullptr;
    eng::GameObject* parent = card.LockIcon->transform().parent();
    return parent ? parent->GetComponent<eng::Button>() : nullptr;
}

void SetSlider(const LevelLocked& card, int maximum, int value) {
    if (!card.slider) return;
    card.slider->maxValue = static_cast<float>(maximum);
    card.slider->value = static_cast<float>(value);
}

// Lock and play button are always set as opposites, so a card never shows both or neither when
// both pieces are filled in.
void OpenCard(const LevelLocked& card, bool open) {
    Show(card.LockIcon, !open);
    Show(card.PlayBTN, open);
}

}  // namespace

void HomeCanvesManager::Awake() {
    Gamestartmanager = GameStartManager::instance;
    // The engine has one mix; a scene that names no mixer gets that one.
    if (!mixer) mixer = engine().Service<eng::Audio>().sharedMixer();
}

void HomeCanvesManager::OnEnable() {
    // Initialization comes before the record is read, and the record before the refreshes, because
    // the mark and sound refreshes return at once when _saveData is null.
    InitializeGame();
    _saveData = SaveData::Instance;
    UpdateBTNsUI();
    UpdateSFXBtnsSpritesAndStates();
    UpdateAccessBtns();
}

void HomeCanvesManager::InitializeGame() { GameInitializer::InitializeGame(); }

void HomeCanvesManager::UpdateBTNsUI() {
    if (!_saveData) return;
    auto mark = [](const std::vector<ChallangeUI>& cards, const std::vector<Challanges>& saved) {
        // Stops at the shorter list: with 10 cards and 8 saved entries, cards 8 and 9 keep the
        // state the scene gave them.
        for (size_t i = 0; i < cards.size() && i < saved.size(); ++i) {
            Show(cards[i].isTriedUI, saved[i].isTried);
            Show(cards[i].isCompleteUI, saved[i].isCompleted);
        }
    };
    mark(easyLevelBTNs, _saveData->EasyChallanges);
    mark(hardLevelBTNs, _saveData->HardChallanges);
}

void HomeCanvesManager::UpdateSFXBtnsSpritesAndStates() {
    if (!_saveData) return;
    const SaveData& s = *_saveData;
    SetSprite(musicBtn, s.Music ? ToggleOnSprite : ToggleOffSprite);
    SetVolume(mixer, "Music", s.Music);
    SetSprite(soundBtn, s.sound ? ToggleOnSprite : ToggleOffSprite);
    SetVolume(mixer, "Sound", s.sound);
    SetSprite(vibrateBtn, s.Vibrate ? ToggleOnSprite : ToggleOffSprite);
    // Vibration has no mixer channel, so its setting is passed on as a flag in GameManager.
    GameManager::Instance()->isVibrate = s.Vibrate;
}

void HomeCanvesManager::PlayBtnSound() { GameStartManager::PlayClip(&GameStartManager::OtherBtn, Gamestartmanager.get()); }

void HomeCanvesManager::OnClickSimpleArtBtn() {
    Show(DoodleLevelsSV, false);
    Show(DoodleLvlBtnUnderline, false);
    Show(SimpleLevelsSV, true);
    Show(SimpleLvlBtnUnderline, true);
    PlayBtnSound();
}

void HomeCanvesManager::OnClickDoodleArtBtn() {
    Show(DoodleLevelsSV, true);
    Show(DoodleLvlBtnUnderline, true);
    Show(SimpleLevelsSV, false);
    Show(SimpleLvlBtnUnderline, false);
    PlayBtnSound();
}

void HomeCanvesManager::SelectMode(int mode) {
    ShowModeList(mode);
    PlayBtnSound();
}

// Exactly the matching tab is shown. A mode without a tab, such as -1, matches no index and hides
// every list and underline, which is why OnclickLevelCompContinue checks for 0 to 2 before it
// comes here.
void HomeCanvesManager::ShowModeList(int mode) {
    for (size_t i = 0; i < LevelsHeaderBtns_.size(); ++i) {
        const bool selected = static_cast<int>(i) == mode;
        Show(LevelsHeaderBtns_[i].LevelsSv, selected);
        Show(LevelsHeaderBtns_[i].BtnUnderLine, selected);
    }
}

void HomeCanvesManager::OpenOn(int page, LevelMode mode) {
    gameObject()->SetActive(true);
    ShowPage(page);
    ShowModeList(static_cast<int>(mode));
}

void HomeCanvesManager::OnclickLevelCompContinue() {
    const int mode = static_cast<int>(GameManager::Instance()->_LevelMode);
    if (mode >= 0 && mode <= 2) SelectMode(mode);
}

void HomeCanvesManager::ShowHideMenuItems(int number) {
    ShowPage(number);
    GameStartManager::PlayClip(&GameStartManager::mainMenuBarBtn, Gamestartmanager.get());
}

// The selected tab swaps its flat icon for the raised one. A number outside the list leaves all
// panels hidden and all flat icons on.
void HomeCanvesManager::ShowPage(int number) {
    for (size_t i = 0; i < FooterItems.size(); ++i) {
        const bool selected = static_cast<int>(i) == number;
        Show(FooterItems[i].panel, selected);
        Show(FooterItems[i].PopIcon, selected);
        if (FooterItems[i].IconImag) FooterItems[i].IconImag->SetEnabled(!selected);
    }
}

void HomeCanvesManager::OnClickSoundBtn() {
    // The click starts before the setting flips, so it is also requested when there is no record.
    // The flip must precede the save and the repaint, since both work from the record. The music
    // and vibration handlers keep the same order.
    PlayBtnSound();
    if (!_saveData) return;
    _saveData->sound = !_saveData->sound;
    Tolm_SaveLoad::SaveProgress();
    UpdateSFXBtnsSpritesAndStates();
}

void HomeCanvesManager::OnClickMusicBtn() {
    PlayBtnSound();
    if (!_saveData) return;
    _saveData->Music = !_saveData->Music;
    Tolm_SaveLoad::SaveProgress();
    UpdateSFXBtnsSpritesAndStates();
}

void HomeCanvesManager::OnClickVibrate() {
    PlayBtnSound();
    if (!_saveData) return;
    _saveData->Vibrate = !_saveData->Vibrate;
    Tolm_SaveLoad::SaveProgress();
    UpdateSFXBtnsSpritesAndStates();
}

void HomeCanvesManager::OnClickMoreGames() {
    eng::AddressOpener::Open(MoreGames);
    PlayBtnSound();
}

void HomeCanvesManager::OnClickRateUs() {
    eng::AddressOpener::Open(RateUs);
    PlayBtnSound();
}

// Reads AccessSettings rather than _saveData, so it needs no null check. Each handler below calls
// it after its setter; called earlier, it would show the old choice.
void HomeCanvesManager::UpdateAccessBtns() {
    SetText(textSizeLabel, AccessSettings::Name(AccessSettings::textSize()));
    SetSprite(reducedMotionBtn, AccessSettings::reducedMotion() ? ToggleOnSprite : ToggleOffSprite);
    SetSprite(relaxedBtn, AccessSettings::relaxed() ? ToggleOnSprite : ToggleOffSprite);
    SetText(searchModeLabel, AccessSettings::Name(AccessSettings::searchMode()));
    SetSprite(highContrastBtn, AccessSettings::highContrast() ? ToggleOnSprite : ToggleOffSprite);
}

void HomeCanvesManager::OnClickTextSize() {
    PlayBtnSound();
    AccessSettings::SetTextSize(AccessSettings::Next(AccessSettings::textSize()));
    UpdateAccessBtns();
}

void HomeCanvesManager::OnClickReducedMotion() {
    PlayBtnSound();
    AccessSettings::SetReducedMotion(!AccessSettings::reducedMotion());
    UpdateAccessBtns();
}

void HomeCanvesManager::OnClickRelaxed() {
    PlayBtnSound();
    AccessSettings::SetRelaxed(!AccessSettings::relaxed());
    UpdateAccessBtns();
}

void HomeCanvesManager::OnClickHighContrast() {
    PlayBtnSound();
    AccessSettings::SetHighContrast(!AccessSettings::highContrast());
    UpdateAccessBtns();
}

void HomeCanvesManager::OnClickSearchMode() {
    PlayBtnSound();
    AccessSettings::SetSearchMode(AccessSettings::Next(AccessSettings::searchMode()));
    UpdateAccessBtns();
}

// Walks pairs of neighbours: the result of card i decides whether card i + 1 opens. With
// thresholds 5, 8, 10 and counts 6, 3, 0 and no completed records, card 0 is open, card 1 opens
// because 6 >= 5 and shows 3 of 8, and card 2 stays locked because 3 < 8.
void HomeCanvesManager::UnlockLevels(std::vector<LevelLocked>& cards, const std::vector<int>& thresholds,
                                     const std::vector<int>& collected, const std::vector<LevelSaveData>& records,
                                     LockLabels labels) {
    // Only cards that have an entry in both arrays are handled; the rest keep the scene's state.
    size_t n = cards.size();
    if (thresholds.size() < n) n = thresholds.size();
    if (collected.size() < n) n = collected.size();
    // The first card is indexed without a further check below, so an empty list has to leave here.
    if (n == 0) return;

    // The first level has no predecessor to pass, so it is open whatever its count.
    OpenCard(cards[0], true);
    SetSlider(cards[0], thresholds[0], collected[0]);

    for (size_t i = 0; i + 1 < n; ++i) {
        const LevelLocked& card = cards[i];
        const LevelLocked& next = cards[i + 1];
        // reached looks at the count alone, while passed also accepts a completed record. A basic
        // level completed with 3 of 5 finds therefore opens the next card but reads "keep
        // Playing"; a doodle level reads "play Again" in both cases.
        const bool reached = collected[i] >= thresholds[i];
        const bool passed = Passed(thresholds, collected, records, i);
        eng::Button* button = CardButton(next);
        if (passed) {
            OpenCard(next, true);
            if (button) button->interactable = true;
            if (labels == LockLabels::Basic) {
                SetText(card.Text, reached ? "Complete" : "keep Playing");
                SetSlider(next, thresholds[i + 1], collected[i + 1]);
                // The last card is never the left one of a pair, so its "Complete" label can only
                // be set here.
                if (collected[i + 1] >= thresholds[i + 1]) SetText(next.Text, "Complete");
            } else {
                SetText(card.Text, "play Again");
                SetSlider(next, thresholds[i + 1], collected[i + 1]);
            }
        } else {
            // A closed card only changes its lock, play button and button state; its slider and
            // label are left as they were.
            OpenCard(next, false);
            if (button) button->interactable = false;
        }
    }
}

// Either condition is enough: 4 of 5 finds with a completed record passes. An index beyond a list
// counts as not met, so short or empty saved lists are allowed.
bool HomeCanvesManager::Passed(const std::vector<int>& thresholds, const std::vector<int>& collected,
                               const std::vector<LevelSaveData>& records, size_t i) {
    if (i < collected.size() && i < thresholds.size() && collected[i] >= thresholds[i]) return true;
    return i < records.size() && records[i].isCompleted;
}

// Works from the saved data and not from what the cards show, so the answer does not depend on a
// card refresh having run. For basic and doodle levels, level 3 is open when level 2 is passed,
// and level 0 is open as soon as its card and threshold exist.
bool HomeCanvesManager::LevelIsOpen(LevelMode mode, int level) {
    if (!_saveData || level < 0) return false;
    const SaveData& s = *_saveData;
    const size_t i = static_cast<size_t>(level);
    switch (mode) {
        case LevelMode::BasicLevel:
            // This bound also ends the series: with 10 cards the level after index 9 is 10, which
            // is not open.
            if (i >= mainLevels.size() || i >= maxToUnlockNextLevel.size()) return false;
            return i == 0 || Passed(maxToUnlockNextLevel, s.SimpleLevelTotalCollectedObj, s.BasicArtLevels, i - 1);
        case LevelMode::DoodleLevel:
            if (i >= DoodleArtLevelsLocking.size() || i >= maxToUnlockNextDoodleArtLevel.size()) return false;
            return i == 0 || Passed(maxToUnlockNextDoodleArtLevel, s.DoodleArtLevelTotalCollectedObj,
                                    s.DoodleArtLevels, i - 1);
        case LevelMode::PremiumLevel: {
            if (i >= PremiumlevelsUiBtns.size()) return false;
            const int item = SpItem(PremiumlevelsUiBtns[i].TargetItem);
            // Premium levels ignore their neighbours and depend only on their item's count. The -1
            // for an unknown item must be caught before the cast, which would turn it into a huge
            // index.
            return item >= 0 && s.SpecialItemHolder[static_cast<size_t>(item)].ItemCount >= PremiumUnlockCount;
        }
    }
    return false;
}

void HomeCanvesManager::OnclickNextLevel() {
    const GameManager& gm = *GameManager::Instance();
    // Mode and next level are copied first because the start methods overwrite both fields in
    // GameManager through Choose.
    const LevelMode mode = gm._LevelMode;
    const int next = gm.currentLevelNo + 1;
    // The menu comes first: a doodle start without lives shows its offer there, and a locked
    // or missing next level leaves the player on its list.
    OpenOn(0, mode);
    if (!LevelIsOpen(mode, next)) return;
    switch (mode) {
        case LevelMode::BasicLevel: StartMainLevel(next); break;
        case LevelMode::DoodleLevel: StartDoodleArtLevel(next); break;
        case LevelMode::PremiumLevel: StartPremiumLevel(next); break;
    }
}

void HomeCanvesManager::UnlockMainLevels() {
    if (!_saveData) return;
    UnlockLevels(mainLevels, maxToUnlockNextLevel, _saveData->SimpleLevelTotalCollectedObj, _saveData->BasicArtLevels,
                 LockLabels::Basic);
}

void HomeCanvesManager::UnlockDoodleArtLevels() {
    if (!_saveData) return;
    UnlockLevels(DoodleArtLevelsLocking, maxToUnlockNextDoodleArtLevel, _saveData->DoodleArtLevelTotalCollectedObj,
                 _saveData->DoodleArtLevels, LockLabels::Doodle);
}

void HomeCanvesManager::UpdatedoodleModeLevels() {
    if (!_saveData) return;
    const std::vector<Challanges>& done = _saveData->DoodleModeChalleneges;
    for (size_t i = 0; i < DoodleLevelBtns.size() && i < done.size(); ++i) {
        // The change goes one way: a card that is not completed is skipped, not reset to its
        // former colours or label.
        if (!done[i].isCompleted) continue;
        const DoodlelevelUi& card = DoodleLevelBtns[i];
        if (card.CardBg) card.CardBg->color = GrayColor;
        if (card.CardBottom) card.CardBottom->color = GrayColor;
        SetText(card.Status, "Play Again");
        Show(card.tick, true);
    }
}

// A card whose item has no saved entry gets one appended and saved at once. Two cards naming the
// same item share that entry, because the second search finds what the first card added.
void HomeCanvesManager::UnlockPremiumLevel() {
    if (!_saveData) return;
    for (const PremiumLevels& card : PremiumlevelsUiBtns) {
        int index = SpItem(card.TargetItem);
        if (index < 0) {
            _SpecialItem item;
            item.ItemName = card.TargetItem;
            _saveData->SpecialItemHolder.push_back(item);
            Tolm_SaveLoad::SaveProgress();
            index = static_cast<int>(_saveData->SpecialItemHolder.size()) - 1;
        }
        const int count = _saveData->SpecialItemHolder[static_cast<size_t>(index)].ItemCount;
        if (count >= PremiumUnlockCount) {
            Show(card.DiscriptionContainer, false);
            Show(card.PlayNowBtn, true);
        } else {
            // Shows what is still missing: 40 items give 100 - 40 = 60. The branch is taken only
            // below 100, so the number is at least 1.
            SetText(card.TargetDiscription, eng::TextFormat::Format("{0}", PremiumUnlockCount - count));
            Show(card.PlayNowBtn, false);
        }
    }
}

// Exact, case-sensitive match; the first entry wins if a name occurs twice. Returns -1 when the
// name is absent or there is no record.
int HomeCanvesManager::SpItem(const std::string& Itemname) {
    if (!_saveData) return -1;
    const std::vector<_SpecialItem>& items = _saveData->SpecialItemHolder;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].ItemName == Itemname) return static_cast<int>(i);
    return -1;
}

// Challenges are also written as BasicLevel, so these four fields alone do not tell a challenge
// from a basic level; the scene that is loaded makes the difference.
void HomeCanvesManager::Choose(int level, bool doodle, LevelMode mode) {
    GameManager* gm = GameManager::Instance();
    gm->IsDoodleArt = doodle;
    gm->PlayUserChoiseLevel = true;
    gm->currentLevelNo = level;
    gm->_LevelMode = mode;
}

void HomeCanvesManager::LoadScene(int buildIndex) { engine().Service<eng::SceneManager>().LoadSceneAsync(buildIndex); }

// Does not test the lock itself. The next-level path asks LevelIsOpen first, and on the cards
// UnlockLevels hides the play button of a closed level.
void HomeCanvesManager::StartMainLevel(int levelIndex) {
    Choose(levelIndex, false, LevelMode::BasicLevel);
    GameStartManager::PlayClip(&GameStartManager::mainMenuBarBtn, Gamestartmanager.get());
    LoadScene(MainScene);
}

void HomeCanvesManager::StartPremiumLevel(int levelIndex) {
    Choose(levelIndex, false, LevelMode::PremiumLevel);
    GameStartManager::PlayClip(&GameStartManager::mainMenuBarBtn, Gamestartmanager.get());
    LoadScene(MainScene);
}

void HomeCanvesManager::StartDoodleArtLevel(int levelIndex) {
    if (!_saveData) return;
    // Relaxed mode plays doodle levels without lives: none is needed and none is taken.
    const bool relaxed = AccessSettings::relaxed();
    // With no lives left the choice in GameManager stays untouched and no scene is loaded; only
    // the panel and a sound follow.
    if (!relaxed && _saveData->LifeCount <= 0) {
        if (RewardSystem) Show(RewardSystem->OutOfLivespanel, true);
        GameStartManager::PlayClip(&GameStartManager::BackorResum, Gamestartmanager.get());
        return;
    }
    if (!relaxed) {
        // The life is taken and saved before the scene load is requested, so the cost is already
        // stored when play begins. With one life left the count becomes 0 and this start still
        // goes ahead; the next one is refused.
        _saveData->LifeCount -= 1;
        Tolm_SaveLoad::SaveProgress();
    }
    Choose(levelIndex, true, LevelMode::DoodleLevel);
    GameStartManager::PlayClip(&GameStartManager::mainMenuBarBtn, Gamestartmanager.get());
    LoadScene(MainScene);
}

// The number is also the index of the challenge's card and saved marks. Unlike a doodle start, a
// challenge neither needs nor takes a life.
void HomeCanvesManager::StartEasyChallanges(int currentChallange) {
    Choose(currentChallange, false, LevelMode::BasicLevel);
    LoadScene(EasyScene);
    GameStartManager::PlayClip(&GameStartManager::mainMenuBarBtn, Gamestartmanager.get());
}

// Differs from the easy start only in the scene, so a change to how challenges are handed over
// belongs in both methods.
void HomeCanvesManager::StartHardChallanges(int levelnum) {
    Choose(levelnum, false, LevelMode::BasicLevel);
    LoadScene(HardScene);
    GameStartManager::PlayClip(&GameStartManager::mainMenuBarBtn, Gamestartmanager.get());
}
