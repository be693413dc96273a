// Ref<T>: a non-owning handle to an engine Object that knows when its target is gone.
// Reading a Ref whose object was destroyed yields nullptr, never a dangling pointer.
#pragma once

#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace eng {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: implicit, like a pointer
    Ref(T* p) { Assign(p); }  // NOLINT: implicit, like a pointer
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {  // NOLINT: implicit upcast
        Assign(o.get());
    }

    Ref& operator=(T* p) {
        Assign(p);
        return *this;
    }

    T* get() const { return (token_ && *token_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT: reads like a pointer in game code

    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

private:
    void Assign(T* p) {
        ptr_ = p;
        if (p) token_ = static_cast<const Object*>(p)->LifeToken();
        else token_.reset();
    }

    T* ptr_ = nullptr;                     // the target, valid while *token_ is true
    std::shared_ptr<const bool> token_;    // the target's liveness flag
};

template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b) { return a.get() == b.get(); }
template <class T, class U>
bool operator!=(const Ref<T>& a, const Ref<U>& b) { return a.get() != b.get(); }
template <class T>
bool operator==(const Ref<T>& a, std::nullptr_t) { return a.get() == nullptr; }
template <class T>
bool operator!=(const Ref<T>& a, std::nullptr_t) { return a.get() != nullptr; }

}  // namespace eng
