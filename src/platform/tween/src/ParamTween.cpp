/*
 * Turns a parameter table into a running tween component. MoveTo, RotateTo and ScaleTo differ only
 * in the kind they pass to Start, which reads the table into local settings, stops the object's
 * running tween of that kind, then attaches and fills a new component and hands it to the
 * ParamTweens service, which advances it from then on. Bad entries are logged and leave the
 * default in place; only a null object prevents a start.
 */
#include "platform/tween/ParamTween.h"

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "ParamTweens.h"

namespace eng {
namespace {

// Only reports; the caller has to leave its setting unchanged for "ignored" to be true.
void WrongKind(const char* what, const std::string& name, const ParamValue& v, const char* expected) {
    Log::Error(fmt::format("{}: \"{}\" must be a {}, not a {}; ignored", what, name, expected, v.KindName()));
}

}  // namespace

// Case does not matter, so "pingPong" is accepted. On an unknown name out keeps its value, which
// lets Start fall back to the None it began with.
bool ParamTween::TryParseLoopType(const std::string& name, LoopType& out) {
    std::string key = Params::Fold(name);
    if (key == "none") out = LoopType::None;
    else if (key == "loop") out = LoopType::Loop;
    else if (key == "pingpong") out = LoopType::PingPong;
    else return false;
    return true;
}

ParamTweenComponent* ParamTween::MoveTo(GameObject* go, const Params& params) {
    return Start(go, params, ParamTweenComponent::Kind::Move, "ParamTween.MoveTo");
}

ParamTweenComponent* ParamTween::RotateTo(GameObject* go, const Params& params) {
    return Start(go, params, ParamTweenComponent::Kind::Rotate, "ParamTween.RotateTo");
}

ParamTweenComponent* ParamTween::ScaleTo(GameObject* go, const Params& params) {
    return Start(go, params, ParamTweenComponent::Kind::Scale, "ParamTween.ScaleTo");
}

ParamTweenComponent* ParamTween::Start(GameObject* go, const Params& params, ParamTweenComponent::Kind kind,
                                       const char* what) {
    if (!go) {
        Log::Error(fmt::format("{}: no target object", what));
        return nullptr;
    }
    // The one whole-vector name this kind accepts. Another kind's name, such as "rotation" given
    // to MoveTo, ends up in the unknown-parameter warning.
    const char* vectorName = kind == ParamTweenComponent::Kind::Move     ? "position"
                             : kind == ParamTweenComponent::Kind::Rotate ? "rotation"
                                                                         : "scale";
    Vector3 to;
    // Axes the table names. The others keep the value the object has when the tween begins, so a
    // zero left in to is never taken for a target.
    bool axis[3] = {false, false, false};
    float time = 1, delay = 0;
    Ease ease = Ease::OutExpo;
    LoopType loop = LoopType::None;
    bool isLocal = false, ignoreTimeScale = false;
    ParamValue::Call onStart, onComplete;

    // These three readers write out only when the kind matches. Kinds are not converted:
    // "islocal", 1 holds a number, so it is reported and isLocal stays false.
    auto number = [&](const std::string& name, const ParamValue& v, float& out) {
        if (const float* f = v.Get<float>()) out = *f;
        else WrongKind(what, name, v, "number");
    };
    auto flag = [&](const std::string& name, const ParamValue& v, bool& out) {
        if (const bool* b = v.Get<bool>()) out = *b;
        else WrongKind(what, name, v, "flag");
    };
    auto call = [&](const std::string& name, const ParamValue& v, ParamValue::Call& out) {
        if (const ParamValue::Call* c = v.Get<ParamValue::Call>()) out = *c;
        else WrongKind(what, name, v, "call");
    };

    // Whole-vector targets first, so single axes override them whatever the table order.
    if (const ParamValue* v = params.Find(vectorName)) {
        if (const Vector3* p = v->Get<Vector3>()) {
            to = *p;
            axis[0] = axis[1] = axis[2] = true;
        } else {
            WrongKind(what, vectorName, *v, "vector");
        }
    }
    for (const auto& [name, v] : params.entries()) {
        if (name == "x" || name == "y" || name == "z") {
            // Maps "x", "y", "z" to 0, 1, 2. With "x", 5 and "position", (1, 2, 3) in either order
            // the target becomes (5, 2, 3).
            int i = name[0] - 'x';
            float f = 0;
            if (const float* p = v.Get<float>()) {
                f = *p;
                axis[i] = true;
                (i == 0 ? to.x : i == 1 ? to.y : to.z) = f;
            } else {
                WrongKind(what, name, v, "number");
            }
        } else if (name == vectorName) {
            // Already read before the loop; without this branch it would be reported as unknown.
            continue;
        } else if (name == "time") {
            number(name, v, time);
        } else if (name == "delay") {
            number(name, v, delay);
        } else if (name == "easetype") {
            // Accepts the enum value or its name; an unknown name gives linear, not the OutExpo
            // used when the entry is absent.
            if (const Ease* e = v.Get<Ease>()) ease = *e;
            else if (const std::string* s = v.Get<std::string>()) ease = EaseFromName(*s);
            else WrongKind(what, name, v, "ease name");
        } else if (name == "looptype") {
            if (const LoopType* l = v.Get<LoopType>()) {
                loop = *l;
            } else if (const std::string* s = v.Get<std::string>()) {
                if (!TryParseLoopType(*s, loop))
                    Log::Warning(fmt::format("{}: unknown loop type \"{}\"; using none", what, *s));
            } else {
                WrongKind(what, name, v, "loop type name");
            }
        } else if (name == "islocal") {
            flag(name, v, isLocal);
        } else if (name == "ignoretimescale") {
            flag(name, v, ignoreTimeScale);
        } else if (name == "onstart") {
            call(name, v, onStart);
        } else if (name == "oncomplete") {
            call(name, v, onComplete);
        } else {
            Log::Warning(fmt::format("{}: unknown parameter \"{}\"; ignored", what, name));
        }
    }

    // A new tween of a type replaces the running one of that type.
    Stop(go, kind == ParamTweenComponent::Kind::Move ? "move" : kind == ParamTweenComponent::Kind::Rotate ? "rotate"
                                                                                                        : "scale");
    // Added only after the Stop above, which would otherwise find and stop the new component too.
    auto* c = go->AddComponent<ParamTweenComponent>(kind);
    c->SetTarget(to, axis[0], axis[1], axis[2]);
    // A negative time becomes 0, which makes the tween write its end value in the first advance
    // after any delay.
    c->time = time > 0 ? time : 0;
    c->delay = delay > 0 ? delay : 0;
    c->easeType = ease;
    c->loopType = loop;
    c->isLocal = isLocal;
    c->ignoreTimeScale = ignoreTimeScale;
    c->onStart = std::move(onStart);
    c->onComplete = std::move(onComplete);
    // Lets Advance recognise the creation frame and count none of its time.
    c->createdFrame_ = go->engine().time().frameCount;
    go->engine().Service<ParamTweens>().Add(c);
    return c;
}

// Returns a separate list of the components still running, empty for a null object. Stop can
// therefore end tweens while walking it.
std::vector<ParamTweenComponent*> ParamTween::Components(const GameObject* go) {
    std::vector<ParamTweenComponent*> out;
    if (!go) return out;
    for (ParamTweenComponent* c : go->GetComponents<ParamTweenComponent>())
        if (c->isRunning()) out.push_back(c);
    return out;
}

// Ends the tween where it is, without calling onComplete; null is accepted.
void ParamTween::Remove(ParamTweenComponent* tween) {
    if (tween) tween->Stop();
}

// An empty type matches every tween; otherwise the match is exact and case-sensitive: "move",
// "rotate" or "scale". Returns how many were stopped.
int ParamTween::Stop(GameObject* go, const std::string& type) {
    int n = 0;
    for (ParamTweenComponent* c : Components(go))
        if (type.empty() || c->type == type) {
            c->Stop();
            ++n;
        }
    return n;
}

}  // namespace eng
