/*
 * Checks how a singleton is found, created and refused, and how a listener host cleans up after
 * itself. The first call to Instance takes an object already in the world or makes a kept one;
 * after the world is cleared it answers null. The log is part of the contract, so the tests
 * compare whole messages, and the order of calls before each check matters.
 */
#include <gtest/gtest.h>

#include "common/ListenerHost.h"
#include "common/Messenger.h"
#include "common/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/TestApp.h"

// Outside the anonymous namespace: the logs name the class with its namespace.
class Service : public Singleton<Service> {};
class Placed : public Singleton<Placed> {};

namespace {

class SingletonTest : public testsupport::EngineTest {};

TEST_F(SingletonTest, CreatesOneKeptObjectAndLogsOnlyOnce) {
    Service* a = Service::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->name(), "(singleton) Service");
    EXPECT_TRUE(a->gameObject()->persistent());
    EXPECT_TRUE(log.Contains(
        "[Singleton] An instance of Service is needed in the scene, so '(singleton) Service (GameObject)' was "
        "created with DontDestroyOnLoad."));
    // Without this the creation message would still be there and the check for an empty log would
    // fail.
    log.Clear();
    EXPECT_EQ(Service::Instance(), a);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(engine::World::Get().FindObjectsOfType<Service>().size(), 1u);
}

TEST_F(SingletonTest, UsesAnInstanceAlreadyInTheScene) {
    auto* placed = engine::GameObject::Create("placed here")->AddComponent<Placed>();
    EXPECT_EQ(Placed::Instance(), placed);
    EXPECT_TRUE(log.Contains("[Singleton] Using instance already created: placed here"));
}

TEST_F(SingletonTest, TwoInstancesInTheSceneLogAnError) {
    engine::GameObject::Create("one")->AddComponent<Placed>();
    engine::GameObject::Create("two")->AddComponent<Placed>();
    // Which of the two comes back is left open; only a non-null result and the error line are
    // required.
    EXPECT_NE(Placed::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(
        "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the "
        "scene might fix it."));
}

TEST_F(SingletonTest, NoNewInstanceAfterTheInstanceWasDestroyed) {
    Service::Instance();
    // This destroys the kept object as well, and the next call must not bring it back.
    engine::World::Get().Clear();  // shutdown
    log.Clear();
    EXPECT_EQ(Service::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(
        "[Singleton] Instance 'Service' already destroyed on application quit. Won't create again - returning null."));
}

struct Dialog : ListenerHost {
    int hits = 0;
    void OnHit() { ++hits; }
};

TEST_F(SingletonTest, DestroyingAListenerHostRemovesEveryListenerItRegistered) {
    auto* d = engine::GameObject::Create("dialog")->AddComponent<Dialog>();
    d->AddListener("ev_a", Callback<>(d, &Dialog::OnHit));
    d->AddListener("ev_b", Callback<int>([](int) {}));
    // The same object and method under the same event is a duplicate and throws. The first
    // registration must survive that, so the single broadcast raises hits to 1.
    EXPECT_THROW(d->AddListener("ev_a", Callback<>(d, &Dialog::OnHit)), std::invalid_argument);
    EXPECT_EQ(Messenger::HandlerCount("ev_a"), 1u);
    Messenger::Broadcast("ev_a");
    EXPECT_EQ(d->hits, 1);
    // Both entries must go, including ev_b, whose lambda holds no reference to the dialog.
    engine::DestroyImmediate(d->gameObject());
    EXPECT_FALSE(Messenger::HasEntry("ev_a"));
    EXPECT_FALSE(Messenger::HasEntry("ev_b"));
}

}  // namespace
