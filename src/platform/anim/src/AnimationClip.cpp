/*
 * Turns keyed tracks into values written onto an object's tree, and picks the timeline events
 * inside a span of time. Sample resolves and evaluates each track, applying alpha and setter
 * tracks at once, then transforms, then active flags. EventsBetween returns pointers into the
 * clip's own list, so the clip must stay alive and its events unchanged while they are used.
 * Evaluate and Duration depend on ascending keys, an order AddTrack sets up.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <map>

#include "AlphaTarget.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace eng {

float AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // With the flat ends handled here, time lies strictly between the first and last key, so the
    // search below finds a key that has another before it.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time. With keys at 0, 1 and 2, time 1 gives a at 1 and b at
    // 2, so a step track switches exactly on its key.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    bool step = interpolation == KeyInterpolation::Constant || property == AnimProperty::Active;
    if (step || b.time <= a.time) return a.value;
    float u = (time - a.time) / (b.time - a.time);
    // Eases in and out: from 0 at 1 s to 10 at 3 s, time 1.5 gives u = 0.25, which becomes
    // 0.15625, so the result is 1.5625 where Linear gives 2.5.
    if (interpolation == KeyInterpolation::Smooth) u = u * u * (3 - 2 * u);
    return a.value + (b.value - a.value) * u;
}

std::shared_ptr<const AnimationClip> AnimationClip::ToPlay(std::shared_ptr<const AnimationClip> clip) {
    if (reducedMotion_ && clip && clip->still) return clip->still;
    return clip;
}

AnimationTrack& AnimationClip::AddTrack(const std::string& path, AnimProperty property, std::vector<Keyframe> keys,
                                        KeyInterpolation interpolation) {
    std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    tracks.push_back({path, property, std::move(keys), interpolation, {}});
    // The reference points into tracks, so adding another track may invalidate it.
    return tracks.back();
}

AnimationTrack& AnimationClip::AddCustomTrack(const std::string& path, std::function<void(GameObject*, float)> setter,
                                              std::vector<Keyframe> keys) {
    AnimationTrack& t = AddTrack(path, AnimProperty::Custom, std::move(keys));
    t.setter = std::move(setter);
    return t;
}

SceneEvent& AnimationClip::AddEvent(float time) {
    // Bind calls through the returned reference before adding another event, which may move the
    // list's elements.
    events.push_back({time, {}});
    return events.back().calls;
}

void AnimationClip::AddEvent(float time, std::function<void()> fn, std::string label) {
    AddEvent(time).AddListener(std::move(fn), std::move(label));
}

float AnimationClip::Duration() const {
    if (length > 0) return length;
    float d = 0;
    for (const auto& t : tracks)
        if (!t.keys.empty()) d = std::max(d, t.keys.back().time);
    for (const auto& e : events) d = std::max(d, e.time);
    return d;
}

GameObject* AnimationClip::Resolve(GameObject* root, const std::string& path) {
    GameObject* g = root;
    size_t start = 0;
    // For "Panel/Icon" the first pass finds Panel and moves start to 6; the second finds Icon and
    // stops. An empty path gives root, and a missing child ends the loop with null.
    while (g && start < path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        g = g->transform().Find(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return g;
}

void AnimationClip::Sample(GameObject* root, float time) const {
    // Axis tracks of one object are gathered first so each vector is written once.
    struct Pending {
        bool pos[3] = {}, scale[3] = {}, rot[3] = {};
        float posV[3] = {}, scaleV[3] = {}, rotV[3] = {};
    };
    std::map<GameObject*, Pending> pending;
    std::vector<std::pair<GameObject*, bool>> actives;
    for (const AnimationTrack& t : tracks) {
        GameObject* g = Resolve(root, t.path);
        // A track without keys is skipped because Evaluate would return 0 and overwrite the
        // property.
        if (!g || t.keys.empty()) continue;
        float v = t.Evaluate(time);
        int p = static_cast<int>(t.property);
        switch (t.property) {
            case AnimProperty::PositionX: case AnimProperty::PositionY: case AnimProperty::PositionZ:
                pending[g].pos[p] = true;
                pending[g].posV[p] = v;
                break;
            case AnimProperty::ScaleX: case AnimProperty::ScaleY: case AnimProperty::ScaleZ:
                // Relies on the enum order: ScaleX is 3 and RotationX is 6, so ScaleY (4) lands at
                // index 1.
                pending[g].scale[p - 3] = true;
                pending[g].scaleV[p - 3] = v;
                break;
            case AnimProperty::RotationX: case AnimProperty::RotationY: case AnimProperty::RotationZ:
                pending[g].rot[p - 6] = true;
                pending[g].rotV[p - 6] = v;
                break;
            case AnimProperty::Alpha:
                if (auto* sr = g->GetComponent<SpriteRenderer>()) sr->color.a = v;
                else if (auto* a = g->GetComponent<AlphaTarget>()) a->SetAlpha(v);
                break;
            case AnimProperty::Active: actives.emplace_back(g, v >= 0.5f); break;
            case AnimProperty::Custom:
                if (t.setter) t.setter(g, v);
                break;
        }
    }
    for (auto& [g, p] : pending) {
        Transform& tr = g->transform();
        float* pos[3] = {&tr.localPosition.x, &tr.localPosition.y, &tr.localPosition.z};
        float* scale[3] = {&tr.localScale.x, &tr.localScale.y, &tr.localScale.z};
        for (int i = 0; i < 3; ++i) {
            if (p.pos[i]) *pos[i] = p.posV[i];
            if (p.scale[i]) *scale[i] = p.scaleV[i];
        }
        // Angles are set as a whole, so unkeyed axes are read back first; without a rotation track
        // the rotation is left untouched.
        if (p.rot[0] || p.rot[1] || p.rot[2]) {
            Vector3 e = tr.localEulerAngles();
            if (p.rot[0]) e.x = p.rotV[0];
            if (p.rot[1]) e.y = p.rotV[1];
            if (p.rot[2]) e.z = p.rotV[2];
            tr.SetLocalEulerAngles(e);
        }
    }
    // Active flags last: switching objects runs their enable hooks, which may read the pose.
    for (auto& [g, on] : actives)
        if (g->activeSelf() != on) g->SetActive(on);
}

std::vector<const AnimationEvent*> AnimationClip::EventsBetween(float from, float to, bool includeFrom) const {
    std::vector<const AnimationEvent*> out;
    // Leaving out from lets back-to-back spans meet without repeats: an event at 0.5 is in (0,
    // 0.5] but not in (0.5, 1].
    for (const auto& e : events)
        if ((e.time > from || (includeFrom && e.time == from)) && e.time <= to) out.push_back(&e);
    // Stable, so events at the same time keep their order in the list.
    std::stable_sort(out.begin(), out.end(), [](const auto* a, const auto* b) { return a->time < b->time; });
    return out;
}

}  // namespace eng
