/*
 * Names the analytics events as compile-time strings and gathers the same strings in the array
 * ALL, so that code can walk the whole set. Most advertising ids take their text from the SDK's
 * class of the same name, so a changed id there arrives here with the next build. A new id needs a
 * constant, an entry in ALL and a larger array size.
 */
#pragma once
// Every analytics event id the game sends (some are declared for the dashboard but never sent:
// PICTURE_SHARE, HINT_USE, SOUND_OFF). The advertising ids are the SDK's.
#include <array>

#include "adsdk/UmengConst.h"

// The constants are plain character pointers, so == between two of them compares addresses;
// compare the text through std::string or strcmp instead.
class UmengConst {
public:
    static constexpr const char* PICTURE_ENTER = "picture_enter";
    static constexpr const char* PICTURE_COMPLETE = "picture_complete";
    static constexpr const char* PICTURE_SAVE = "picture_save";
    // The text sent differs from the constant's name, so a search for "picture_share" does not
    // find this event.
    static constexpr const char* PICTURE_SHARE = "selfie_save";
    // A separate event from LIBRARY_BANNER_CLICK below; the two texts differ, so their counts do
    // not add up under one id.
    static constexpr const char* BANNER_CLICK = "banner_click";
    static constexpr const char* EX_NO_VIDEO = "ex_no_video";
    static constexpr const char* PICTURE_CLICK = "picture_click";
    static constexpr const char* PERMISSION_ACCEPT = "permission_accept";
    static constexpr const char* PERMISSION_REJECT = "permission_reject";
    // The OndrelSDK qualifier is needed: inside this class a bare UmengConst means the class
    // itself.
    static constexpr const char* AD_INTERSTITIAL_OPEN = OndrelSDK::UmengConst::AD_INTERSTITIAL_OPEN;
    static constexpr const char* AD_INTERSTITIAL_FAIL = OndrelSDK::UmengConst::AD_INTERSTITIAL_FAIL;
    static constexpr const char* AD_INTERSTITIAL_LOADED = OndrelSDK::UmengConst::AD_INTERSTITIAL_LOADED;
    static constexpr const char* AD_REWARDVIDEO_OPEN = OndrelSDK::UmengConst::AD_REWARDVIDEO_OPEN;
    static constexpr const char* AD_REWARDVIDEO_FAIL = OndrelSDK::UmengConst::AD_REWARDVIDEO_FAIL;
    static constexpr const char* AD_REWARDVIDEO_FINISH = OndrelSDK::UmengConst::AD_REWARDVIDEO_FINISH;
    static constexpr const char* AD_REWARDVIDEO_LOADED = OndrelSDK::UmengConst::AD_REWARDVIDEO_LOADED;
    static constexpr const char* AD_INTERSTITIAL_REQUEST = OndrelSDK::UmengConst::AD_INTERSTITIAL_REQUEST;
    static constexpr const char* AD_REWARDVIDEO_REQUEST = OndrelSDK::UmengConst::AD_REWARDVIDEO_REQUEST;
    static constexpr const char* AD_BANNER_REQUEST = OndrelSDK::UmengConst::AD_BANNER_REQUEST;
    static constexpr const char* AD_BANNER_LOADED = OndrelSDK::UmengConst::AD_BANNER_LOADED;
    static constexpr const char* AD_BANNER_FAIL = OndrelSDK::UmengConst::AD_BANNER_FAIL;
    static constexpr const char* AD_NATIVE_SHOW = OndrelSDK::UmengConst::AD_NATIVE_SHOW;
    // The one advertising id spelled out here instead of taken from the SDK's class, so a change
    // of the SDK's ids does not reach it.
    static constexpr const char* AD_NATIVE_CLICK = "ad_native_click";
    static constexpr const char* HINT_USE = "hint_use";
    static constexpr const char* HINT_REWARDVIDEO_SHOW = "hint_rewardvideo_show";
    static constexpr const char* HINT_REWARDVIDEO_CLICK = "hint_rewardvideo_click";
    static constexpr const char* HINT_REWARDVIDEO_WATCH = "hint_rewardvideo_watch";
    // Number labels and music each have an off and an on event, so the direction of the switch is
    // in the id itself and needs no value.
    static constexpr const char* ITEM_NUMBER_OFF = "item_number_off";
    static constexpr const char* ITEM_NUMBER_ON = "item_number_on";
    static constexpr const char* ITEM_MUSIC_OFF = "item_music_off";
    static constexpr const char* ITEM_MUSIC_ON = "item_music_on";
    static constexpr const char* SOUND_OFF = "sound_off";
    static constexpr const char* ITEM_ZOOM = "item_zoom";
    // Five bands that share their bounds: 5, 20, 50 and 95 each end one name and start the next.
    // The ids do not say which band a value exactly on a bound belongs to; whoever picks the id
    // decides that.
    static constexpr const char* POLY_PAINTED_0_5 = "poly_painted_0_5";
    static constexpr const char* POLY_PAINTED_5_20 = "poly_painted_5_20";
    static constexpr const char* POLY_PAINTED_20_50 = "poly_painted_20_50";
    static constexpr const char* POLY_PAINTED_50_95 = "poly_painted_50_95";
    static constexpr const char* POLY_PAINTED_95_99 = "poly_painted_95_99";
    static constexpr const char* DAILY_CLICK = "daily_click";
    static constexpr const char* DAILY_IMAGE_ID = "daily_image_id";
    static constexpr const char* DAILY_IMAGE_IS_TODAY = "daily_image_is_today";
    static constexpr const char* DAILY_ACHIEVEMENT = "daily_achievement";
    static constexpr const char* DAILY_PRE_NEXT = "daily_pre_next";
    static constexpr const char* LIBRARY_BANNER_CLICK = "library_banner_click";
    static constexpr const char* MENU_CLICK = "menu_click";
    static constexpr const char* MENU_ITEM_CLICK = "menu_item_click";

    // Keeps the order of the declarations, from PICTURE_ENTER at index 0 to MENU_ITEM_CLICK at 45.
    // The size is written by hand: a 47th entry with the size left at 46 does not compile, but a
    // size of 47 with only 46 entries does, and leaves a null pointer at index 46 for any loop
    // that reads the strings.
    static constexpr std::array<const char*, 46> ALL = {
        PICTURE_ENTER,
        PICTURE_COMPLETE,
        PICTURE_SAVE,
        PICTURE_SHARE,
        BANNER_CLICK,
        EX_NO_VIDEO,
        PICTURE_CLICK,
        PERMISSION_ACCEPT,
        PERMISSION_REJECT,
        AD_INTERSTITIAL_OPEN,
        AD_INTERSTITIAL_FAIL,
        AD_INTERSTITIAL_LOADED,
        AD_REWARDVIDEO_OPEN,
        AD_REWARDVIDEO_FAIL,
        AD_REWARDVIDEO_FINISH,
        AD_REWARDVIDEO_LOADED,
        AD_INTERSTITIAL_REQUEST,
        AD_REWARDVIDEO_REQUEST,
        AD_BANNER_REQUEST,
        AD_BANNER_LOADED,
        AD_BANNER_FAIL,
        AD_NATIVE_SHOW,
        AD_NATIVE_CLICK,
        HINT_USE,
        HINT_REWARDVIDEO_SHOW,
        HINT_REWARDVIDEO_CLICK,
        HINT_REWARDVIDEO_WATCH,
        ITEM_NUMBER_OFF,
        ITEM_NUMBER_ON,
        ITEM_MUSIC_OFF,
        ITEM_MUSIC_ON,
        SOUND_OFF,
        ITEM_ZOOM,
        POLY_PAINTED_0_5,
        POLY_PAINTED_5_20,
        POLY_PAINTED_20_50,
        POLY_PAINTED_50_95,
        POLY_PAINTED_95_99,
        DAILY_CLICK,
        DAILY_IMAGE_ID,
        DAILY_IMAGE_IS_TODAY,
        DAILY_ACHIEVEMENT,
        DAILY_PRE_NEXT,
        LIBRARY_BANNER_CLICK,
        MENU_CLICK,
        MENU_ITEM_CLICK,
    };
};
