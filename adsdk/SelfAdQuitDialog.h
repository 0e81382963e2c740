#pragma once
// The quit dialog with a promoted app: its picture (tap to open the store page), a close button,
// a "more" button that also just closes, and an exit button that closes and sends the app to the
// background. Made from the template "UIAdQuit"; kept after closing and shown again on the next
// quit request.
#include <optional>
#include <string>

#include "adsdk/SelfAdUnit.h"
#include "adsdk/UIDialog.h"

namespace engine {
class Button;
class GameObject;
class RawImage;
}  // namespace engine

namespace OndrelSDK {

class SelfAdQuitDialog : public UIDialog {
public:
    static constexpr const char* TEMPLATE_NAME = "UIAdQuit";

    engine::Ref<engine::RawImage> uiAdImage;  // tapping it opens the store page
    engine::Ref<engine::Button> uiCloseBtn;
    engine::Ref<engine::Button> uiMoreBtn;
    engine::Ref<engine::Button> uiExitBtn;
    engine::Ref<engine::GameObject> uiChild;  // hidden until the picture is in
    std::optional<SelfAdUnit> adUnit;

    static SelfAdQuitDialog* Create(engine::Transform* parent) {
        return UIDialog::Create<SelfAdQuitDialog>(parent, TEMPLATE_NAME);
    }

    void SetAd(const SelfAdUnit& unit);
    void ShowQuitDialog();
    void OnExitBtn();
    void onCancelBtn();
    void OnAdClick();

private:
    void Wire();
    bool wired_ = false;
};

}  // namespace OndrelSDK
