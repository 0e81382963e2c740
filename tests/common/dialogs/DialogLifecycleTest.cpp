// Show, close and jump of screens and pop-ups: when each callback and hook runs, how animation parts
// follow one another, the son and parent hand-over, pop-ups signing in under the top dialog, and
// the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/Messenger.h"
#include "common/UIDialog.h"
#include "common/UIFloatDialog.h"
#include "engine/anim/Animation.h"
#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"
#include "support/ScreenTest.h"

namespace {

using Events = std::vector<std::string>;

// Writes every hook into a shared list, named after its object, with the frame it ran in.
template <class Base>
class Recording : public Base {
public:
    Events* events = nullptr;
    int64_t afterShowFrame = -1;  // the frame AfterShow last ran in
    void Note(const std::string& what) {
        if (events) events->push_back(this->gameObject()->name() + "." + what);
    }
    void BeforeShow() override { Note("BeforeShow"); }
    void AfterShow() override {
        afterShowFrame = engine::Time::frameCount();
        Note("AfterShow");
    }
    void BeforeClose() override { Note("BeforeClose"); }
    void AfterClose() override { Note("AfterClose"); }
};
using RecordingDialog = Recording<UIDialog>;
using RecordingFloat = Recording<UIFloatDialog>;

class DialogTest : public testsupport::ScreenTest {
protected:
    // A part with an "in" and an "out" clip of the given lengths.
    engine::Animation* Part(engine::GameObject* owner, const std::string& name, float inLength, float outLength) {
        auto* go = engine::GameObject::Create<engine::RectTransform>(name, owner->transform());
        auto* anim = go->AddComponent<engine::Animation>();
        anim->playAutomatically = false;
        auto in = engine::AnimationClip::Create(name + "_in", inLength);
        in->AddCurve("", engine::AnimatedProperty::LocalScaleX, engine::AnimationCurve::Linear(0, 0, inLength, 1));
        anim->AddClip(in);
        anim->AddClip(engine::AnimationClip::Create(name + "_out", outLength));
        return anim;
    }
    template <class T>
    T* Make(const std::string& name) {
        auto* go = engine::GameObject::Create<engine::RectTransform>(name, root);
        auto* d = go->AddComponent<T>();
        d->events = &events;
        return d;
    }
    // Registers a pop-up template that records into `events`.
    void RegisterFloat(const std::string& name) {
        engine::Templates::Register("Prefabs/" + name, [this, name](engine::Transform* parent) {
            auto* go = engine::GameObject::Create<engine::RectTransform>(name, parent);
            go->AddComponent<RecordingFloat>()->events = &events;
            return go;
        });
    }
    void Mark(const std::string& what) { events.push_back(what); }
    bool Has(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
    size_t IndexOf(const std::string& e) const { return std::find(events.begin(), events.end(), e) - events.begin(); }

    Events events;
};

TEST_F(DialogTest, ShowWithoutAnimationRunsCallbacksAtOnceAndHooksNextFrame) {
    auto* d = Make<RecordingDialog>("Screen");
    d->gameObject()->SetActive(false);
    d->beforeShowCallback = [this] { Mark("beforeShowCallback"); };
    d->afterShowCallback = [this] { Mark("afterShowCallback"); };
    d->Show(false);
    EXPECT_EQ(events, (Events{"beforeShowCallback", "afterShowCallback"}));
    EXPECT_TRUE(d->IsShow());
    EXPECT_EQ(UIDialog::CurrentTopDialog(), d);
    Frames(1);
    EXPECT_EQ(events, (Events{"beforeShowCallback", "afterShowCallback", "Screen.BeforeShow", "Screen.AfterShow"}));
    // One-shot: a second show runs no callback again.
    events.clear();
    d->Show(false);
    EXPECT_TRUE(events.empty());
}

TEST_F(DialogTest, ShowWithAnimationWaitsForEveryInClipInTurn) {
    auto* d = Make<RecordingDialog>("Screen");
    d->anims = {Part(d->gameObject(), "top", 0.3f, 0.1f), nullptr, Part(d->gameObject(), "bottom", 0.2f, 0.1f)};
    double shownAt = -1;
    int64_t shownFrame = -1;
    const double start = engine::Time::time();
    d->afterShowCallback = [&] {
        shownAt = engine::Time::time();
        shownFrame = engine::Time::frameCount();
    };
    d->Show(true);
    EXPECT_TRUE(d->anims[0]->IsPlaying("top_in"));
    EXPECT_FALSE(d->anims[2]->IsPlaying("bottom_in"));
    Frames(1);
    EXPECT_TRUE(Has("Screen.BeforeShow"));  // a frame after Show, while the parts still play
    EXPECT_FALSE(Has("Screen.AfterShow"));
    ASSERT_TRUE(RunUntil([&] { return shownAt >= 0; }));
    EXPECT_NEAR(shownAt - start, 0.5, 2.0 / 60.0);
    EXPECT_FALSE(Has("Screen.AfterShow"));
    ASSERT_TRUE(RunUntil([&] { return Has("Screen.AfterShow"); }, 3));
    EXPECT_EQ(d->afterShowFrame, shownFrame + 1);
}

TEST_F(DialogTest, EmptyPartsFinishAtOnce) {
    struct Case {
        const char* name;
        bool forJump;
    };
    for (Case c : {Case{"close", false}, Case{"jump", true}}) {
        SCOPED_TRACE(c.name);
        events.clear();
        auto* d = Make<RecordingDialog>(c.name);
        auto* target = Make<RecordingDialog>(std::string(c.name) + "Target");
        target->gameObject()->SetActive(false);
        d->anims = {nullptr, nullptr};
        bool shown = false;
        d->afterShowCallback = [&] { shown = true; };
        d->Show(true);
        EXPECT_TRUE(shown);  // nothing to wait for
        if (c.forJump)
            d->JumpTo(target);
        else
            d->Close(true);
        EXPECT_FALSE(d->IsShow());
        EXPECT_EQ(target->IsShow(), c.forJump);
    }
}

TEST_F(DialogTest, CloseShowsTheSonBeforeTheAfterCloseCallbackAndDeactivation) {
    auto* screen = Make<RecordingDialog>("Screen");
    auto* son = Make<RecordingDialog>("Son");
    son->gameObject()->SetActive(false);
    screen->anims = {Part(screen->gameObject(), "a", 0.1f, 0.2f), Part(screen->gameObject(), "b", 0.1f, 0.3f)};
    screen->SetSonDialog(son);
    EXPECT_EQ(son->parentDialog.Get(), screen);
    son->beforeShowCallback = [&] { Mark(std::string("son shown, screen active=") + (screen->IsShow() ? "1" : "0")); };
    screen->beforeCloseCallback = [this] { Mark("beforeCloseCallback"); };
    screen->afterCloseCallback = [&] { Mark(std::string("afterCloseCallback, son active=") + (son->IsShow() ? "1" : "0")); };
    const double start = engine::Time::time();
    screen->Close(true);
    EXPECT_EQ(events, (Events{"beforeCloseCallback", "Screen.BeforeClose"}));
    EXPECT_TRUE(screen->anims[1]->IsPlaying("b_out"));  // the last part goes first
    ASSERT_TRUE(RunUntil([&] { return !screen->IsShow(); }));
    EXPECT_NEAR(engine::Time::time() - start, 0.5, 2.0 / 60.0);
    EXPECT_EQ(events, (Events{"beforeCloseCallback", "Screen.BeforeClose", "son shown, screen active=1",
                              "afterCloseCallback, son active=1", "Screen.AfterClose"}));
    EXPECT_TRUE(son->IsShow());

    // The son closing without a son of its own shows its parent again.
    events.clear();
    son->Close(false);
    EXPECT_TRUE(screen->IsShow());
    EXPECT_FALSE(son->IsShow());
    // Closing a closed screen does nothing.
    events.clear();
    son->Close(false);
    EXPECT_TRUE(events.empty());
}

TEST_F(DialogTest, JumpShowsTheTargetBeforeAfterCloseAndSkipsTheCloseCallbacks) {
    auto* from = Make<RecordingDialog>("From");
    auto* to = Make<RecordingDialog>("To");
    to->gameObject()->SetActive(false);
    from->anims = {Part(from->gameObject(), "p", 0.1f, 0.25f)};
    from->beforeCloseCallback = [this] { Mark("beforeCloseCallback"); };
    from->afterJumpToCallback = [&] { Mark(std::string("afterJumpToCallback, target active=") + (to->IsShow() ? "1" : "0")); };
    from->JumpTo(to);
    EXPECT_TRUE(from->IsShow());  // still playing its close
    ASSERT_TRUE(RunUntil([&] { return !from->IsShow(); }));
    EXPECT_TRUE(to->IsShow());
    EXPECT_FALSE(Has("beforeCloseCallback"));
    EXPECT_FALSE(Has("From.BeforeClose"));
    EXPECT_LT(IndexOf("afterJumpToCallback, target active=1"), IndexOf("From.AfterClose"));
    EXPECT_EQ(UIDialog::CurrentTopDialog(), to);
}

TEST_F(DialogTest, PopUpsSignInUnderTheCurrentTopDialog) {
    RegisterFloat("PopA");
    RegisterFloat("PopB");
    auto* screen = Make<RecordingDialog>("Screen");
    screen->Show(false);
    auto* a = UIDialog::Create<RecordingFloat>(root, "PopA");
    a->Show(false);
    EXPECT_EQ(a->floatParentDialog.Get(), screen);
    auto* b = UIDialog::Create<RecordingFloat>(root, "PopB");
    b->Show(false);
    EXPECT_EQ(b->floatParentDialog.Get(), a);  // under the pop-up, not the screen
    ASSERT_EQ(a->GetFloatSonDialog().size(), 1u);
    EXPECT_EQ(screen->GetFloatSonDialog().size(), 1u);
    EXPECT_EQ(UIDialog::CurrentTopDialog(), b);
    EXPECT_EQ(b->transform()->GetSiblingIndex(), root->childCount() - 1);
    EXPECT_TRUE(log.Contains("UIControl.gUIControl.mCurrentTopDialog = PopA"));

    b->Close(false);
    EXPECT_EQ(UIDialog::CurrentTopDialog(), a);
    EXPECT_TRUE(a->GetFloatSonDialog().empty());
}

TEST_F(DialogTest, ClosingAPopUpDestroysItAndTheNextOneIsNew) {
    RegisterFloat("Pop");
    auto* screen = Make<RecordingDialog>("Screen");
    screen->Show(false);
    engine::Ref<RecordingFloat> first = UIDialog::Create<RecordingFloat>(root, "Pop");
    first->Show(false);
    first->afterCloseCallback = [this] { Mark("afterCloseCallback"); };
    first->Close(false);
    EXPECT_TRUE(Has("afterCloseCallback"));
    EXPECT_TRUE(Has("Pop.AfterClose"));
    Frames(1);
    EXPECT_TRUE(first == nullptr);
    EXPECT_EQ(UIDialog::CurrentTopDialog(), screen);
    engine::Ref<RecordingFloat> second = UIDialog::Create<RecordingFloat>(root, "Pop");
    EXPECT_TRUE(second != nullptr);
    EXPECT_FALSE(second == first);
}

TEST_F(DialogTest, JumpFromAPopUpClosesItsBrothersAndThenTheScreenJumps) {
    RegisterFloat("PopA");
    RegisterFloat("PopB");
    auto* screen = Make<RecordingDialog>("Screen");
    screen->anims = {Part(screen->gameObject(), "s", 0.1f, 0.2f)};
    auto* target = Make<RecordingDialog>("Target");
    target->gameObject()->SetActive(false);
    screen->Show(false);
    engine::Ref<RecordingFloat> a = UIDialog::Create<RecordingFloat>(root, "PopA");
    a->Show(false);
    // B opened over the screen too (signed in by hand, as a second pop-up of the same screen).
    engine::Ref<RecordingFloat> b = UIDialog::Create<RecordingFloat>(root, "PopB");
    UIDialog::SetCurrentTopDialog(screen);
    b->Show(false);
    b->anims = {Part(b->gameObject(), "b", 0.1f, 0.3f)};
    ASSERT_EQ(screen->GetFloatSonDialog().size(), 2u);

    b->JumpTo(target);
    // The brother goes at once; B plays its close first.
    EXPECT_TRUE(Has("PopA.AfterClose"));
    EXPECT_FALSE(Has("PopB.AfterClose"));
    Frames(1);
    EXPECT_TRUE(a == nullptr);
    ASSERT_TRUE(RunUntil([&] { return Has("PopB.AfterClose"); }));
    EXPECT_TRUE(screen->IsShow());  // now the screen plays its own close
    ASSERT_TRUE(RunUntil([&] { return target->IsShow(); }));
    EXPECT_FALSE(screen->IsShow());
    EXPECT_TRUE(screen->GetFloatSonDialog().empty());
    EXPECT_LT(IndexOf("PopB.AfterClose"), IndexOf("Screen.AfterClose"));
}

// The way to the screen the player is on already, from a pop-up over it, only closes the pop-up.
TEST_F(DialogTest, AJumpFromAPopUpToTheScreenUnderItLeavesThatScreenShown) {
    RegisterFloat("PopA");
    auto* screen = Make<RecordingDialog>("Screen");
    screen->anims = {Part(screen->gameObject(), "s", 0.1f, 0.2f)};
    screen->Show(false);
    engine::Ref<RecordingFloat> a = UIDialog::Create<RecordingFloat>(root, "PopA");
    a->Show(false);
    a->JumpTo(screen);
    Frames(30);
    EXPECT_TRUE(a == nullptr);
    EXPECT_TRUE(screen->IsShow());
    EXPECT_FALSE(Has("Screen.AfterClose"));
    EXPECT_EQ(UIDialog::CurrentTopDialog(), screen);
    EXPECT_TRUE(screen->GetFloatSonDialog().empty());
}

TEST_F(DialogTest, BackKeyClosesOnlyTheTopDialog) {
    RegisterFloat("Pop");
    auto* screen = Make<RecordingDialog>("Screen");
    screen->Show(false);
    engine::Ref<RecordingFloat> pop = UIDialog::Create<RecordingFloat>(root, "Pop");
    pop->Show(false);

    // Escape on a desktop closes a pop-up as the back key does on a phone, and that press alone.
    PressBack();
    EXPECT_TRUE(pop == nullptr);
    EXPECT_TRUE(screen->IsShow());  // the same press did not reach the screen
    EXPECT_TRUE(Has("Pop.AfterClose"));
    // A plain screen's own answer to the key is the phone's.
    PressBack();
    EXPECT_TRUE(screen->IsShow());
    engine::Application::SetPlatform(engine::PlatformKind::Android);
    engine::Ref<RecordingFloat> second = UIDialog::Create<RecordingFloat>(root, "Pop");
    second->Show(false);
    PressBack();
    EXPECT_TRUE(second == nullptr);
    EXPECT_TRUE(screen->IsShow());

    PressBack();
    ASSERT_TRUE(RunUntil([&] { return !screen->IsShow(); }, 3));
}

TEST_F(DialogTest, BackKeyIsIgnoredByADialogWithPopUpsOpen) {
    RegisterFloat("Pop");
    auto* screen = Make<RecordingDialog>("Screen");
    screen->Show(false);
    auto* pop = UIDialog::Create<RecordingFloat>(root, "Pop");
    pop->Show(false);
    screen->DoClose();
    EXPECT_TRUE(screen->IsShow());
}

TEST_F(DialogTest, ShowBroadcastsForScreensOnly) {
    RegisterFloat("Pop");
    std::vector<std::string> shown;
    Callback<engine::GameObject*> listener([&](engine::GameObject* go) { shown.push_back(go->name()); });
    Messenger::AddListener(UIDialog::UI_DIALOG_SHOW, listener);
    auto* screen = Make<RecordingDialog>("Screen");
    screen->Show(false);
    UIDialog::Create<RecordingFloat>(root, "Pop")->Show(false);
    Messenger::RemoveListener(UIDialog::UI_DIALOG_SHOW, listener);
    EXPECT_EQ(shown, (std::vector<std::string>{"Screen"}));
}

}  // namespace

namespace {

TEST_F(DialogTest, APopUpClosingUnderANewerScreenLeavesThatScreenOnTop) {
    RegisterFloat("Flight");
    RegisterFloat("Guide");
    auto* loading = Make<RecordingDialog>("Loading");
    auto* game = Make<RecordingDialog>("Game");
    game->gameObject()->SetActive(false);
    loading->Show(false);
    engine::Ref<RecordingFloat> flight = UIDialog::Create<RecordingFloat>(root, "Flight");
    flight->Show(false);
    loading->Close(false);
    game->Show(false);  // the game is on top now
    flight->Close(false);
    EXPECT_EQ(UIDialog::CurrentTopDialog(), game);
    auto* guide = UIDialog::Create<RecordingFloat>(root, "Guide");
    guide->Show(false);
    EXPECT_EQ(guide->floatParentDialog.Get(), game);
    // A pop-up that is on top hands the place back as it closes.
    guide->Close(false);
    EXPECT_EQ(UIDialog::CurrentTopDialog(), game);
    EXPECT_TRUE(game->GetFloatSonDialog().empty());
}

}  // namespace

namespace {

// A screen closed with its parts playing and shown again before they end (the loading screen
// closing as the main scene starts and shown at once for a picture opened straight away) stays
// shown, and its show runs to the end; a second close takes the place of the first.
TEST_F(DialogTest, AShowDuringACloseKeepsTheDialogAndEndsThatClose) {
    auto* d = Make<RecordingDialog>("Loading");
    auto* son = Make<RecordingDialog>("Son");
    son->gameObject()->SetActive(false);
    d->anims = {Part(d->gameObject(), "p", 0.2f, 0.5f)};
    d->Close(true);
    Frames(2);
    ASSERT_TRUE(d->IsShow());
    bool shown = false;
    d->afterShowCallback = [&] { shown = true; };
    d->afterCloseCallback = [this] { Mark("afterCloseCallback"); };
    d->Show(true);
    ASSERT_TRUE(RunUntil([&] { return shown; }));
    Frames(60);  // well past the end of the first close's parts
    EXPECT_TRUE(d->IsShow());
    EXPECT_TRUE(Has("Loading.AfterShow"));
    EXPECT_FALSE(Has("afterCloseCallback"));
    EXPECT_FALSE(Has("Loading.AfterClose"));

    // Closed twice while playing: the dialog closes once, its son is shown once.
    events.clear();
    d->SetSonDialog(son);
    son->beforeShowCallback = [this] { Mark("son shown"); };
    d->Close(true);
    Frames(5);
    d->Close(true);
    ASSERT_TRUE(RunUntil([&] { return !d->IsShow(); }));
    Frames(60);
    EXPECT_EQ(std::count(events.begin(), events.end(), "son shown"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Loading.AfterClose"), 1);
    EXPECT_TRUE(son->IsShow());
}

}  // namespace
