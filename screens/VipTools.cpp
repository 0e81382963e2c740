#include "screens/VipTools.h"

#include "common/UIDialog.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "puzzle/UIGame.h"
#include "screens/UIControl.h"

void VipTools::Start() {
    const std::string& id = engine::Application::deviceUniqueIdentifier();
    engine::Log::Info("mosalo: device id = " + id);
    if (gUIControl && gUIControl->IsWhiteList(id)) {
        AddListener(UIDialog::UI_DIALOG_SHOW, Callback<engine::GameObject*>(this, &VipTools::ChangeTools));
    } else {
        gameObject()->SetActive(false);
    }
}

void VipTools::ChangeTools(engine::GameObject*) {
    if (btnAutoComplete && gUIControl && gUIControl->uiGame && gUIControl->uiGame->gameObject()->activeSelf())
        btnAutoComplete->SetActive(true);
}
