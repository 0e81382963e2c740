#include "adsdk/UIGDPRConfirmDialog.h"

#include "adsdk/DataGDPRConfirm.h"
#include "adsdk/OndrelUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace OndrelSDK {

void UIGDPRConfirmDialog::BeforeShow() {
    // The template sets the buttons after the component is made, so they are wired here, once.
    if (wired_) return;
    if (mDisagreeBtn) mDisagreeBtn->onClick.AddListener([this] { Disagree(); });
    if (mAgreeBtn) mAgreeBtn->onClick.AddListener([this] { Agree(); });
    wired_ = true;
}

void UIGDPRConfirmDialog::Answer(bool agree) {
    DataGDPRConfirm* data = DataGDPRConfirm::Instance();
    data->SetGDPRAgreeState(agree);
    // Only an answer ends the asking: a dialog left open when the app quits comes again.
    data->SetGDPRFirstShow(false);
    OndrelUtils::Log(std::string("UIGDPRConfirmDialog agree = ") + engine::BoolText(agree));
    Close();
}

void UIGDPRConfirmDialog::AfterClose() { engine::Destroy(gameObject()); }

}  // namespace OndrelSDK
