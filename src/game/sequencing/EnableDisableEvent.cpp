// EnableDisableEvent: scene-bound calls on enable and disable.
#include "game/sequencing/EnableDisableEvent.h"

void EnableDisableEvent::OnEnable() { Enable.Invoke(); }

void EnableDisableEvent::OnDisable() { Disable.Invoke(); }
