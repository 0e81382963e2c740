// Every shipped level group through its map, over the shipped catalogue: each picture in turn is
// revealed, opens (its level data reads), and once finished reveals the next; a finished group
// offers the next one, and the last offers none. The menu then has every group open.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/CatalogInstaller.h"
#include "engine/ui/RawImage.h"
#include "screens/levels/LevelsFixture.h"

namespace {

// Runs on a copy of the shipped catalogue instead of the small one the base fixture fills. The
// test sets each group on the map by index, without the menu, and carries progress from picture to
// picture through the finished marks.
class ShippedGroupsTest : public levelstest::LevelsFixture {
protected:
    void SetUp() override {
        LevelsFixture::SetUp();
        const std::string shipped = CatalogInstaller::ShippedPath();
        ASSERT_FALSE(shipped.empty()) << "the build did not produce the catalogue";
        std::filesystem::copy_file(shipped, dir.path() / "shipped.db");
        // Must follow the base SetUp, which calls Init on an empty catalog.db; the later call
        // decides which catalogue BuildAll sees.
        DataManager::Instance()->Init(std::make_unique<CatalogDb>((dir.path() / "shipped.db").string()));
    }
};

TEST_F(ShippedGroupsTest, EveryGroupPlaysThroughItsMapInOrder) {
    BuildAll();
    const auto groups = DataManager::Instance()->GetGameLevels();
    ASSERT_FALSE(groups.empty());
    UILevel* map = levels.level;
    map->Show(false);
    for (size_t g = 0; g < groups.size(); ++g) {
        map->UpdateLevel(static_cast<int>(g));
        Frames(3);
        // A copy of the list, so the indices below hold even if the map changes its own.
        const auto items = map->paintImageItemList;
        ASSERT_EQ(items.size(), DataManager::Instance()->GetLevelsPics(groups[g].target_pics).size()) << groups[g].level_title;
        for (size_t p = 0; p < items.size(); ++p) {
            UILevelImageItem* item = items[p];
            ASSERT_TRUE(RunUntil([&] { return !item->numberOnly(); }, 90)) << groups[g].level_title << " picture " << p + 1;
            ASSERT_TRUE(RunUntil([&] { return item->mImage->gameObject()->activeSelf(); }, 30))
                << item->mDataLevelName() << " has no thumbnail";
            // Checked before this picture is finished. With four pictures, p = 3 has no successor
            // to check.
            if (p + 1 < items.size()) {
                EXPECT_TRUE(items[p + 1]->numberOnly());
            }
            int opened = 0;
            // Replaces the item's callback, so the tap goes straight to the session and not
            // through the navigator, which refuses a second picture while one is open.
            item->SetClickCallback([&](UIPaintImageItem* tapped) {
                ++opened;
                control->session.Open(tapped->Request(Define::GameType::level));
            });
            item->OnClick();
            ASSERT_EQ(opened, 1) << item->mDataLevelName();
            ASSERT_NE(control->mCurrentDataLevel, nullptr);
            EXPECT_FALSE(control->mCurrentDataLevel->polys.empty()) << item->mDataLevelName();
            // Cleared so that the next pass cannot pass its null check on this picture.
            control->mCurrentDataLevel.reset();
            Finish(item->mDataLevelName());
            // Finish only stores the mark; this call makes the map act on it, so it comes second.
            map->UpdateItemState();
        }
        Frames(3);
        // With three groups, g = 0 and 1 expect offers of 1 and 2, and g = 2 expects none.
        if (g + 1 < groups.size()) {
            ASSERT_TRUE(control->uiTipUnLockMenu != nullptr) << "no offer after " << groups[g].level_title;
            EXPECT_EQ(control->uiTipUnLockMenu->levelIndex, static_cast<int>(g + 1));
            // An offer left open would satisfy the next group's check, or fail the last one's.
            control->uiTipUnLockMenu->Close(false);
            Frames(3);
        } else {
            EXPECT_TRUE(control->uiTipUnLockMenu == nullptr) << "the last group offers none";
        }
    }
    EXPECT_EQ(levels.menu->SetMenuItemLockState(), static_cast<int>(groups.size()));
}

}  // namespace
