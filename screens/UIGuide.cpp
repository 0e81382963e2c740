/*
 * Keeps mPageIndex in step with the scroll view, whether a swipe or the Continue button turns the
 * page, and plays that page's animation.
 */
#include "screens/UIGuide.h"

#include "engine/anim/Animation.h"
#include "screens/ScrollPage.h"

void UIGuide::Start() {
    if (!mScrollPage) return;
    mScrollPage->mLastPageCallback = [this] {
        --mPageIndex;
        PlayPage(mPageIndex);
    };
    mScrollPage->mNextPageCallback = [this] {
        ++mPageIndex;
        PlayPage(mPageIndex);
    };
}

void UIGuide::BeforeShow() {
    mPageIndex = 0;
    if (mScrollPage) mScrollPage->GoBackToZero();
}

void UIGuide::AfterShow() {
    PlayPage(0);
}

void UIGuide::ClickContinue() {
    if (!mScrollPage || !mScrollPage->NextPage()) {
        Close(true);
        return;
    }
    ++mPageIndex;
    PlayPage(mPageIndex);
}

void UIGuide::PlayPage(int index) {
    // Pages and animations may differ in number: an index outside the list or an empty entry plays
    // nothing.
    if (index < 0 || index >= static_cast<int>(mAnimations.size()) || !mAnimations[index]) return;
    PlayAnimation(mAnimations[index], {});
}
