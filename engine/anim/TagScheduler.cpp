/*
 * Starts routines on a component and files their handles by tag in one shared table, so that a tag
 * can be counted or stopped as a group. Ended routines stay in a tag's list until Run or
 * RunningCount next prunes it.
 */
#include "engine/anim/TagScheduler.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticResets.h"

namespace engine {
namespace {

// The owner of routines started without one.
class TagSchedulerHost : public Component {};

Ref<TagSchedulerHost> gHost;

Component* Host() {
    // A host that is gone or about to be destroyed is replaced by a new one.
    if (auto* h = gHost.Get(); h && !h->IsDestroyRequested()) return h;
    GameObject* go = GameObject::Create("TagScheduler");
    DontDestroyOnLoad(go);
    gHost = go->AddComponent<TagSchedulerHost>();
    return gHost.Get();
}

}  // namespace

std::map<std::string, std::vector<RoutineHandle>>& TagScheduler::Table() {
    static std::map<std::string, std::vector<RoutineHandle>> table;
    // The static initializer registers the reset once, on the first call.
    static const bool reset = (StaticResets::Add([] { table.clear(); }), true);
    (void)reset;
    return table;
}

void TagScheduler::Prune(std::vector<RoutineHandle>& list) {
    std::erase_if(list, [](const RoutineHandle& h) { return !h.IsRunning(); });
}

RoutineHandle TagScheduler::Run(Routine routine, const std::string& tag, Component* owner) {
    Component* host = owner ? owner : Host();
    RoutineHandle h = host->StartRoutine(std::move(routine));
    auto& list = Table()[tag];
    Prune(list);
    // A routine that has already ended by now is not recorded.
    if (h.IsRunning()) list.push_back(h);
    return h;
}

int TagScheduler::Kill(const std::string& tag) {
    auto it = Table().find(tag);
    if (it == Table().end()) return 0;
    // The list leaves the table before any routine is stopped, so new routines filed under this
    // tag meanwhile do not disturb the loop.
    auto list = std::move(it->second);
    Table().erase(it);
    int n = 0;
    for (auto& h : list)
        if (h.IsRunning()) {
            h.Stop();
            ++n;
        }
    return n;
}

int TagScheduler::RunningCount(const std::string& tag) {
    auto it = Table().find(tag);
    if (it == Table().end()) return 0;
    Prune(it->second);
    return static_cast<int>(it->second.size());
}

}  // namespace engine
