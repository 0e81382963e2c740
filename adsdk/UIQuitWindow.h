#pragma once
// The plain quit dialog, shown by AdSdk::ShowQuit when no promotion fills the quit slot. "Exit"
// sends the app to the back on the phones; on the desktop, where that means nothing, it ends the
// game (the frame loop stops and everything pending is written out). The window goes away once
// closed; the next ShowQuit makes a new one.
#include "adsdk/UIDialog.h"

namespace OndrelSDK {

class UIQuitWindow : public UIDialog {
public:
    static constexpr const char* TEMPLATE_NAME = "UIQuitWindow";

    void Exit();

    // Makes and shows the window under `canvas`; null when there is no template for it.
    static UIQuitWindow* ShowUnder(engine::Transform* canvas);

    void AfterClose() override;
};

}  // namespace OndrelSDK
