// PlayStore: the in-game store (a section per help item, a video life, see more, close) and
// the three video offers of an empty stock, each an ad screen for the store's timer.
#pragma once

#include "game/scenes/PlayComposition.h"

class PlayStore {
public:
    static void Build(PlayComposition& ps);  // sets ps.store
};
