#pragma once
// What every target shares: the input as text, and a check that stops the run with a message
// when a reader breaks its own promise (a crash the sanitizers would not see).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

inline void Expect(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

// Log lines of the readers would drown the fuzzer's own output.
inline void Quiet() {
    static const bool once = [] {
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)once;
}

}  // namespace fuzz
