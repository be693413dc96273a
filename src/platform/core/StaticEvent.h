// StaticEvent<Args...>: a process-wide ordered list of handlers.
// Raising calls a snapshot of the handlers in the order they were added, so a handler that
// removes itself or another during the raise does not change the current raise. Adding the
// same key twice calls it twice; Remove takes away the most recently added entry of a key.
// Raising an event with no handler does nothing.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class StaticEvent {
public:
    using Handler = std::function<void(Args...)>;

    // key identifies the handler for Remove (usually the listening component).
    void Add(const void* key, Handler fn) { handlers_.push_back({key, std::move(fn)}); }
    void Remove(const void* key) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
            if (it->key == key) {
                handlers_.erase(std::next(it).base());
                return;
            }
    }
    void Clear() { handlers_.clear(); }
    bool HasHandlers() const { return !handlers_.empty(); }
    int Count() const { return static_cast<int>(handlers_.size()); }

    void Raise(Args... args) const {
        if (handlers_.empty()) return;
        std::vector<Entry> snapshot = handlers_;
        for (auto& e : snapshot) e.fn(args...);
    }

private:
    struct Entry {
        const void* key;  // who added it
        Handler fn;       // what to call
    };
    std::vector<Entry> handlers_;  // in the order added
};

}  // namespace eng
