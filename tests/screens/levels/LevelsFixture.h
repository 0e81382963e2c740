#pragma once
// The level menu and the level map as the main scene builds them, next to the library, over a small catalogue of shipped pictures: level groups of `groupSize` level pictures
// each, in a fresh database. Analytics events are recorded.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalog/DataManager.h"
#include "engine/platform/services/Analytics.h"
#include "screens/UILevel.h"
#include "screens/UILevelImageItem.h"
#include "screens/UIMenu.h"
#include "screens/UIMenuItem.h"
#include "screens/UITipUnLockMenu.h"
#include "screens/library/LibraryFixture.h"
#include "screens/scene/LevelScreens.h"
#include "support/RecordingAnalytics.h"

namespace levelstest {

class LevelsFixture : public librarytest::LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        auto analytics = std::make_unique<engine::RecordingAnalytics>();
        events = analytics.get();
        engine::Analytics::SetCurrent(std::move(analytics));
        engine::Templates::Register("Prefabs/UITipUnLockMenu", [](engine::Transform* parent) {
            auto* go = engine::GameObject::Create<engine::RectTransform>("UITipUnLockMenu", parent);
            go->AddComponent<UITipUnLockMenu>();
            return go;
        });
        engine::Templates::Register("Prefabs/UITipLocked", [](engine::Transform* parent) {
            auto* go = engine::GameObject::Create<engine::RectTransform>("UITipLocked", parent);
            go->AddComponent<UITipSaved>();
            return go;
        });
    }
    void TearDown() override {
        LibraryFixture::TearDown();
        engine::Analytics::SetCurrent(nullptr);
    }

    // The shipped picture names of group g, picture i.
    std::string Pic(int g, int i) const { return names[g * groupSize + i]; }
    std::string TargetPics(int g) const {
        std::string s;
        for (int i = 0; i < groupSize; ++i) s += (i ? "|" : "") + Pic(g, i);
        return s;
    }
    // `titles.size()` level groups (in this order) of groupSize shipped pictures each.
    void Groups(const std::vector<std::string>& titles) {
        std::vector<CsvRow> pics, groups;
        for (size_t g = 0; g < titles.size(); ++g) {
            for (int i = 0; i < groupSize; ++i)
                pics.push_back({Pic(static_cast<int>(g), i), std::to_string(i + 1), "0", "level", "", "1", "20200101", "1", "0"});
            groups.push_back({std::to_string(g + 1), "level", "group_spring", titles[g], "desc " + titles[g], "Play",
                              "round_button", TargetPics(static_cast<int>(g)), "20200101"});
        }
        DataManager::Instance()->InsertLevelsDatas(pics);
        DataManager::Instance()->InsertGameLevelsDatas(groups);
    }
    void Finish(const std::string& name) { DataLevel::Instance()->SetFinishedLevel(name, true); }
    void FinishGroup(int g, int count) {
        for (int i = 0; i < count; ++i) Finish(Pic(g, i));
    }

    void BuildAll() {
        auto* controlObject = engine::GameObject::Create("UIControl");
        controlObject->SetActive(false);
        control = controlObject->AddComponent<UIControl>();
        control->canvas = canvas;
        controlObject->SetActive(true);
        levels = polypuzzle::BuildLevelScreens(root, *control);
        BuildBeforeLibrary();
        screens = polypuzzle::BuildLibraryScreens(root, *control, bannerFactory);
        Frames(2);
    }
    // What a fixture adds between the level screens and the library (the topic library).
    virtual void BuildBeforeLibrary() {}

    // Opens the menu and then group g's map by tapping its card.
    void OpenMap(int g) {
        library()->ShowMenu();
        ASSERT_TRUE(RunUntil([&] { return levels.menu->IsShow(); }, 120));
        Frames(3);  // the cards take their state the frame after the menu shows
        Click(CenterOf(levels.menu->mMenuItems[g]->gameObject()));
        ASSERT_TRUE(RunUntil([&] { return levels.level->IsShow(); }, 120)) << "the map did not open";
        Frames(3);
    }
    // The words of the locked notice on show, or "" when none shows.
    std::string LockedTip() const {
        const auto& tip = control->popups.uiTipLocked;
        return tip && tip->IsShow() ? tip->successText : std::string();
    }
    bool HasEvent(const std::string& id, const std::optional<std::string>& value = std::nullopt) const {
        for (const auto& e : events->events)
            if (e.id == id && e.value == value) return true;
        return false;
    }

    int groupSize = 4;
    polypuzzle::LevelScreens levels;
    UILibrary::BannerFactory bannerFactory;  // the library's banner maker; none by default
    engine::RecordingAnalytics* events = nullptr;
};

}  // namespace levelstest
