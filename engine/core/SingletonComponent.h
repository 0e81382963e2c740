#pragma once
// One component instance per class, found in the loaded scenes or created on a kept object the first
// time it is asked for. After the instance has been destroyed (at shutdown) none is made again.
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/World.h"

namespace engine {

template <class T>
class SingletonComponent : public Component {
public:
    static T* Instance() {
        if (applicationIsQuitting) {
            Log::Warning("[Singleton] Instance '" + FullName() +
                         "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard guard(Lock());
        if (!_instance) {
            RegisterReset();
            _instance = World::Get().FindObjectOfType<T>();
            if (World::Get().FindObjectsOfType<T>().size() > 1) {
                Log::Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopenning the scene might fix it.");
                return _instance.Get();
            }
            if (!_instance) {
                auto* go = GameObject::Create("(singleton) " + FullName());
                _instance = go->AddComponent<T>();
                DontDestroyOnLoad(go);
                Log::Info("[Singleton] An instance of " + FullName() + " is needed in the scene, so '" + go->name() +
                          " (GameObject)' was created with DontDestroyOnLoad.");
            } else {
                Log::Info("[Singleton] Using instance already created: " + _instance->gameObject()->name());
            }
        }
        return _instance.Get();
    }


    // The class's name with its namespace, written with dots as the logs show it.
    static std::string FullName() {
        const std::string s = detail::Demangle(typeid(T).name());
        std::string dotted;
        dotted.reserve(s.size());
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == ':' && i + 1 < s.size() && s[i + 1] == ':') {
                dotted += '.';
                ++i;
            } else {
                dotted += s[i];
            }
        }
        return dotted;
    }

protected:
    // Subclasses that override OnDestroy call this one too.
    void OnDestroy() override {
        RegisterReset();  // an instance added by hand still lets tests start afresh
        applicationIsQuitting = true;
    }

private:
    static std::mutex& Lock() {
        static std::mutex m;
        return m;
    }
    static void RegisterReset() {
        static bool registered = false;
        if (registered) return;
        registered = true;
        StaticResets::Add([] {
            _instance.Reset();
            applicationIsQuitting = false;
        });
    }
    static inline Ref<T> _instance;
    static inline bool applicationIsQuitting = false;
};

}  // namespace engine
