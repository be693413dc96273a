// ColoredPiece: a doodle level's piece switching to its coloured drawing.
#include "game/play/ColoredPiece.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

// Changes the sprite of the object's own renderer in two steps: LetGoOfLines empties it, and
// ShowColored later loads the drawing named by colored. Without a renderer neither has an effect.
void ColoredPiece::LetGoOfLines() {
    if (auto* renderer = gameObject()->GetComponent<eng::SpriteRenderer>()) renderer->sprite = nullptr;
}

void ColoredPiece::ShowColored() {
    auto* renderer = gameObject()->GetComponent<eng::SpriteRenderer>();
    if (!renderer) return;
    // A failed load leaves the sprite as it was.
    if (auto sprite = eng::AssetCodec<eng::Sprite>::Load(colored)) renderer->sprite = sprite;
}

void ColoredPiece::VisitFields(eng::FieldVisitor& v) { v.Field("colored", colored); }

const char* ColoredPiece::TypeName() const { return "ColoredPiece"; }
