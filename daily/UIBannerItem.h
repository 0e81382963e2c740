#pragma once
// A banner of the library's strip, a picture row (screens/PictureRow.h) made from a banner row.
// A tap opens the banner's level map or its topic library, as the row's type says.
#include <functional>
#include <string>

#include "screens/PictureRow.h"
#include "screens/ScreenContext.h"

namespace engine {
class Transform;
}  // namespace engine
class UIDialog;

class UIBannerItem : public PictureRow {
public:
    // The screens a banner opens (the topic library, the level map); its maker hands them in.
    const ScreenSet* screens = nullptr;
    static constexpr const char* TEMPLATE = "Prefabs/UIBannerItem";

    // Where a banner leads. The row's type says it: "level" the level map, "topic" the topic
    // library ("topic_nonumber": its pictures play without numbers). A row without a type falls back
    // to its title: "Christmas" in it opens the level map, any other a topic library, numbers off
    // for "Classic Puzzles".
    enum class Target { none, levelMap, topic };
    struct Route {
        Target target = Target::none;
        bool noNumber = false;
    };
    static Route RouteOf(const std::string& bannerType, const std::string& bannerTitle);

    std::string mBannerType;
    std::string mBannerTitle;
    std::string mBannerPicName;
    // Run when the banner's picture cannot be shown; the library drops the banner's page.
    std::function<void()> mPictureMissing;

    static UIBannerItem* Create(engine::Transform* parent, const std::string& bannerType, const std::string& bannerPic,
                                const std::string& bannerTitle, const std::string& bannerdesc,
                                const std::string& buttonTag, const std::string& buttonPic,
                                const std::string& targetPics, std::function<void(UIDialog*)> click,
                                std::function<void()> pictureMissing = {});
    void SetImage(const std::string& banner, const std::string& button);
    void OnClick() override;
};
