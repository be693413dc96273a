// BackGround: the stored name of the picture's marker component.
#include "game/play/BackGround.h"

const char* BackGround::TypeName() const { return "BackGround"; }
