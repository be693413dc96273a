// StaticEvent<Args...>: a process-wide ordered list of handlers.
// Raising calls a snapshot of the handlers in the order they were added, so a handler that
// removes itself or another during the raise does not change the current raise. Adding the
// same key twice calls it twice; Remove takes away the most recently added entry of a key.
// Raising an event with no handler does nothing.
// A handler keyed by an engine Object (a component) is skipped once that object no longer
// exists, also within a raise whose snapshot still lists it: a listener destroyed at once
// by an earlier handler is never called on freed memory.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace eng {

template <class... Args>
class StaticEvent {
public:
    using Handler = std::function<void(Args...)>;

    // key identifies the handler for Remove (usually the listening component).
    void Add(const void* key, Handler fn) { handlers_.push_back({key, nullptr, Share(std::move(fn))}); }
    void Add(const Object* key, Handler fn) {
        handlers_.push_back({static_cast<const void*>(key), key ? key->LifeToken() : nullptr, Share(std::move(fn))});
    }
    void Add(std::nullptr_t, Handler fn) { Add(static_cast<const void*>(nullptr), std::move(fn)); }
    // Same conversion as Add, so a key of a class with several bases matches itself.
    void Remove(const Object* key) { Remove(static_cast<const void*>(key)); }
    void Remove(std::nullptr_t) { Remove(static_cast<const void*>(nullptr)); }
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
        for (auto& e : snapshot)
            if (!e.alive || *e.alive) (*e.fn)(args...);
    }

private:
    struct Entry {
        const void* key;                    // who added it
        std::shared_ptr<const bool> alive;  // the key object's liveness; null for other keys
        std::shared_ptr<Handler> fn;        // what to call (shared, so a snapshot copies no state)
    };
    static std::shared_ptr<Handler> Share(Handler fn) { return std::make_shared<Handler>(std::move(fn)); }
    std::vector<Entry> handlers_;  // in the order added
};

}  // namespace eng
