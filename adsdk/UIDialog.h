#pragma once
// The SDK's own dialog base, smaller than the game's: a show or close request is a state that the
// dialog steps through at once (and again each frame while one is pending), with four callbacks
// that stay set and run on every show and close. Dialogs are made from the templates
// "Prefabs/<name>" the game registers; the SDK knows nothing of the game's screens.
//
// On Android the topmost SDK dialog that is showing takes the back key (see OnBackKey); the
// press is then taken, so no game dialog under it acts on the same press.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"

namespace engine {
class Transform;
}

namespace OndrelSDK {

class UIDialog : public engine::Component {
public:
    enum class ReadyState : int32_t {
        IDLE = 0,
        READY = 1,       // show requested
        WILL_CLOSE = 2,  // close requested
        HIDDEN = 3,
    };
    using DialogCallback = std::function<void()>;

    ReadyState state = ReadyState::IDLE;
    // Not cleared after running: each runs again on every show or close.
    DialogCallback beforeShowCallback;
    DialogCallback afterShowCallback;
    DialogCallback beforeCloseCallback;
    DialogCallback afterCloseCallback;

    // Makes a dialog from the template "Prefabs/<name>" (the class name of T without its
    // namespace when `name` is empty) under `parent`, at its origin, scale one, filling it when the
    // template stretches. Throws std::runtime_error for an unknown template or one without a T.
    template <class T>
    static T* Create(engine::Transform* parent, const std::string& name = {});
    static engine::GameObject* CreateObject(engine::Transform* parent, const std::string& name);
    // "OndrelSDK::UIQuitWindow" -> "UIQuitWindow".
    static std::string ClassTemplateName(const std::string& typeName);

    void Show();
    void Close();
    bool GetDialogActiveSelf() const;

    virtual void BeforeShow() {}
    virtual void AfterShow() {}
    virtual void BeforeClose() {}
    virtual void AfterClose() {}

    // The SDK dialog drawn above every other one that is showing (none when none shows).
    static UIDialog* TopShowing();

protected:
    // What the back key does while this dialog is on top: close it.
    virtual void OnBackKey() { Close(); }
    void Update() override;
    void OnDestroy() override;

private:
    void SetState(ReadyState next);
    void RunStateStep();
};

template <class T>
T* UIDialog::Create(engine::Transform* parent, const std::string& name) {
    const std::string templateName =
        name.empty() ? ClassTemplateName(engine::detail::Demangle(typeid(T).name())) : name;
    engine::GameObject* go = CreateObject(parent, templateName);
    T* dialog = go->GetComponent<T>();
    if (!dialog) {
        engine::DestroyImmediate(go);
        throw std::runtime_error("Prefabs/" + templateName + " holds no " +
                                 engine::detail::Demangle(typeid(T).name()));
    }
    return dialog;
}

}  // namespace OndrelSDK
