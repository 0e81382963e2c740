/*
 * Turns a banner row into a tappable page and sends the tap to a level map or a topic library.
 * Create fills the item and starts loading its pictures, and a failed load is reported through
 * mPictureMissing. OnClick works out the route afresh from the stored type and title, and while
 * `screens` is unset it does no more than send the click event.
 */
#include "daily/UIBannerItem.h"

#include "catalog/UmengConst.h"
#include "catalog/UmengEvent.h"
#include "daily/UITopicLibrary.h"
#include "engine/core/Log.h"
#include "screens/ScreenContext.h"
#include "screens/UILevel.h"

namespace {

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

}  // namespace

// Matching is by case-sensitive substring with "level" tested first: a type "topic_level" goes to
// the level map, while "Topic" matches nothing and yields Target::none, which OnClick ignores.
UIBannerItem::Route UIBannerItem::RouteOf(const std::string& bannerType, const std::string& bannerTitle) {
    if (bannerType.empty()) {
        if (Contains(bannerTitle, "Christmas")) return {Target::levelMap, false};
        return {Target::topic, bannerTitle == "Classic Puzzles"};
    }
    if (Contains(bannerType, "level")) return {Target::levelMap, false};
    if (Contains(bannerType, "topic")) return {Target::topic, Contains(bannerType, "nonumber")};
    return {};
}

UIBannerItem* UIBannerItem::Create(engine::Transform* parent, const std::string& bannerType,
                                   const std::string& bannerPic, const std::string& bannerTitle,
                                   const std::string& bannerdesc, const std::string& buttonTag,
                                   const std::string& buttonPic, const std::string& targetPics,
                                   std::function<void(UIDialog*)> click, std::function<void()> pictureMissing) {
    auto* item = Instantiate<UIBannerItem>(TEMPLATE, parent);
    if (!item) return nullptr;
    item->mBannerType = bannerType;
    item->mBannerTitle = bannerTitle;
    item->Fill(bannerTitle, bannerdesc, buttonTag, targetPics, std::move(click));
    // Stored before SetImage starts the load, because the failure handler there reads it.
    item->mPictureMissing = std::move(pictureMissing);
    item->SetImage(bannerPic, buttonPic);
    return item;
}

void UIBannerItem::SetImage(const std::string& banner, const std::string& button) {
    mBannerPicName = banner;
    // The load can end after the banner has gone, so the handler holds a Ref and returns once that
    // is empty.
    engine::Ref<UIBannerItem> self(this);
    LoadPicture(banner, button, [self] {
        if (!self) return;
        // A banner without its picture would be a blank page.
        engine::Log::Warning("mosalo: banner picture missing: " + self->mBannerPicName);
        if (self->mPictureMissing) self->mPictureMissing();
    });
}

void UIBannerItem::OnClick() {
    UmengEvent::Instance()->UmengOnEvent(UmengConst::BANNER_CLICK, mBannerPicName);
    if (!screens) return;
    const Route route = RouteOf(mBannerType, mBannerTitle);
    const std::string title = mBannerTitle, pics = mTargetPics;
    if (route.target == Target::levelMap) {
        // A banner's set is no level group: it offers no next one.
        OpenLevelMap(dynamic_cast<UILevel*>(screens->uiLevel), title, -1);
        return;
    }
    if (route.target != Target::topic) return;
    auto* topic = dynamic_cast<UITopicLibrary*>(screens->uiTopicLibrary);
    if (!topic) return;
    engine::Ref<UITopicLibrary> target(topic);
    const bool noNumber = route.noNumber;
    // The topic is filled when it is about to show. The lambda holds copies of the title and
    // picture list and a Ref to the topic, so it never reaches back into this banner.
    topic->beforeShowCallback = [target, title, pics, noNumber] {
        if (!target) return;
        target->SetTitle(title, noNumber);
        target->SetItems(pics);
    };
    if (mClickCallback) mClickCallback(topic);
}
