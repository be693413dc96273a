/*
 * Keeps an ordered list of callbacks and runs them in the order they were added. Invoke walks a
 * copy, so a callback may add calls without disturbing the loop, and it skips entries whose target
 * tests false.
 */
#include "platform/core/SceneEvent.h"

namespace eng {

void SceneEvent::AddCall(Object* target, std::function<void()> fn, std::string label) {
    calls_.push_back({Ref<Object>(target), true, std::move(fn), std::move(label)});
}

void SceneEvent::AddListener(std::function<void()> fn, std::string label) {
    calls_.push_back({Ref<Object>(), false, std::move(fn), std::move(label)});
}

std::vector<std::string> SceneEvent::Labels() const {
    std::vector<std::string> out;
    for (const Call& c : calls_) out.push_back(c.label);
    return out;
}

void SceneEvent::Invoke() const {
    std::vector<Call> snapshot = calls_;
    for (const Call& c : snapshot) {
        if (c.hasTarget && !c.target) continue;
        c.fn();
    }
}

}  // namespace eng
