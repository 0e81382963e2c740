#pragma once
// A callable handler that can be compared: two delegates are equal when they call the same member
// function of the same object, or when one is a copy of the other. Event buses rely on this to
// remove exactly what was added.
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace engine {

namespace detail {
inline uint64_t NextDelegateId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
template <class M>
std::string MemberKey(M m) {
    std::string key(sizeof(M), '\0');
    std::memcpy(key.data(), &m, sizeof(M));
    return key;
}
}  // namespace detail

template <class... A>
class Delegate {
public:
    Delegate() = default;

    template <class C>
    Delegate(C* object, void (C::*method)(A...))
        : fn_([object, method](A... args) { (object->*method)(args...); }),
          target_(object),
          key_(detail::MemberKey(method)) {}

    // Any other callable (a lambda, a free function). Copies of it compare equal.
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Delegate> && std::is_invocable_v<F&, A...>)
    Delegate(F f) : fn_(std::move(f)), key_("#" + std::to_string(detail::NextDelegateId())) {}

    void operator()(A... args) const { fn_(args...); }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool operator==(const Delegate& o) const { return target_ == o.target_ && key_ == o.key_; }
    const void* target() const { return target_; }

private:
    std::function<void(A...)> fn_;
    const void* target_ = nullptr;
    std::string key_;
};

}  // namespace engine
