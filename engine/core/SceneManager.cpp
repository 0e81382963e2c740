/*
 * Keeps scene definitions by name and switches between them, either at once or through loads
 * polled by the engine. LoadScene runs the loading steps in a row, while LoadSceneAsync queues an
 * operation that PollLoads advances. Both end in Activate, which unloads the old objects and calls
 * the builder.
 */
#include "engine/core/SceneManager.h"

#include <map>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
struct State {
    std::map<std::string, SceneDefinition> scenes;
    std::string active;
    std::vector<std::shared_ptr<AsyncOperation>> loading;
    int pollId = 0;
};
State& S() {
    static State s;
    return s;
}

const SceneDefinition& Lookup(const std::string& name) {
    auto it = S().scenes.find(name);
    if (it == S().scenes.end()) throw std::runtime_error("no scene named " + name);
    return it->second;
}

void Activate(const std::string& name) {
    // Looked up first, so an unknown name throws while the old scene is still intact.
    const SceneDefinition& def = Lookup(name);
    World::Get().UnloadSceneObjects();
    S().active = name;
    if (def.build) def.build();
}

}  // namespace

// Runs once per frame while scenes load: one loading step per frame.
void SceneManager::PollLoads() {
    // A copy, because finished operations are erased below and a step or builder may queue another
    // load.
    auto ops = S().loading;
    for (auto& op : ops) {
        const SceneDefinition& def = Lookup(op->scene_);
        if (op->step_ < def.loadSteps.size()) {
            def.loadSteps[op->step_++]();
            // With three steps the progress reads 0.3, 0.6, 0.9; activation comes in a later poll
            // at the earliest.
            op->progress_ = 0.9f * static_cast<float>(op->step_) / static_cast<float>(def.loadSteps.size());
            continue;
        }
        op->progress_ = 0.9f;
        if (!op->allowSceneActivation) continue;
        // Removed before activation, so a builder that throws is not run again on the next poll.
        std::erase(S().loading, op);
        Activate(op->scene_);
        op->progress_ = 1.0f;
        op->done_ = true;
    }
}

void SceneManager::Register(const std::string& name, SceneDefinition definition) {
    S().scenes[name] = std::move(definition);
}

bool SceneManager::Has(const std::string& name) { return S().scenes.count(name) > 0; }

void SceneManager::LoadScene(const std::string& name) {
    const SceneDefinition& def = Lookup(name);
    for (auto& step : def.loadSteps) step();
    Activate(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    // Called for its exception: an unknown name fails here rather than in a later poll.
    Lookup(name);
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    S().loading.push_back(op);
    if (!S().pollId) S().pollId = Engine::AddPoll(&SceneManager::PollLoads);
    return op;
}

const std::string& SceneManager::activeSceneName() { return S().active; }

void SceneManager::Clear() {
    S().loading.clear();
    S().active.clear();
    S().scenes.clear();
}

}  // namespace engine
