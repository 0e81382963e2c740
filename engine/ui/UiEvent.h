#pragma once
// A list of handlers that an interface element calls (a button's click, a toggle's new value, a
// scroll view's new position). Handlers are engine::Delegate, so one added as (object, &Method)
// can be removed the same way.
#include <algorithm>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

template <class... A>
class UiEvent {
public:
    void AddListener(const Delegate<A...>& handler) { handlers_.push_back(handler); }
    void RemoveListener(const Delegate<A...>& handler) {
        auto it = std::find(handlers_.begin(), handlers_.end(), handler);
        if (it != handlers_.end()) handlers_.erase(it);
    }

    void Invoke(A... args) const {
        auto copy = handlers_;  // a handler may add or remove handlers
        for (auto& h : copy)
            if (h) h(args...);
    }

private:
    std::vector<Delegate<A...>> handlers_;
};

}  // namespace engine
