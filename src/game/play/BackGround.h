// BackGround: an empty marker on the collider of a level's picture, so that a tap that hits
// no hidden object can be told apart from a tap outside the picture. Stored in level templates.
#pragma once

#include "platform/core/Component.h"

class BackGround : public eng::Component {
public:
    const char* TypeName() const override;
};
