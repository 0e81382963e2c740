/*
 * Runs show and close requests as a small state machine and keeps a list of showing dialogs in
 * drawing order. Show and Close set a state, and RunStateStep carries it out within the same call,
 * ending in IDLE. The list decides which dialog gets the back key, so showing, hiding and
 * destroying each update it.
 */
#include "adsdk/UIDialog.h"

#include <algorithm>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiTemplates.h"

namespace OndrelSDK {

namespace {
// SDK dialogs that are showing, in the order they were shown: the last one is drawn on top.
std::vector<engine::Ref<UIDialog>> gShowing;
// The comma expression registers the reset while statics are initialised; the constant itself only
// gives that call a place to run.
const bool kRegistered = (engine::StaticResets::Add([] { gShowing.clear(); }), true);

// Also drops references whose dialog no longer exists.
void Forget(UIDialog* dialog) {
    std::erase_if(gShowing, [dialog](const engine::Ref<UIDialog>& r) { return !r || r.Get() == dialog; });
}
}  // namespace

engine::GameObject* UIDialog::CreateObject(engine::Transform* parent, const std::string& name) {
    return engine::InstantiateUi("Prefabs/" + name, parent);
}

std::string UIDialog::ClassTemplateName(const std::string& typeName) {
    const size_t colon = typeName.rfind("::");
    return colon == std::string::npos ? typeName : typeName.substr(colon + 2);
}

void UIDialog::Show() {
    if (state != ReadyState::READY) SetState(ReadyState::READY);
}

void UIDialog::Close() {
    if (state != ReadyState::WILL_CLOSE) SetState(ReadyState::WILL_CLOSE);
}

bool UIDialog::GetDialogActiveSelf() const { return gameObject() && gameObject()->activeSelf(); }

void UIDialog::SetState(ReadyState next) {
    if (state == next) return;
    state = next;
    RunStateStep();
}

void UIDialog::RunStateStep() {
    switch (state) {
        case ReadyState::READY:
            if (beforeShowCallback) beforeShowCallback();
            BeforeShow();
            gameObject()->SetActive(true);
            // Removing before adding keeps one entry per dialog and moves a dialog shown again to
            // the top: with A, B showing, showing A gives B, A.
            Forget(this);
            gShowing.emplace_back(this);
            // IDLE is set before the after-show hooks, so a Show or Close called from them counts
            // as a new request.
            state = ReadyState::IDLE;
            AfterShow();
            if (afterShowCallback) afterShowCallback();
            break;
        case ReadyState::WILL_CLOSE:
            if (beforeCloseCallback) beforeCloseCallback();
            BeforeClose();
            // The nested step hides the object and takes it off the list before AfterClose runs.
            // An AfterClose that destroys the dialog must still leave it alive until this step
            // returns, since afterCloseCallback is read next.
            SetState(ReadyState::HIDDEN);
            AfterClose();
            if (afterCloseCallback) afterCloseCallback();
            break;
        case ReadyState::HIDDEN:
            gameObject()->SetActive(false);
            Forget(this);
            state = ReadyState::IDLE;
            break;
        case ReadyState::IDLE:
            break;
    }
}

UIDialog* UIDialog::TopShowing() {
    for (auto it = gShowing.rbegin(); it != gShowing.rend(); ++it) {
        UIDialog* d = it->Get();
        // A dialog under an inactive parent stays listed but is passed over here.
        if (d && d->gameObject() && d->gameObject()->activeInHierarchy()) return d;
    }
    return nullptr;
}

void UIDialog::Update() {
    // A step cut short, for example by an exception from BeforeShow, leaves its state pending and
    // is tried again here.
    if (state != ReadyState::IDLE) RunStateStep();
    // Dialogs run before the game's (which look at the key after every update), so the SDK dialog
    // on top takes the press first.
    if (engine::Application::platform() != engine::PlatformKind::Android) return;
    if (!engine::Input::GetKeyDown(engine::KeyCode::Back) || TopShowing() != this) return;
    if (engine::Input::TakeKeyDown(engine::KeyCode::Back)) OnBackKey();
}

void UIDialog::OnDestroy() { Forget(this); }

}  // namespace OndrelSDK
