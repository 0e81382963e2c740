#pragma once
// Scenes by name. A scene is a list of loading steps (run one per frame while the scene loads
// in the background) and a builder that creates its objects when the scene is activated.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SceneDefinition {
    std::vector<std::function<void()>> loadSteps;
    std::function<void()> build;
};

// Progress of an asynchronous scene load. Activation waits at progress 0.9 while
// allowSceneActivation is false.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    std::string scene_;
    size_t step_ = 0;
};

class SceneManager {
public:
    static void Register(const std::string& name, SceneDefinition definition);
    static bool Has(const std::string& name);
    // Replaces the current scene at once: every object not kept across scene changes goes.
    static void LoadScene(const std::string& name);
    // Loads over the next frames; the old scene stays until activation.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static const std::string& activeSceneName();
    static void Clear();

private:
    static void PollLoads();
};

}  // namespace engine
