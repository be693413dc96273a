// SceneEvent: a list of calls bound when a scene is composed (a button's click, an
// animation timeline's call, EnableDisableEvent's lists). Each call names the object it acts
// on; a call whose object is gone is skipped. Calls run in the order they were added.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace eng {

class SceneEvent {
public:
    // label names the operation for logs and tools ("HomeCanvesManager.SelectMode(2)").
    void AddCall(Object* target, std::function<void()> fn, std::string label = {});
    void AddListener(std::function<void()> fn, std::string label = {});  // no target object
    void RemoveAllListeners() { calls_.clear(); }
    int Count() const { return static_cast<int>(calls_.size()); }
    std::vector<std::string> Labels() const;
    void Invoke() const;

private:
    struct Call {
        Ref<Object> target;       // skipped when gone; empty for listeners without a target
        bool hasTarget = false;   // whether target must be alive
        std::function<void()> fn; // the operation with its fixed argument bound
        std::string label;        // for diagnostics
    };
    std::vector<Call> calls_;
};

}  // namespace eng
