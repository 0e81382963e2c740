#pragma once
// Lifetime of the current GL context. Backends announce when they make a context current and
// before they destroy it. GPU objects remember the generation they were made in: a texture that
// outlives its context (kept by a scene object past shutdown, or across tests that make a fresh
// backend) must not delete a name that now belongs to someone else.
#include <cstdint>
#include <functional>

namespace engine {

class GLContext {
public:
    // 0 while there is no context.
    static uint64_t generation() { return generation_; }
    static bool alive(uint64_t gen) { return gen != 0 && gen == generation_; }
    static bool available() { return generation_ != 0; }

    // --- backends ---
    // A context was made current; returns its generation.
    static uint64_t Created();
    // The context of generation `gen` is about to go: when it is still the current one, runs the
    // release hooks (renderer caches) and forgets it. A backend replaced by a newer one (whose
    // context is current by then) changes nothing.
    static void Destroying(uint64_t gen);

    // Hooks that free cached GPU objects before the context goes; they run once per context.
    static void AddReleaseHook(std::function<void()> hook);

    // Throws with `what` when GL reported an error since the last check.
    static void Check(const char* what);

private:
    static inline uint64_t generation_ = 0;
    static inline uint64_t counter_ = 0;
};

}  // namespace engine
