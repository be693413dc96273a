// ScreenLook: looking through the main camera, the canvases' ray cast and the physics of taps.
#include "game/autoplay/ScreenLook.h"

#include "game/areas/LockCloudsManager.h"
#include "game/play/ClickAbleObject.h"
#include "game/scenes/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasService.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace {

// Answers what a player could see and reach at this moment, without changing anything in the
// scene. Questions about buttons go through the canvas ray cast, so a button counts only if a
// press at its centre lands on it. Questions about hidden objects combine their layer, their
// coloured picture and the cloud sprites over locked areas, and ClearPoint then searches for a
// spot where a tap would hit the object itself. Nothing is cached, so each call reflects the
// current frame, and screen positions depend on the main camera.
constexpr int kHiddenLayer = 6;   // hidden objects
constexpr int kSpecialLayer = 7;  // special items
// Layer 8 is included so that an object there lying over a hidden one is returned as the top hit,
// and ClearPoint then rejects that spot.
constexpr int kTappedLayers = (1 << kHiddenLayer) | (1 << kSpecialLayer) | (1 << 8);  // what a tap can hit
constexpr float kEdge = 0.04f;    // part of the screen at each edge that is not tapped

}  // namespace

// Checks only that the object is found and has the parts of a button. Whether it is covered, off
// screen or not interactable is for Pressable to decide.
eng::GameObject* ScreenLook::Visible(const std::string& name) const {
    eng::GameObject* go = engine_.Find(name);
    if (!go || !go->GetComponent<eng::RectTransform>() || !go->GetComponent<eng::Button>()) return nullptr;
    return go;
}

eng::Vector2 ScreenLook::ScreenSize() const {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return {0, 0};
    return {static_cast<float>(cam->pixelWidth()), static_cast<float>(cam->pixelHeight())};
}

bool ScreenLook::Pressable(eng::GameObject& go) const {
    auto* button = go.GetComponent<eng::Button>();
    auto* rect = go.GetComponent<eng::RectTransform>();
    if (!button || !rect || !button->IsInteractable()) return false;
    const eng::Vector2 size = ScreenSize();
    const eng::Vector2 c = rect->ScreenCenter();
    // Only the centre is tested, so a button whose middle is covered is refused even if its rim
    // still shows.
    return c.x >= 0 && c.y >= 0 && c.x <= size.x && c.y <= size.y && ShowsOnTop(go, c);
}

std::vector<eng::Button*> ScreenLook::PressableButtons() const {
    std::vector<eng::Button*> out;
    for (eng::Button* b : engine_.FindObjectsOfType<eng::Button>())
        if (Pressable(*b->gameObject())) out.push_back(b);
    return out;
}

bool ScreenLook::ShowsOnTop(const eng::GameObject& object, eng::Vector2 screen) const {
    const eng::CanvasService* canvases = engine_.FindService<eng::CanvasService>();
    const eng::Graphic* hit = canvases ? canvases->Raycast(screen) : nullptr;
    // The ray cast returns the topmost graphic, which is often a child such as a button's label.
    // Walking up the parents lets a hit on the label count as a hit on the button, while a hit on
    // an unrelated panel runs out of parents and gives false.
    for (const eng::GameObject* g = hit ? hit->gameObject() : nullptr; g; g = g->transform().parent())
        if (g == &object) return true;
    return false;
}

bool ScreenLook::InScene(int buildIndex) const {
    // The active index alone is not enough: an object that belongs to the scene must be found as
    // well, the consent canvas for index 0 and the game start object for any other index.
    return engine_.Service<eng::SceneManager>().GetActiveSceneBuildIndex() == buildIndex &&
           engine_.Find(buildIndex == 0 ? SceneNames::kConsentCanvas : SceneNames::kGameStart) != nullptr;
}

bool ScreenLook::UnderClouds(const eng::GameObject& object) const {
    // Only the object's position is tested, not its whole picture, so an object partly under a
    // cloud counts as covered only when its position lies inside an enabled cloud sprite's bounds.
    const eng::Vector3 p = object.transform().position();
    for (LockCloudsManager* clouds : engine_.FindObjectsOfType<LockCloudsManager>())
        for (eng::SpriteRenderer* r : clouds->gameObject()->GetComponentsInChildren<eng::SpriteRenderer>())
            if (r->enabled() && r->bounds().Contains2D(p)) return true;
    return false;
}

bool ScreenLook::Found(const ClickAbleObject& object) {
    const eng::GameObject* go = object.gameObject();
    // An object outside the two searchable layers counts as found whatever its picture shows. One
    // still in them counts as found only once its ColorItem is active.
    if (go->layer != kHiddenLayer && go->layer != kSpecialLayer) return true;
    return object.ColorItem && object.ColorItem->activeInHierarchy();
}

std::vector<ClickAbleObject*> ScreenLook::ToFind() const {
    std::vector<ClickAbleObject*> out;
    for (ClickAbleObject* o : engine_.FindObjectsOfType<ClickAbleObject>())
        if (!Found(*o) && !UnderClouds(*o->gameObject())) out.push_back(o);
    return out;
}

bool ScreenLook::ClearPoint(eng::GameObject& object, eng::Vector2& screen) const {
    // Points over the object's picture, its middle first: the first one that is on screen,
    // not under the HUD and shows this object on top (nothing drawn over it) is the one.
    eng::Camera* cam = eng::Camera::main();
    auto* renderer = object.GetComponent<eng::SpriteRenderer>();
    if (!cam || !renderer) return false;
    const eng::Bounds b = renderer->bounds();
    const eng::Vector2 size = ScreenSize();
    const eng::Input& input = engine_.Service<eng::Input>();
    eng::Physics2D& physics = engine_.Service<eng::Physics2D>();
    // Fractions of the half size, tried as a 5 by 5 grid row by row from the middle. For a picture
    // centred at x = 2 with a half width of 1.5, the factor -0.6 gives x = 1.1, so every spot
    // stays inside the bounds.
    static constexpr float kSpots[] = {0, -0.3f, 0.3f, -0.6f, 0.6f};
    for (float fy : kSpots) {
        for (float fx : kSpots) {
            const eng::Vector3 p{b.center.x + fx * b.extents().x, b.center.y + fy * b.extents().y, 0};
            const eng::Vector3 at = cam->WorldToScreenPoint(p);
            const eng::Vector2 point{at.x, at.y};
            // On a screen 1000 pixels wide only x between 40 and 960 is accepted. The UI test uses
            // the screen point, while the physics test below needs the world point.
            if (point.x <= size.x * kEdge || point.x >= size.x * (1 - kEdge) || point.y <= size.y * kEdge ||
                point.y >= size.y * (1 - kEdge) || input.IsPointOverUI(point))
                continue;
            const eng::Collider2D* top = physics.OverlapPoint({p.x, p.y}, kTappedLayers);
            // The bounds are a rectangle, so a spot can miss the collider or hit a neighbour lying
            // on top. Either way the next spot is tried.
            if (!top || top->gameObject() != &object) continue;
            // Written only on success; when no spot fits, the caller's value is left as it was.
            screen = point;
            return true;
        }
    }
    return false;
}
