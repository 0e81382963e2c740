// The SDK's dialog base: what runs, in which order, for each sequence of show and close requests;
// creation from a template; and which dialog takes the back key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "adsdk/UIDialog.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "support/ScriptedBackend.h"
#include "support/TestApp.h"

namespace {

using OndrelSDK::UIDialog;
using Trace = std::vector<std::string>;

// Writes every step into the trace, with the object's active flag where the order matters.
class TracingDialog : public UIDialog {
public:
    // Note writes through this pointer without a check, so it must be set before the first show or
    // close. MakeDialog sets it; the template test leaves it null and therefore never shows its
    // dialog.
    Trace* trace = nullptr;
    void BeforeShow() override { Note("BeforeShow"); }
    void AfterShow() override { Note("AfterShow"); }
    void BeforeClose() override { Note("BeforeClose"); }
    void AfterClose() override { Note("AfterClose"); }
    // The suffix records whether the object was active when the step ran: "BeforeShow-" means
    // hidden, "AfterShow+" means visible. One string thus checks both the order of the steps and
    // the moment the object is switched on or off.
    void Note(const std::string& step) { trace->push_back(step + (gameObject()->activeSelf() ? "+" : "-")); }
};

class SdkDialogTest : public testsupport::EngineTest {
protected:
    // The engine takes ownership of the backend, so the fixture keeps a raw pointer just to queue
    // input on it. The canvas is made last, once the base set-up has run.
    void SetUp() override {
        EngineTest::SetUp();
        auto b = std::make_unique<testsupport::ScriptedBackend>();
        backend = b.get();
        engine::Engine::SetBackend(std::move(b));
        canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
    }
    // Templates, backend and platform are global, so they are put back here. Without that, the
    // Android platform set by the back key test would carry over into the next test.
    void TearDown() override {
        EngineTest::TearDown();
        engine::Templates::Clear();
        engine::Engine::SetBackend(nullptr);
        engine::Application::SetPlatform(engine::PlatformKind::Other);
    }

    // The object is made inactive before the dialog is added, so the first show starts from a
    // hidden object and its first steps carry "-". All four callbacks and all four overrides write
    // into the one shared trace.
    TracingDialog* MakeDialog(const std::string& name) {
        auto* go = engine::GameObject::Create<engine::RectTransform>(name);
        go->transform()->SetParent(canvas->transform(), false);
        go->SetActive(false);
        auto* d = go->AddComponent<TracingDialog>();
        d->trace = &trace;
        d->beforeShowCallback = [this, d] { d->Note("beforeShowCallback"); };
        d->afterShowCallback = [this, d] { d->Note("afterShowCallback"); };
        d->beforeCloseCallback = [this, d] { d->Note("beforeCloseCallback"); };
        d->afterCloseCallback = [this, d] { d->Note("afterCloseCallback"); };
        return d;
    }
    // Press and release each get a frame of their own, so the next call starts from a released key
    // and counts as a new press.
    void PressBack() {
        backend->pending.push_back([] { engine::Input::PressKey(engine::KeyCode::Back); });
        Frames(1);
        backend->pending.push_back([] { engine::Input::ReleaseKey(engine::KeyCode::Back); });
        Frames(1);
    }

    testsupport::ScriptedBackend* backend = nullptr;
    engine::GameObject* canvas = nullptr;
    Trace trace;
};

// In each pair the callback runs before the override on the way in, and the override before the
// callback on the way out. The object changes its active flag between the second and the third
// step.
const Trace kShow = {"beforeShowCallback-", "BeforeShow-", "AfterShow+", "afterShowCallback+"};
const Trace kClose = {"beforeCloseCallback+", "BeforeClose+", "AfterClose-", "afterCloseCallback-"};
// Closing a dialog that is already hidden still runs all four steps; the flag is simply "-" from
// the start.
const Trace kCloseHidden = {"beforeCloseCallback-", "BeforeClose-", "AfterClose-", "afterCloseCallback-"};

Trace Join(std::initializer_list<Trace> parts) {
    Trace t;
    for (const Trace& p : parts) t.insert(t.end(), p.begin(), p.end());
    return t;
}

// Each case runs its requests on a new dialog and compares the whole trace, so a missing, repeated
// or misplaced step fails as well as a wrong final state.
TEST_F(SdkDialogTest, ShowAndCloseSequencesRunTheirStepsEveryTime) {
    enum Op { Show, Close, ShowFromBeforeShow, CloseFromBeforeClose, ShowFromAfterClose };
    struct Case {
        const char* what;
        std::vector<Op> ops;
        Trace expected;
        bool activeAtEnd;
    };
    const Case cases[] = {
        {"show", {Show}, kShow, true},
        {"show then close", {Show, Close}, Join({kShow, kClose}), false},
        // The callbacks stay set: a second show or close runs them again.
        {"shown twice", {Show, Show}, Join({kShow, {"beforeShowCallback+", "BeforeShow+", "AfterShow+",
                                                     "afterShowCallback+"}}), true},
        {"closed twice", {Show, Close, Close}, Join({kShow, kClose, kCloseHidden}), false},
        {"closed without a show", {Close}, kCloseHidden, false},
        {"shown again after a close", {Show, Close, Show}, Join({kShow, kClose, kShow}), true},
        // A request for the state already pending does nothing more.
        {"show asked while showing", {ShowFromBeforeShow}, kShow, true},
        {"close asked while closing", {Show, CloseFromBeforeClose}, Join({kShow, kClose}), false},
        // A show asked at the end of a close opens the dialog again at once.
        {"show asked after closing", {Show, ShowFromAfterClose}, Join({kShow, kClose, kShow}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trace.clear();
        TracingDialog* d = MakeDialog("Dialog");
        for (Op op : c.ops) {
            switch (op) {
                case Show: d->Show(); break;
                case Close: d->Close(); break;
                case ShowFromBeforeShow:
                    // This replaces the callback from MakeDialog and must write the same step
                    // itself. The inner Show arrives while the outer one is under way; if it were
                    // not ignored, the callback would call itself without end.
                    d->beforeShowCallback = [this, d] {
                        d->Note("beforeShowCallback");
                        d->Show();
                    };
                    d->Show();
                    break;
                case CloseFromBeforeClose:
                    // The same check for closing: the inner Close must add no steps, so the trace
                    // holds kClose once.
                    d->beforeCloseCallback = [this, d] {
                        d->Note("beforeCloseCallback");
                        d->Close();
                    };
                    d->Close();
                    break;
                case ShowFromAfterClose:
                    // The step is noted before Show is called, which is why the expected trace has
                    // a complete kClose followed by a complete kShow.
                    d->afterCloseCallback = [this, d] {
                        d->Note("afterCloseCallback");
                        d->afterCloseCallback = nullptr;
                        d->Show();
                    };
                    d->Close();
                    break;
            }
        }
        EXPECT_EQ(trace, c.expected);
        EXPECT_EQ(d->GetDialogActiveSelf(), c.activeAtEnd);
        // The state must return to IDLE even after nested requests, or a later request could be
        // taken for one that is already pending.
        EXPECT_EQ(d->state, UIDialog::ReadyState::IDLE);
        // Nothing is left pending for the frames after.
        trace.clear();
        // A step put off to a later frame would show up in the cleared trace.
        Frames(2);
        EXPECT_TRUE(trace.empty());
        // Some cases end with the dialog still open, so it is removed at once and cannot remain
        // under the canvas for the next case.
        engine::DestroyImmediate(d->gameObject());
    }
}

TEST_F(SdkDialogTest, CreatedFromItsTemplateUnderTheParent) {
    // The template carries an offset, a scale of 2 and a size delta of 40 so that the resets made
    // by Create can be seen: the checks below expect 0, 1 and 0.
    engine::Templates::Register("Prefabs/TracingDialog", [](engine::Transform*) {
        auto* go = engine::GameObject::Create<engine::RectTransform>("TracingDialog");
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({40, 40});
        rt->SetLocalPosition({5, 6, 0});
        rt->SetLocalScale({2, 2, 2});
        go->AddComponent<TracingDialog>();
        return go;
    });
    engine::Templates::Register("Prefabs/Empty", [](engine::Transform*) { return engine::GameObject::Create("Empty"); });

    // With no name given, the template is found by the class name, here under
    // "Prefabs/TracingDialog".
    auto* d = UIDialog::Create<TracingDialog>(canvas->transform());
    auto* rt = static_cast<engine::RectTransform*>(d->transform());
    EXPECT_EQ(rt->parent(), canvas->transform());
    EXPECT_EQ(rt->localPosition(), glm::vec3(0));
    EXPECT_EQ(rt->localScale(), glm::vec3(1));
    EXPECT_EQ(rt->sizeDelta(), glm::vec2(0));
    // Another name picks another template; a missing one or one without the dialog fails.
    EXPECT_THROW(UIDialog::Create<TracingDialog>(canvas->transform(), "Missing"), std::runtime_error);
    EXPECT_THROW(UIDialog::Create<TracingDialog>(canvas->transform(), "Empty"), std::runtime_error);
    // The namespace is dropped from the class name, so a template's name needs no qualifier.
    EXPECT_EQ(UIDialog::ClassTemplateName("OndrelSDK::UIQuitWindow"), "UIQuitWindow");
}

// Both dialogs are open at once, and each press may close one at most. The order of showing
// decides which is on top, so the dialog shown last goes first.
TEST_F(SdkDialogTest, BackKeyClosesOnlyTheTopDialogOnAndroid) {
    TracingDialog* under = MakeDialog("Under");
    TracingDialog* over = MakeDialog("Over");
    under->Show();
    over->Show();
    PressBack();  // not a phone: the key means nothing
    EXPECT_TRUE(over->GetDialogActiveSelf());

    engine::Application::SetPlatform(engine::PlatformKind::Android);
    PressBack();
    EXPECT_FALSE(over->GetDialogActiveSelf());
    EXPECT_TRUE(under->GetDialogActiveSelf());
    EXPECT_EQ(UIDialog::TopShowing(), under);
    // Shown again, the first one is on top once more.
    over->Show();
    EXPECT_EQ(UIDialog::TopShowing(), over);
    // The first press closes the upper dialog and the second the one below it, after which no
    // dialog is left to take the key.
    PressBack();
    PressBack();
    EXPECT_FALSE(over->GetDialogActiveSelf());
    EXPECT_FALSE(under->GetDialogActiveSelf());
    EXPECT_EQ(UIDialog::TopShowing(), nullptr);
}

}  // namespace
