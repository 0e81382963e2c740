#pragma once
// The daily screens as the main scene builds them, on a fixed local clock: a screen controller
// with a canvas for pop-ups, a catalogue whose daily list is the first `n` shipped daily pictures
// (in a fresh database), the templates, and both screens.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "catalog/CatalogClock.h"
#include "catalog/CatalogRow.h"
#include "catalog/DataManager.h"
#include "daily/DailyScreens.h"
#include "daily/DataDailyChallenge.h"
#include "daily/UIDaily.h"
#include "daily/UIDailyImageItem.h"
#include "daily/UIDailyItem.h"
#include "engine/core/GameObject.h"
#include "engine/io/Assets.h"
#include "engine/io/Paths.h"
#include "screens/UIControl.h"
#include "screens/UIPopup.h"
#include "screens/UITipVideoUnavailable.h"
#include "support/ScreenTest.h"

namespace dailytest {

class DailyScreenFixture : public testsupport::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        engine::Paths::SetAssetRoot(POLY_ASSET_DIR_SOURCE);
        engine::Paths::SetPersistentDataPath(dir.str());
        CatalogClock::SetLocalNow([this] { return localNow; });
        // The shipped pictures of the daily feed: photos (daily_…) and drawings (d_…).
        for (const std::string& name : engine::Assets::ListFolder("Level/json", {".json"}))
            if (name.rfind("daily_", 0) == 0 || name.rfind("d_", 0) == 0) names.push_back(name);
        std::sort(names.begin(), names.end());
        ASSERT_GE(names.size(), 60u) << "the shipped daily pictures are needed";
        DataManager::Instance()->Init(std::make_unique<CatalogDb>((dir.path() / "catalog.db").string()));
        for (const char* popup : {"Prefabs/UIUnlock", "Prefabs/UITipVideoUnavailable"}) {
            const std::string path = popup;
            engine::Templates::Register(path, [path](engine::Transform* parent) {
                auto* go = engine::GameObject::Create<engine::RectTransform>(path, parent);
                if (path == "Prefabs/UIUnlock")
                    go->AddComponent<UIPopup>();
                else
                    go->AddComponent<UITipVideoUnavailable>();
                return go;
            });
        }
    }
    void TearDown() override {
        CatalogClock::Reset();
        ScreenTest::TearDown();
    }
    void SetToday(int year, int month, int day, int hour = 12) {
        localNow = CatalogRow::DaysFromCivil(year, month, day) * 86400 + hour * 3600;
    }
    // The first `n` daily pictures, in this order.
    void Catalogue(int n) {
        std::vector<CsvRow> rows;
        for (int i = 0; i < n; ++i)
            rows.push_back({names[i], std::to_string(i + 1), "1", "daily", "", "1", "20250101", "1", "0"});
        DataManager::Instance()->InsertDailyDatas(rows);
    }
    void Build(int frames = 2) {
        auto* controlObject = engine::GameObject::Create("UIControl");
        controlObject->SetActive(false);
        control = controlObject->AddComponent<UIControl>();
        control->canvas = canvas;
        controlObject->SetActive(true);
        screens = polypuzzle::BuildDailyScreens(root, *control, nullptr);
        Frames(frames);  // the controller's first frame closes the daily screen
    }
    UIDaily* daily() const { return screens.daily; }
    // The thumbnail of page k.
    UIDailyImageItem* Page(int k) const {
        for (UIDailyImageItem* item : daily()->mDailyImageItems)
            if (item->parentIndex == k) return item;
        return nullptr;
    }
    std::vector<const UIDailyItem*> ShownCells() const {
        std::vector<const UIDailyItem*> out;
        for (const UIDailyItem* cell : daily()->dayList)
            if (!cell->IsEmpty()) out.push_back(cell);
        return out;
    }
    static std::string EventLine(const std::string& id, const std::string& value) {
        return "============umeng onevent: " + id + ":" + value + "=============";
    }

    std::vector<std::string> names;
    // Stays at the epoch until SetToday is called.
    int64_t localNow = 0;
    UIControl* control = nullptr;
    polypuzzle::DailyScreens screens;
};

}  // namespace dailytest
