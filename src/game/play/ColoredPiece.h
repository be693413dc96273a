// ColoredPiece: a scenery piece or decoy of a doodle level, drawn in line art until the level
// is completed and then in colour, at the moment its picture colours in. It names its coloured
// drawing rather than holding it, so the picture is read only when the level is completed.
// Stored in level templates; the level build adds it to every such piece.
#pragma once

#include <string>

#include "platform/core/Component.h"

class ColoredPiece : public eng::Component {
public:
    std::string colored;  // content path of the coloured drawing

    // The object's sprite renderer lets go of its line art, drawing nothing until ShowColored.
    void LetGoOfLines();
    // The object's sprite renderer shows the coloured drawing from now on; nothing when it
    // has no renderer or the drawing cannot be loaded (the loader names the file).
    void ShowColored();

    void VisitFields(eng::FieldVisitor& v) override;
    const char* TypeName() const override;
};
