/*
 * Checks an event bus that maps names to handlers, where the handlers already present fix the
 * argument types an event accepts. Tests register callbacks bound to a recording object,
 * broadcast, and compare the recorded calls, which shows order and arguments together. Adding,
 * removing or broadcasting with other types raises an exception, while an unknown name is quietly
 * ignored. The table is reached through static functions and so is shared state; clearing the
 * world empties it through a helper object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adsdk/PubSub.h"
#include "common/Messenger.h"
#include "engine/core/World.h"
#include "support/TestApp.h"

namespace {

// Each handler appends its name and arguments as text, so one list comparison covers which
// handlers ran, in what order and with what values.
struct Listener {
    std::vector<std::string> calls;
    void OnNone() { calls.push_back("none"); }
    void OnInt(int v) { calls.push_back("int " + std::to_string(v)); }
    void OnTwo(int a, std::string b) { calls.push_back("two " + std::to_string(a) + b); }
    void OnOther() { calls.push_back("other"); }
};

// GoogleTest builds a new fixture for each test, so the call list starts empty. Callbacks hold the
// address of this member and are usable only while the fixture lives.
class MessengerTest : public testsupport::EngineTest {
protected:
    Listener l;
};

// With no handlers there is no signature to compare, so any arguments are accepted.
TEST_F(MessengerTest, BroadcastWithoutListenersDoesNothing) {
    EXPECT_NO_THROW(Messenger::Broadcast("nobody_listens"));
    EXPECT_NO_THROW(Messenger::Broadcast("nobody_listens", 3));
}

TEST_F(MessengerTest, InconsistentAddRaisesAndKeepsExistingHandlers) {
    Messenger::AddListener("ev", Callback<>(&l, &Listener::OnNone));
    // A plain try is used because the message is checked too: it must name the event and both
    // callback types.
    try {
        Messenger::AddListener("ev", Callback<int>(&l, &Listener::OnInt));
        FAIL() << "expected ListenerException";
    } catch (const Messenger::ListenerException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Attempting to add listener with inconsistent signature for event type ev. Current listeners "
                  "have type Callback and listener being added has type Callback<int>");
    }
    // The refused add must leave the table as it was, so the first handler still answers and is
    // called once.
    Messenger::Broadcast("ev");
    EXPECT_EQ(l.calls, (std::vector<std::string>{"none"}));
}

TEST_F(MessengerTest, BroadcastWithWrongSignatureRaises) {
    Messenger::AddListener("two", Callback<int, std::string>(&l, &Listener::OnTwo));
    EXPECT_THROW(Messenger::Broadcast("two", 1), Messenger::BroadcastException);
    try {
        Messenger::Broadcast("two", 1);
    } catch (const Messenger::BroadcastException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Broadcasting message \"two\" but listeners have a different signature than the broadcaster.");
    }
    Messenger::Broadcast("two", 7, "x");  // a string literal counts as a string
    // A single entry also proves that the two refused broadcasts reached no handler before
    // raising.
    EXPECT_EQ(l.calls, (std::vector<std::string>{"two 7x"}));
}

TEST_F(MessengerTest, RemovingTheOnlyHandlerDropsTheEntry) {
    Messenger::AddListener("ev", Callback<int>(&l, &Listener::OnInt));
    // This is a newly built callback, so removal has to match by target object and method, not by
    // callback instance.
    Messenger::RemoveListener("ev", Callback<int>(&l, &Listener::OnInt));
    EXPECT_FALSE(Messenger::HasEntry("ev"));
    EXPECT_NO_THROW(Messenger::Broadcast("ev", 1));
    EXPECT_TRUE(l.calls.empty());
}

TEST_F(MessengerTest, RemovingFromAnUnknownEventDoesNothingForAnyArity) {
    EXPECT_NO_THROW(Messenger::RemoveListener("unknown", Callback<>(&l, &Listener::OnNone)));
    EXPECT_NO_THROW(Messenger::RemoveListener("unknown", Callback<int>(&l, &Listener::OnInt)));
    EXPECT_NO_THROW(Messenger::RemoveListener("unknown", Callback<int, std::string>(&l, &Listener::OnTwo)));
}

// Unlike with an unknown name, the event has an entry here, so the types are compared and the
// mismatch raises.
TEST_F(MessengerTest, RemovingWithInconsistentSignatureRaises) {
    Messenger::AddListener("ev", Callback<>(&l, &Listener::OnNone));
    EXPECT_THROW(Messenger::RemoveListener("ev", Callback<int>(&l, &Listener::OnInt)), Messenger::ListenerException);
}

// The list is none, other, none before the removal. Dropping the last match leaves none, other;
// dropping the first would leave other, none.
TEST_F(MessengerTest, SameHandlerTwiceIsCalledTwiceAndRemovedOnce) {
    Messenger::AddListener("ev", Callback<>(&l, &Listener::OnNone));
    Messenger::AddListener("ev", Callback<>(&l, &Listener::OnOther));
    Messenger::AddListener("ev", Callback<>(&l, &Listener::OnNone));
    Messenger::RemoveListener("ev", Callback<>(&l, &Listener::OnNone));  // the last occurrence goes
    Messenger::Broadcast("ev");
    EXPECT_EQ(l.calls, (std::vector<std::string>{"none", "other"}));
}

// A broadcast works on the handlers present when it began. The first round therefore runs self and
// OnOther but not late, and the second runs late because the change has taken effect by then.
TEST_F(MessengerTest, HandlersChangedDuringBroadcastDoNotChangeThatBroadcast) {
    Listener other;
    Callback<> late(&other, &Listener::OnNone);
    // Declared before it is assigned so that the lambda can capture it by reference and remove
    // itself.
    Callback<> self;
    self = Callback<>([&] {
        l.calls.push_back("first");
        Messenger::AddListener("ev", late);
        Messenger::RemoveListener("ev", self);
    });
    Messenger::AddListener("ev", self);
    Messenger::AddListener("ev", Callback<>(&l, &Listener::OnOther));
    Messenger::Broadcast("ev");
    EXPECT_EQ(l.calls, (std::vector<std::string>{"first", "other"}));
    EXPECT_TRUE(other.calls.empty());
    Messenger::Broadcast("ev");
    EXPECT_EQ(other.calls, (std::vector<std::string>{"none"}));
}

// The mark belongs to the event name, and Cleanup drops the unmarked entry together with its
// handler.
TEST_F(MessengerTest, CleanupKeepsExactlyThePermanentEntries) {
    Messenger::AddListener("keep", Callback<>(&l, &Listener::OnNone));
    Messenger::AddListener("drop", Callback<>(&l, &Listener::OnNone));
    Messenger::MarkAsPermanent("keep");
    Messenger::Cleanup();
    EXPECT_TRUE(Messenger::HasEntry("keep"));
    EXPECT_FALSE(Messenger::HasEntry("drop"));
}

TEST_F(MessengerTest, HelperCleansTheBusAtShutdownAndBusesAreIndependent) {
    Messenger::AddListener("shared_name", Callback<>(&l, &Listener::OnNone));
    OndrelSDK::PubSub::AddListener("shared_name", OndrelSDK::Action<>([&] { l.calls.push_back("sdk"); }));
    // The helper object must be in the world, since clearing the world is what empties the bus
    // below.
    ASSERT_NE(engine::World::Get().Find("MessengerHelper"), nullptr);
    OndrelSDK::PubSub::Broadcast("shared_name");
    // Both buses hold the same name, but only the handler of the bus that broadcast has run.
    EXPECT_EQ(l.calls, (std::vector<std::string>{"sdk"}));
    engine::World::Get().Clear();  // what shutdown does: the helpers are disabled
    EXPECT_FALSE(Messenger::HasEntry("shared_name"));
    EXPECT_FALSE(OndrelSDK::PubSub::HasEntry("shared_name"));
}

TEST_F(MessengerTest, PrintEventTableWritesHeaderEntriesAndEnd) {
    Messenger::AddListener("game_poly_ready", Callback<>(&l, &Listener::OnNone));
    Messenger::PrintEventTable();
    EXPECT_TRUE(log.Contains("\t\t\t=== MESSENGER PrintEventTable ==="));
    // Three tabs lead each line, and two separate the event name from its callback type.
    EXPECT_TRUE(log.Contains("\t\t\tgame_poly_ready\t\tCallback"));
    EXPECT_TRUE(log.Contains("\n"));
}

}  // namespace
