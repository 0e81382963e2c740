/*
 * Components are added to objects, frames are stepped, and the hooks that run are compared with an
 * expected list. Recorder writes its tag and the hook's name to a global trace, so one comparison
 * checks both which hooks ran and in what order. Frames last 1/60 s and a fixed step 0.02 s, which
 * decides where FixedUpdate appears. Other tests look at casts, transforms and scene changes
 * through the same engine setup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "support/TestApp.h"

using namespace engine;

namespace {

// The hooks have no access to the test fixture, so the trace is global. It has to be cleared for
// each test, and again inside a test when earlier entries do not matter.
std::vector<std::string> gTrace;

struct Recorder : Component {
    // A test can change the tag only after AddComponent returns. On an active object Awake and
    // OnEnable have run by then and were recorded as "r".
    std::string tag = "r";
    void Awake() override { gTrace.push_back(tag + ":Awake"); }
    void OnEnable() override { gTrace.push_back(tag + ":OnEnable"); }
    void Start() override { gTrace.push_back(tag + ":Start"); }
    void Update() override { gTrace.push_back(tag + ":Update"); }
    void FixedUpdate() override { gTrace.push_back(tag + ":FixedUpdate"); }
    void LateUpdate() override { gTrace.push_back(tag + ":LateUpdate"); }
    void OnDisable() override { gTrace.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { gTrace.push_back(tag + ":OnDestroy"); }
    void OnApplicationPause(bool p) override { gTrace.push_back(tag + (p ? ":Pause" : ":Resume")); }
    void OnApplicationQuit() override { gTrace.push_back(tag + ":Quit"); }
};

// A class with one routine of its own, and one with none.
struct LateOnly : Component {
    std::string tag = "late";
    void LateUpdate() override { gTrace.push_back(tag + ":LateUpdate"); }
};
struct Plain : Component {};
// Inherits LateUpdate and adds nothing; it gives the cast test a class that must also be accepted
// as its base.
struct LateChild : LateOnly {};

class LifecycleTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cleared after the base setup, so each test begins with an empty trace.
        gTrace.clear();
    }
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    GameObject::Create("a")->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent, while Start waits for the first frame.
    EXPECT_EQ(gTrace, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    gTrace.clear();
    Frames(1);  // 1/60 s: no fixed step is due yet
    EXPECT_EQ(gTrace, (std::vector<std::string>{"r:Start", "r:Update", "r:LateUpdate"}));
    gTrace.clear();
    Frames(1);  // 2/60 s > 0.02 s: one fixed step before Update
    EXPECT_EQ(gTrace, (std::vector<std::string>{"r:FixedUpdate", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, PassesVisitOnlyClassesWithTheRoutineInCreationOrder) {
    World& w = World::Get();
    // The passes may already hold other components, so the test compares growth and not absolute
    // sizes.
    const size_t update0 = w.PassSize(World::kUpdate), late0 = w.PassSize(World::kLateUpdate);
    auto* go = GameObject::Create("mixed");
    go->AddComponent<Plain>();
    auto* first = go->AddComponent<Recorder>();
    first->tag = "r1";
    go->AddComponent<LateOnly>();
    auto* second = GameObject::Create("other")->AddComponent<Recorder>();
    second->tag = "r2";
    gTrace.clear();
    Frames(1);
    // Start runs for both recorders before either Update. Within LateUpdate the order is that of
    // creation, which puts "late" between r1 and r2.
    EXPECT_EQ(gTrace, (std::vector<std::string>{"r1:Start", "r2:Start", "r1:Update", "r2:Update", "r1:LateUpdate",
                                                "late:LateUpdate", "r2:LateUpdate"}));
    // Once seen, classes without a routine are out of its pass (the two transforms and Plain
    // leave Update; LateOnly leaves it too), and a later one of them never enters.
    EXPECT_EQ(w.PassSize(World::kUpdate), update0 + 2);
    // Three classes' worth of objects count here: r1, late and r2, while just the two recorders
    // count for Update.
    EXPECT_EQ(w.PassSize(World::kLateUpdate), late0 + 3);
    GameObject::Create("late")->AddComponent<Plain>();
    EXPECT_EQ(w.PassSize(World::kUpdate), update0 + 2);
    // A disabled component stays in its pass but is skipped; a destroyed one leaves it.
    first->SetEnabled(false);
    gTrace.clear();
    Frames(1);
    // This is the second frame, so a fixed step is due as well. The disabled r1 is missing from
    // all three passes, and its OnDisable was cleared away above.
    EXPECT_EQ(gTrace, (std::vector<std::string>{"r2:FixedUpdate", "r2:Update", "late:LateUpdate",
                                                "r2:LateUpdate"}));
    Destroy(second->gameObject());
    Frames(1);
    // The one left is r1, which keeps its place although it is disabled.
    EXPECT_EQ(w.PassSize(World::kUpdate), update0 + 1);
}

TEST_F(LifecycleTest, ComponentCastAnswersAsDynamicCastForEveryClassInAnyOrder) {
    auto* go = GameObject::Create("kinds");
    Component* late = go->AddComponent<LateOnly>();
    Component* child = go->AddComponent<LateChild>();
    Component* plain = go->AddComponent<Plain>();
    Component* transform = go->transform();
    // Alternating classes, each asked more than once: the remembered answer is per class.
    const std::vector<Component*> order = {late, plain, child, late, transform, child, plain, late, nullptr};
    for (Component* c : order) {
        EXPECT_EQ(ComponentCast<LateOnly>(c), dynamic_cast<LateOnly*>(c));
        EXPECT_EQ(ComponentCast<LateChild>(c), dynamic_cast<LateChild*>(c));
        EXPECT_EQ(ComponentCast<Transform>(c), dynamic_cast<Transform*>(c));
    }
}

TEST_F(LifecycleTest, InactiveObjectWakesOnActivationAndChildrenFollowParent) {
    auto* parent = GameObject::Create("parent");
    parent->SetActive(false);
    auto* child = GameObject::Create("child", parent->transform());
    auto* r = child->AddComponent<Recorder>();
    // Under an inactive parent even Awake is put off. The child's own flag stays true, so
    // activating the parent is enough to wake it.
    EXPECT_TRUE(gTrace.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    // The search by type passes over components on inactive objects.
    EXPECT_EQ(World::Get().FindObjectOfType<Recorder>(), nullptr);

    parent->SetActive(true);
    EXPECT_EQ(gTrace, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    EXPECT_EQ(World::Get().FindObjectOfType<Recorder>(), r);
    gTrace.clear();
    parent->SetActive(false);
    EXPECT_EQ(gTrace, (std::vector<std::string>{"r:OnDisable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndClearsHandles) {
    auto* go = GameObject::Create("doomed");
    auto* child = GameObject::Create("child", go->transform());
    child->AddComponent<Recorder>()->tag = "c";
    // Ref becomes null when its object is destroyed; a raw pointer such as child would be left
    // dangling after the frame.
    Ref<GameObject> ref(go);
    Ref<Recorder> childRef(child->GetComponent<Recorder>());
    Frames(1);
    gTrace.clear();
    Destroy(go);
    EXPECT_TRUE(ref != nullptr);  // still there for the rest of the frame
    Frames(1);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_TRUE(childRef == nullptr);
    // The doomed component still takes part in the whole frame; OnDisable and OnDestroy come after
    // LateUpdate. The child goes with its parent.
    EXPECT_EQ(gTrace, (std::vector<std::string>{"c:FixedUpdate", "c:Update", "c:LateUpdate", "c:OnDisable", "c:OnDestroy"}));
}

TEST_F(LifecycleTest, SiblingOrderAndReparentingKeepWorldPosition) {
    auto* root = GameObject::Create("root");
    root->transform()->SetLocalPosition({10, 0, 0});
    root->transform()->SetLocalScale({2, 2, 2});
    auto* a = GameObject::Create("a", root->transform());
    auto* b = GameObject::Create("b", root->transform());
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0), b->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(root->transform()->Find("a"), a->transform());

    auto* loose = GameObject::Create("loose");
    loose->transform()->SetPosition({14, 2, 0});
    // World position is kept, so the local one is worked out from the parent at 10 with scale 2: x
    // is (14 - 10) / 2 = 2 and y is 2 / 2 = 1.
    loose->transform()->SetParent(root->transform());
    glm::vec3 local = loose->transform()->localPosition();
    EXPECT_FLOAT_EQ(local.x, 2);
    EXPECT_FLOAT_EQ(local.y, 1);
    glm::vec3 world = loose->transform()->position();
    EXPECT_FLOAT_EQ(world.x, 14);
    EXPECT_FLOAT_EQ(world.y, 2);
    // World matrices read once follow a later move of an ancestor and a change of parent.
    root->transform()->SetLocalPosition({20, 0, 0});
    EXPECT_FLOAT_EQ(loose->transform()->position().x, 24);
    // With false the local position is kept instead, and the object moves in the world. Its local
    // x of 2 is now added to a's 1, then scaled by the root's 2 and moved by 20, which gives 26.
    loose->transform()->SetParent(a->transform(), false);
    a->transform()->SetLocalPosition({1, 0, 0});
    EXPECT_FLOAT_EQ(loose->transform()->position().x, 20 + 2 * (1 + 2));
}

TEST_F(LifecycleTest, KeptObjectsSurviveSceneChangeAndAsyncLoadHoldsAtNinetyPercent) {
    int built = 0;
    int steps = 0;
    // A scene has loading steps and a builder. The steps run while activation is held back; the
    // builder waits for permission.
    SceneManager::Register("next", SceneDefinition{{[&] { ++steps; }, [&] { ++steps; }}, [&] {
                                                       ++built;
                                                       GameObject::Create("fresh");
                                                   }});
    auto* kept = GameObject::Create("kept");
    DontDestroyOnLoad(kept);
    Ref<GameObject> keptRef(kept);
    Ref<GameObject> goneRef(GameObject::Create("gone"));

    auto op = SceneManager::LoadSceneAsync("next");
    // Set before the first frame, so the load cannot finish by itself. It stops at 0.9 with both
    // steps done and the old scene still in place.
    op->allowSceneActivation = false;
    Frames(5);
    EXPECT_EQ(steps, 2);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(built, 0);
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(keptRef != nullptr);
    EXPECT_TRUE(goneRef == nullptr);
    EXPECT_NE(World::Get().Find("fresh"), nullptr);
    // The registered functions refer to built and steps, which end with this test, so the
    // registration must not outlive it.
    SceneManager::Clear();
}

TEST_F(LifecycleTest, PauseAndQuitReachComponents) {
    GameObject::Create("a")->AddComponent<Recorder>();
    gTrace.clear();
    Engine::SetPaused(true);
    Engine::SetPaused(true);  // no second notice
    Engine::SetPaused(false);
    // Components hear of the quit while they are still enabled, and are then disabled and
    // destroyed like any other.
    Engine::Shutdown();
    EXPECT_EQ(gTrace, (std::vector<std::string>{"r:Pause", "r:Resume", "r:Quit", "r:OnDisable", "r:OnDestroy"}));
}

}  // namespace
