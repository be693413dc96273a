// TextFormat: the game's text formatting, in the composite-format style its texts are
// written in: positional items "{index[,alignment][:format]}" with "{{" and "}}" for braces,
// over integers, floats, doubles, booleans, texts and time spans.
//
// Number formats: D[n] (integers, zero-padded), X[n]/x[n] (integers, hexadecimal), F[n]
// and N[n] (fixed decimals, N with thousands separators), G[n] (general; plain "{0}" gives
// the shortest text that reads back the same value: 90.0f -> "90"), and custom patterns of
// '0' (digit always shown), '#' (digit if significant), '.', ',' (grouping), '%' (times
// 100), quoted or escaped literals and up to three ';' sections. Rounding is to nearest,
// halves away from zero, on the exact value ("##" of 0.4 is "", of 99.6 is "100").
// Time-span formats: the standard "c" (default), "g" and "G", or custom patterns of d, h/hh,
// m/mm, s/ss, f.../F... and literals ("hh':'mm':'ss"); custom patterns never show a sign.
// Culture is invariant ('.' and ','). A malformed pattern or a missing argument logs one
// error naming the pattern and leaves that item's text as written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/TimeSpan.h"

namespace eng {

class TextFormat {
public:
    class Arg {
    public:
        enum class Kind { Int, Float, Double, Bool, Text, Span };
        Arg(int v) : kind_(Kind::Int), i_(v) {}
        Arg(long v) : kind_(Kind::Int), i_(v) {}
        Arg(long long v) : kind_(Kind::Int), i_(v) {}
        Arg(unsigned v) : kind_(Kind::Int), i_(v) {}
        Arg(unsigned long v) : kind_(Kind::Int), i_(static_cast<long long>(v)) {}
        Arg(unsigned long long v) : kind_(Kind::Int), i_(static_cast<long long>(v)) {}
        Arg(float v) : kind_(Kind::Float), d_(v) {}
        Arg(double v) : kind_(Kind::Double), d_(v) {}
        Arg(bool v) : kind_(Kind::Bool), i_(v ? 1 : 0) {}
        Arg(const char* v) : kind_(Kind::Text), s_(v ? v : "") {}
        Arg(std::string_view v) : kind_(Kind::Text), s_(v) {}
        Arg(const std::string& v) : kind_(Kind::Text), s_(v) {}
        Arg(TimeSpan v) : kind_(Kind::Span), i_(v.Ticks()) {}

    private:
        friend class TextFormat;
        Kind kind_;              // which member holds the value
        long long i_ = 0;        // Int, Bool, Span (ticks)
        double d_ = 0;           // Float, Double
        std::string_view s_;     // Text (viewed for the duration of the call)
    };

    template <class... A>
    static std::string Format(std::string_view pattern, const A&... args) {
        const Arg list[] = {Arg(args)..., Arg(0)};  // the extra element keeps the array non-empty
        return FormatArgs(pattern, list, sizeof...(A));
    }
    static std::string FormatArgs(std::string_view pattern, const Arg* args, size_t count);

    // One value with one format, as "{0:format}" would show it.
    static std::string Number(long long value, std::string_view format = {});
    static std::string Number(int value, std::string_view format = {}) { return Number(static_cast<long long>(value), format); }
    static std::string Number(double value, std::string_view format = {});
    static std::string Number(float value, std::string_view format = {});
    static std::string Span(TimeSpan value, std::string_view format = {});

private:
    static bool FormatOne(const Arg& arg, std::string_view format, std::string& out);
};

}  // namespace eng
