// RegisterEngineComponents: the engine's stored components, by their stored names.
#include "platform/scene/RegisterEngineComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TiledPicture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace eng {

// These strings are the component type names that stored trees carry and that the loader looks up.
// Renaming one makes templates saved with the old name refuse to load as having an unknown
// component type, so treat them as file format.
void RegisterEngineComponents() {
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<TiledPicture>("TiledPicture");
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
}

}  // namespace eng
