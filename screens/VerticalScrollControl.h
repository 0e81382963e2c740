#pragma once
// The visibility window of a long vertical list (ScrollWindow along y).
#include "screens/ScrollWindow.h"

class VerticalScrollControl : public ScrollWindow {
public:
    VerticalScrollControl() : ScrollWindow(Axis::Vertical) {}

    int canShowVerticalItemNum = 0;  // computed when it wakes
    float verticalItemHeight = 0;
    float VerticalItemSpacing = 0;

protected:
    float ItemSize() const override { return verticalItemHeight; }
    float ItemSpacing() const override { return VerticalItemSpacing; }
    void SetShownCount(int count) override { canShowVerticalItemNum = count; }
    int ShownCount() const override { return canShowVerticalItemNum; }
};
