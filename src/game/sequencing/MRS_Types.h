// Ease and loop choices shared by the motion records of MRS_Manager (each record names them
// EaseType and LoopType). They reach the parameter-table tweens as their names, which are the
// tween library's own ease and loop names.
#pragma once

enum class MRS_EaseType {
    linear = 0,
    spring = 1,
    easeOutBack = 2,
    easeInBack = 3,
    easeInBounce = 4,
    easeOutBounce = 5,
    easeOutElastic = 6,
    easeInElastic = 7,
};

enum class MRS_LoopType { none = 0, loop = 1, pingPong = 2 };

// The name of a value as the tween library reads it ("easeOutBack"); "linear" if out of range.
inline const char* MRS_Name(MRS_EaseType e) {
    static const char* const names[] = {"linear",       "spring",        "easeOutBack",    "easeInBack",
                                        "easeInBounce", "easeOutBounce", "easeOutElastic", "easeInElastic"};
    int i = static_cast<int>(e);
    return i >= 0 && i < 8 ? names[i] : names[0];
}

// "none", "loop" or "pingPong"; "none" if out of range.
inline const char* MRS_Name(MRS_LoopType l) {
    static const char* const names[] = {"none", "loop", "pingPong"};
    int i = static_cast<int>(l);
    return i >= 0 && i < 3 ? names[i] : names[0];
}
