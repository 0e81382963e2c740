#pragma once
// The how-to-play guide: a few pages in a paged scroll view, each with its own animation. Continue
// turns the page and closes on the last one; swiping turns pages as well.
#include <vector>

#include "common/UIFloatDialog.h"

namespace engine {
class Animation;
}
class ScrollPage;

class UIGuide : public UIFloatDialog {
public:
    ScrollPage* mScrollPage = nullptr;
    std::vector<engine::Animation*> mAnimations;  // one per page
    int mPageIndex = 0;

    void BeforeShow() override;
    void AfterShow() override;
    void ClickContinue();
    void ClickCancel() { Close(true); }

protected:
    void Start() override;

private:
    void PlayPage(int index);
};
