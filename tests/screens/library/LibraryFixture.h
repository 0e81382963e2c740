#pragma once
// The library and My Works as the main scene builds them, over the shipped pictures: a screen
// controller with a canvas for pop-ups, a catalogue of the first `n` shipped pictures (in a fresh
// database), the thumbnail templates, and both screens. Pop-ups the thumbnails open are stand-in
// templates of the real dialog classes.
#include <filesystem>
#include <string>
#include <vector>

#include "catalog/CatalogClock.h"
#include "catalog/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/io/Assets.h"
#include "engine/io/Paths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "puzzle/DataLevel.h"
#include "puzzle/UITipSaved.h"
#include "screens/UIControl.h"
#include "screens/UILibrary.h"
#include "screens/UIMyWorks.h"
#include "screens/UIPaintImageItem.h"
#include "screens/UIPopup.h"
#include "screens/UITipVideoUnavailable.h"
#include "screens/scene/LibraryScreens.h"
#include "support/ScreenTest.h"

namespace librarytest {

class LibraryFixture : public testsupport::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        engine::Paths::SetAssetRoot(POLY_ASSET_DIR_SOURCE);
        engine::Paths::SetPersistentDataPath(dir.str());
        names = engine::Assets::ListFolder("Level/json", {".json"});
        ASSERT_GE(names.size(), 30u) << "the shipped pictures are needed";
        DataManager::Instance()->Init(std::make_unique<CatalogDb>((dir.path() / "catalog.db").string()));
        for (const char* popup : {"Prefabs/UIUnlock", "Prefabs/UITipVideoUnavailable", "Prefabs/UITipBrokenPicture"}) {
            const std::string path = popup;
            engine::Templates::Register(path, [path](engine::Transform* parent) {
                auto* go = engine::GameObject::Create<engine::RectTransform>(path, parent);
                if (path == "Prefabs/UIUnlock")
                    go->AddComponent<UIPopup>();
                else if (path == "Prefabs/UITipBrokenPicture")
                    go->AddComponent<UITipSaved>();
                else
                    go->AddComponent<UITipVideoUnavailable>();
                return go;
            });
        }
    }
    void TearDown() override {
        CatalogClock::Reset();
        engine::Paths::ResetForTests();
        ScreenTest::TearDown();
    }

    // Catalogue rows for the first `n` shipped pictures, highest priority first, so the grid
    // lists them in this order; `video` and `newToday` pick pictures by index.
    void Catalogue(int n, std::vector<int> video = {}, std::vector<int> newToday = {}) {
        std::vector<CsvRow> rows;
        for (int i = 0; i < n; ++i) {
            const bool isVideo = std::find(video.begin(), video.end(), i) != video.end();
            const bool isNew = std::find(newToday.begin(), newToday.end(), i) != newToday.end();
            rows.push_back({names[i], std::to_string(1000 - i), isVideo ? "1" : "0", "animal", "tag", "1", "20200101",
                            "1", isNew ? "1" : "0"});
        }
        DataManager::Instance()->InsertPicDatas(rows);
    }

    // A stored progress record, as a game leaves it.
    void StoredRecord(const std::string& name) {
        auto record = std::make_shared<DataLevelSave>();
        record->fileName = name;
        DataLevel::Instance()->SaveLevel(name, record);
        DataLevel::DrainSaveTasks();
    }

    void Build(int frames = 2) {
        auto* controlObject = engine::GameObject::Create("UIControl");
        controlObject->SetActive(false);
        control = controlObject->AddComponent<UIControl>();
        control->canvas = canvas;
        controlObject->SetActive(true);
        screens = polypuzzle::BuildLibraryScreens(root, *control);
        Frames(frames);  // the controller's first frame shows the library
    }

    UILibrary* library() const { return screens.library; }
    UIMyWorks* myWorks() const { return screens.myWorks; }
    static int Count(engine::ScrollRect* scroll) { return scroll->content()->childCount(); }
    static UIPaintImageItem* Thumb(engine::ScrollRect* scroll, int i) {
        return scroll->content()->GetChild(i)->gameObject()->GetComponent<UIPaintImageItem>();
    }
    static void ScrollToBottom(engine::ScrollRect* scroll) { scroll->SetVerticalNormalizedPosition(0); }

    std::vector<std::string> names;
    UIControl* control = nullptr;
    polypuzzle::LibraryScreens screens;
};

}  // namespace librarytest
