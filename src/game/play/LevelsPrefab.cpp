// LevelsPrefab: reading a level list and loading its templates on demand.
#include "game/play/LevelsPrefab.h"

std::shared_ptr<eng::Template> LevelsPrefab::At(int index) {
    (void)index;
    return nullptr;
}
