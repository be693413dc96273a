// SameBits: whether two values made of floats (vectors, quaternions) hold the very same bits.
// Unlike ==, +0 and -0 differ and a NaN matches itself: exactly the cases where a result
// worked out from one value may be kept for the other.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace eng {

template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(std::uint32_t) == 0);
    constexpr std::size_t n = sizeof(T) / sizeof(std::uint32_t);
    std::uint32_t x[n], y[n];
    std::memcpy(x, &a, sizeof(T));
    std::memcpy(y, &b, sizeof(T));
    for (std::size_t i = 0; i < n; ++i)
        if (x[i] != y[i]) return false;
    return true;
}

}  // namespace eng
