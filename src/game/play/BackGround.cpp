// BackGround: the stored name of the picture's marker component.
#include "game/play/BackGround.h"

#include "platform/scene/ComponentRegistry.h"

ENG_REGISTER_COMPONENT(BackGround);

const char* BackGround::TypeName() const { return "BackGround"; }
