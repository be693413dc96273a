// SaveNotice: the on-screen line while progress cannot be saved (see the header).
#include "game/hud/SaveNotice.h"

#include "platform/core/Engine.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StoreStatus.h"

// Keeps a single notice alive across scenes; each update reads the store's state, retries a
// pending save when one is due, then sets the line.
void SaveNotice::Awake() {
    if (instance && instance.get() != this) {
        engine().DestroyImmediate(gameObject());
        return;
    }
    instance = this;
    engine().DontDestroyOnLoad(gameObject());
}

void SaveNotice::Update() {
    const eng::StoreState state = eng::StoreStatus::State();
    const bool failing = state == eng::StoreState::CannotSave || state == eng::StoreState::LastSaveFailed;
    const double now = engine().time().realtime;
    if (failing && eng::PlayerPrefs::HasPendingChanges() && now >= nextRetry_) {
        // Moved on before the save, so a failed try also waits the full interval.
        nextRetry_ = now + RetrySeconds;
        eng::PlayerPrefs::Save();
    }
    // Read again because the save above may have changed the state; a success then hides the line
    // in this same frame.
    const eng::StoreState shown = eng::StoreStatus::State();
    if (label) label->text = shown == eng::StoreState::ReadOnly ? ReadOnlyText : CannotSaveText;
    if (banner) banner->SetActive(shown != eng::StoreState::CanSave);
}
