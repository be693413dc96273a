// WebProbe: answers from the current engine; unknown requests and a missing engine answer null.
#include "WebProbe.h"

#include <emscripten.h>
#include <fmt/format.h>

#include <sstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/AppHooks.h"
#include "platform/storage/File.h"
#include "platform/ui/RectTransform.h"

namespace {

// Builds a JSON string literal: a"b comes out as "a\"b". Control bytes below 0x20 are dropped, not
// escaped. The unsigned cast keeps UTF-8 bytes, which would be negative as signed chars and fail
// the comparison.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

// The first word picks the branch, which reads its arguments from what is left of the stream. An
// empty request leaves that word empty and falls through to the final null.
std::string Answer(const std::string& request) {
    if (!eng::Engine::HasCurrent()) return "null";
    eng::Engine& engine = eng::Engine::Current();
    std::istringstream in(request);
    std::string what;
    in >> what;
    if (what == "layout") {
        auto& render = engine.Service<eng::RenderService>();
        // Doubled braces are fmt's escape for literal ones: 720 by 1280 gives
        // {"width":720,"height":1280}.
        return fmt::format("{{\"width\":{},\"height\":{}}}", render.width(), render.height());
    }
    if (what == "scene")
        return fmt::format("{{\"index\":{}}}", engine.Service<eng::SceneManager>().GetActiveSceneBuildIndex());
    if (what == "ui") {
        std::string name;
        // Takes the rest of the line, so a name with spaces stays whole.
        std::getline(in >> std::ws, name);
        eng::GameObject* go = engine.Find(name);
        // Find skips inactive objects, so a hidden one answers null just like a missing one.
        eng::RectTransform* rt = go ? go->GetComponent<eng::RectTransform>() : nullptr;
        if (!rt) return "null";
        eng::Vector2 c = rt->ScreenCenter();
        eng::Rect r = rt->ScreenRect();
        return fmt::format("{{\"x\":{},\"y\":{},\"width\":{},\"height\":{}}}", c.x, c.y, r.width, r.height);
    }
    if (what == "layer") {
        // Stays -1 when nothing follows the word.
        int layer = -1;
        in >> layer;
        eng::Camera* cam = eng::Camera::main();
        if (!cam) return "[]";
        std::string out = "[";
        for (eng::GameObject* go : engine.AllObjects()) {
            if (go->layer != layer || !go->GetComponent<eng::Collider2D>()) continue;
            eng::Vector3 s = cam->WorldToScreenPoint(go->transform().position());
            // Longer than the opening bracket means an entry is already there, so a comma must
            // come first.
            if (out.size() > 1) out += ",";
            out += fmt::format("{{\"name\":{},\"x\":{},\"y\":{}}}", Quoted(go->name), s.x, s.y);
        }
        return out + "]";
    }
    if (what == "camera") {
        eng::Camera* cam = eng::Camera::main();
        if (!cam) return "null";
        eng::Vector3 p = cam->transform().position();
        return fmt::format("{{\"x\":{},\"y\":{},\"size\":{}}}", p.x, p.y, cam->orthographicSize);
    }
    if (what == "overui") {
        // A coordinate left out stays 0: "overui 5" tests the point (5, 0).
        float x = 0, y = 0;
        in >> x >> y;
        return engine.Service<eng::Input>().IsPointOverUI({x, y}) ? "true" : "false";
    }
    if (what == "file") {
        std::string path;
        std::getline(in >> std::ws, path);
        return eng::File::Exists(path) ? "true" : "false";
    }
    if (what == "state") return eng::AppHooks::HasStateDump() ? eng::AppHooks::DumpState() : "null";
    return "null";
}

}  // namespace

// KEEPALIVE stops the linker from removing a function that no C++ code calls; extern "C" keeps its
// name unmangled for the page.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ho_probe(const char* request) {
    // Static because the returned pointer must outlast this call; the caller copies the text
    // before asking again.
    static std::string answer;  // lives until the next call
    answer = Answer(request ? request : "");
    return answer.c_str();
}
