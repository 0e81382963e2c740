#pragma once
// The page strip of the daily screen: pages are made from the template "Prefabs/MenuPage", the
// strip can be emptied, and the page reached is reported after every drag.
#include "common/Messenger.h"
#include "screens/UIScrollRectController.h"

class UIScrollRectTemplateController : public UIScrollRectController {
public:
    static constexpr const char* PAGE_TEMPLATE = "Prefabs/MenuPage";

    // The daily screen's DragImageTurnToDaily: told the current page after every drag, also after
    // one that never locked to a direction.
    Callback<int> pageReport;

    void SetMaxPageNum(int num) override;
    void ClearPages();

protected:
    void AfterDrag() override;
};
