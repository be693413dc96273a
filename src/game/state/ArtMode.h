// ArtMode: the art style of a level template. Stored and compared as its integer value.
#pragma once

enum class ArtMode {
    BasicArt = 0,   // regular coloured illustration
    DoodleArt = 1,  // doodle illustration; its move limit follows from its object count
};
