#pragma once
// Small helpers the play classes share: pi as a float, and numbers in the log lines' text form.
#include <cstdio>
#include <string>

namespace play {

inline constexpr float kPi = 3.14159265358979f;

// The default decimal text form: shortest that reads back, no trailing zeros ("%g").
inline std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

}  // namespace play
