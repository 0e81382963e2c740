#pragma once
// A process-wide table from event name to an ordered chain of handlers, all of one signature.
// Each instantiation (one per Tag) is an independent bus with its own tables; a bus class derives
// from it. The Tag supplies the handler template's display name and what happens on the first add:
//
//   struct Tag {
//       static constexpr const char* kHandlerName = "Callback";
//       static void OnFirstAdd();          // e.g. create the object that cleans the bus at shutdown
//   };
#include <cxxabi.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"

namespace engine {

namespace detail {
inline std::string Demangle(const char* name) {
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string s = status == 0 && out ? out : name;
    std::free(out);
    return s;
}
// Broadcast arguments are matched by their plain type; string literals count as std::string.
template <class T>
struct BusArg {
    using type = std::decay_t<T>;
};
template <>
struct BusArg<const char*> {
    using type = std::string;
};
template <>
struct BusArg<char*> {
    using type = std::string;
};
template <size_t N>
struct BusArg<const char (&)[N]> {
    using type = std::string;
};
template <size_t N>
struct BusArg<char (&)[N]> {
    using type = std::string;
};
}  // namespace detail

template <class Tag>
class EventBus {
public:
    // A bad add or remove.
    class ListenerException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    // A broadcast whose arguments do not match the listeners'.
    class BroadcastException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    template <class... A>
    static void AddListener(const std::string& eventType, const Delegate<A...>& handler) {
        auto& chain = Table()[eventType];  // an empty entry is created first, whatever follows
        if (!chain.handlers.empty() && chain.signature != typeid(Delegate<A...>)) {
            throw ListenerException(
                "Attempting to add listener with inconsistent signature for event type " + eventType +
                ". Current listeners have type " + chain.signatureName + " and listener being added has type " +
                SignatureName<A...>());
        }
        if (chain.handlers.empty()) {
            chain.signature = typeid(Delegate<A...>);
            chain.signatureName = SignatureName<A...>();
        }
        chain.handlers.push_back(std::make_shared<Holder<A...>>(handler));
        Tag::OnFirstAdd();
    }

    template <class... A>
    static void RemoveListener(const std::string& eventType, const Delegate<A...>& handler) {
        auto& table = Table();
        auto it = table.find(eventType);
        if (it == table.end()) return;
        Chain& chain = it->second;
        if (chain.handlers.empty()) {
            throw ListenerException("Attempting to remove listener with for event type \"" +
                                                  eventType + "\" but current listener is null.");
        }
        if (chain.signature != typeid(Delegate<A...>)) {
            throw ListenerException(
                "Attempting to remove listener with inconsistent signature for event type " + eventType +
                ". Current listeners have type " + chain.signatureName +
                " and listener being removed has type " + SignatureName<A...>());
        }
        for (auto h = chain.handlers.rbegin(); h != chain.handlers.rend(); ++h) {
            if (static_cast<Holder<A...>*>(h->get())->handler == handler) {
                chain.handlers.erase(std::next(h).base());
                break;
            }
        }
        if (chain.handlers.empty()) table.erase(it);
    }

    template <class... A>
    static void Broadcast(const std::string& eventType, A&&... args) {
        BroadcastAs<typename detail::BusArg<A&&>::type...>(eventType, std::forward<A>(args)...);
    }

    // Broadcast with the signature given explicitly.
    template <class... S, class... A>
    static void BroadcastAs(const std::string& eventType, A&&... args) {
        auto& table = Table();
        auto it = table.find(eventType);
        if (it == table.end()) return;
        if (it->second.handlers.empty() || it->second.signature != typeid(Delegate<S...>)) {
            throw BroadcastException("Broadcasting message \"" + eventType +
                                                   "\" but listeners have a different signature than the "
                                                   "broadcaster.");
        }
        // Handlers added or removed by a handler do not change this broadcast.
        auto handlers = it->second.handlers;
        for (auto& h : handlers) static_cast<Holder<S...>*>(h.get())->handler(args...);
    }

    static void MarkAsPermanent(const std::string& eventType) { Permanent().push_back(eventType); }

    static void Cleanup() {
        auto& table = Table();
        std::vector<std::string> remove;
        for (auto& [name, chain] : table)
            if (std::find(Permanent().begin(), Permanent().end(), name) == Permanent().end()) remove.push_back(name);
        for (auto& name : remove) table.erase(name);
    }

    static void PrintEventTable() {
        Log::Info("\t\t\t=== MESSENGER PrintEventTable ===");
        for (auto& [name, chain] : Table()) Log::Info("\t\t\t" + name + "\t\t" + chain.signatureName);
        Log::Info("\n");
    }

    // Read access for tests and tools.
    static bool HasEntry(const std::string& eventType) { return Table().count(eventType) > 0; }
    static size_t HandlerCount(const std::string& eventType) {
        auto it = Table().find(eventType);
        return it == Table().end() ? 0 : it->second.handlers.size();
    }
    static const std::vector<std::string>& permanentMessages() { return Permanent(); }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class... A>
    struct Holder : HolderBase {
        explicit Holder(const Delegate<A...>& h) : handler(h) {}
        Delegate<A...> handler;
    };
    struct Chain {
        std::type_index signature = typeid(void);
        std::string signatureName;
        std::vector<std::shared_ptr<HolderBase>> handlers;
    };

    template <class... A>
    static std::string SignatureName() {
        std::string s = Tag::kHandlerName;
        if constexpr (sizeof...(A) > 0) {
            s += "<";
            bool first = true;
            ((s += (first ? "" : ", ") + detail::Demangle(typeid(A).name()), first = false), ...);
            s += ">";
        }
        return s;
    }

    static std::map<std::string, Chain>& Table() {
        static std::map<std::string, Chain> table;
        return table;
    }
    static std::vector<std::string>& Permanent() {
        static std::vector<std::string> list;
        return list;
    }
};

}  // namespace engine
