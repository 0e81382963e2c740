#include "screens/VipTools.h"

#include "common/UIDialog.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "puzzle/UIGame.h"
#include "puzzle/PlaySession.h"

void VipTools::Start() {
    const std::string& id = engine::Application::deviceUniqueIdentifier();
    engine::Log::Info("mosalo: device id = " + id);
    if (context.settings && context.settings->IsWhiteList(id)) {
        AddListener(UIDialog::UI_DIALOG_SHOW, Callback<engine::GameObject*>(this, &VipTools::ChangeTools));
    } else {
        gameObject()->SetActive(false);
    }
}

// The complete button is there while the game screen is the one shown, and goes with it: over the
// library it would finish a picture nobody is playing.
void VipTools::ChangeTools(engine::GameObject* dialog) {
    if (!btnAutoComplete) return;
    UIGame* game = context.session ? context.session->game : nullptr;
    const bool inGame = game && dialog == game->gameObject() && game->gameObject()->activeSelf();
    btnAutoComplete->SetActive(inGame);
}
