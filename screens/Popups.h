#pragma once
// The pop-ups of the main scene: each opener makes its pop-up from its template under the canvas
// and shows it with animation, and keeps a reference that is empty until the pop-up is first
// opened and empty again once it has closed. An opener does nothing while its pop-up is open (a
// second tap during the show animation stacks no second copy); only the hint guide and the hint
// reward show the open one again.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "common/Messenger.h"
#include "engine/core/Object.h"
#include "screens/ScreenContext.h"

namespace engine {
class Texture;
class Transform;
}  // namespace engine
class UIGuide;
class UIHintFetch;
class UIHintGuide;
class UILanguage;
class UILoadingPicture;
class UIOption;
class UIPopup;
class UITipRate;
class UITipSaved;
class UITipUnLockMenu;
class UITipVideoUnavailable;

class Popups {
public:
    // What the pop-ups made here are handed (this object included); set by the controller.
    ScreenContext context;
    // Fills the loading picture's flight (the thumbnail it leaves or lands in, the cameras) before
    // it is placed; the navigator sets it.
    std::function<void(UILoadingPicture&)> prepareLoadingPicture;

    engine::Ref<UIPopup> uiUnlock;
    engine::Ref<UIOption> uiOption;
    engine::Ref<UILanguage> uiLanguage;
    engine::Ref<UIPopup> uiHintReward;
    engine::Ref<UITipSaved> uiTipSave;
    engine::Ref<UITipSaved> uiTipDone;
    engine::Ref<UITipSaved> uiTipBroken;
    engine::Ref<UITipSaved> uiTipNotSaved;
    engine::Ref<UITipSaved> uiTipLocked;
    engine::Ref<UIGuide> uiGuide;
    engine::Ref<UITipRate> uiRate;
    engine::Ref<UITipVideoUnavailable> uiVideoUnavailable;
    engine::Ref<UIHintGuide> uiHintGuide;
    engine::Ref<UIHintFetch> uiHintFetch;
    engine::Ref<UITipUnLockMenu> uiTipUnLockMenu;
    engine::Ref<UILoadingPicture> uiLoadingPicture;

    void ShowOption();
    // The list of languages, over the options.
    void ShowLanguage();
    void ShowTipUnlock(Callback<> closeCallback);
    void ShowTipSave(bool isShowSuccess, Callback<> closeCallback);
    void ShowTipDone(Callback<> closeCallback);
    // The short notice that a picture cannot be opened.
    void ShowTipBrokenPicture();
    // The short notice that progress cannot be saved for now; `deviceFull`: the device has no room
    // left, which the notice says.
    void ShowTipNotSaved(bool deviceFull = false);
    // The short notice of what opens a locked level group or level ("Finish Spring Garden to
    // unlock"); a tap on another locked one while it shows changes its words.
    void ShowTipLocked(const std::string& reason);
    void ShowGuide();
    void ShowHintFetch();
    // The thumbnail's flight onto the board (`isback` false) or back into its list. `pos` is the
    // thumbnail's world position, `levelname` the texture it shows; `loading` runs once shown.
    void ShowLoadingPicture(const glm::vec3& pos, std::shared_ptr<engine::Texture> levelname, bool isback,
                            Callback<> loading);
    void ShowHintGuide(Callback<> closeCallback);
    void ShowHintReward(int rewardNum, Callback<> closeCallback);
    void ShowVideoUnavailable();
    // The offer of the next level group; `unlocked` runs with the group's index when the player
    // takes it.
    void ShowTipUnLockMenu(int index, std::function<void(int)> unlocked = {});
    void ShowRate(Callback<> closeCallback);

private:
    engine::Transform* PopupParent() const;
    // A notice only tells: a scene without its template must not turn a refusal into a crash.
    template <class T>
    engine::Ref<T> Notice(const char* templateName);
};
