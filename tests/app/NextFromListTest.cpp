// The finishing layout's Next from the lists that are not the library: a topic library, My Works
// and a level map. The picture finished, Next opens the next unfinished picture of the list the game came
// from, through that list's thumbnail, as a tap would.
#include "app/AppFixture.h"
#include "daily/UIBannerItem.h"
#include "daily/UITopicLibrary.h"
#include "screens/UIGuide.h"
#include "screens/UILevel.h"
#include "screens/UILevelImageItem.h"
#include "screens/UIMenu.h"
#include "screens/UIMenuItem.h"
#include "screens/UIMyWorks.h"
#include "support/SceneControl.h"

namespace {

class NextFromListTest : public e2etest::AppTest {
protected:
    UILibrary* StartAtTheLibrary() {
        polypuzzle::StartGame(polypuzzle::CommandLine{});
        EXPECT_TRUE(RunUntil([] { return testsupport::Control() && testsupport::Control()->uiLibrary && testsupport::Control()->uiLibrary->IsShow(); }, 600));
        Frames(20);
        return dynamic_cast<UILibrary*>(testsupport::Control()->uiLibrary);
    }
    static UIPaintImageItem* GridItem(engine::Transform* parent, int n) {
        for (int i = 0; i < parent->childCount(); ++i)
            if (auto* item = parent->GetChild(i)->gameObject()->GetComponent<UIPaintImageItem>())
                if (n-- == 0) return item;
        return nullptr;
    }
};

TEST_F(NextFromListTest, FromATopicLibraryToItsNextPicture) {
    UILibrary* library = StartAtTheLibrary();
    ASSERT_NE(library, nullptr);
    auto* topic = dynamic_cast<UITopicLibrary*>(testsupport::Control()->uiTopicLibrary);
    ASSERT_NE(topic, nullptr);
    ASSERT_FALSE(library->mBannerItems.empty());
    Tap(CentreOf(library->mBannerItems[0]->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return topic->IsShow(); }, 120));
    Frames(10);
    UIPaintImageItem* first = GridItem(topic->mParent, 0);
    UIPaintImageItem* second = GridItem(topic->mParent, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(topic->NextUnfinishedAfter(first->mDataLevelName()), second->mDataLevelName());

    OpenByTap(first);
    ASSERT_TRUE(FinishAndPressNext(topic, second->mDataLevelName())) << "Next did not open the topic's next picture";
    EXPECT_TRUE(DataLevel::Instance()->isFinishedLevel(first->mDataLevelName()));
}

TEST_F(NextFromListTest, FromMyWorksToTheNextUnfinishedWork) {
    UILibrary* library = StartAtTheLibrary();
    ASSERT_NE(library, nullptr);
    // Two pictures opened and left, then counted as works (as a placed piece does): My Works
    // lists them newest first.
    const std::string older = library->mAllPics[0].pic_id, newer = library->mAllPics[1].pic_id;
    for (const std::string& name : {older, newer}) {
        ASSERT_TRUE(library->imageMap.count(name));
        OpenByTap(library->imageMap.at(name));
        LeaveGame(false);
        ASSERT_TRUE(RunUntil([&] { return library->IsShow() && !testsupport::Control()->mCurrentDataLevel && !testsupport::Control()->uiLoadingPicture; },
                             60 * 20))
            << "library " << library->IsShow() << " level " << (testsupport::Control()->mCurrentDataLevel != nullptr) << " flight "
            << (testsupport::Control()->uiLoadingPicture != nullptr);
        DataLevel::Instance()->SetMyWorkLevel(name, true);
    }
    engine::GameObject* tab = LiveButton("My Works");
    ASSERT_NE(tab, nullptr);
    Tap(CentreOf(tab));
    auto* works = dynamic_cast<UIMyWorks*>(testsupport::Control()->uiMyWorks);
    ASSERT_TRUE(RunUntil([&] { return works && works->IsShow(); }, 120));
    ASSERT_TRUE(RunUntil([&] { return GridItem(works->mParent, 1) != nullptr; }, 300)) << "My Works lists both";
    UIPaintImageItem* top = GridItem(works->mParent, 0);
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->mDataLevelName(), newer);
    EXPECT_EQ(works->NextUnfinishedAfter(newer), older);

    OpenByTap(top);
    ASSERT_TRUE(FinishAndPressNext(works, older)) << "Next did not open the next unfinished work";
    // Once the older one is finished too there is nothing left to go on to in My Works.
    DataLevel::Instance()->SetFinishedLevel(older, true);
    EXPECT_EQ(works->NextUnfinishedAfter(older), "");
}

TEST_F(NextFromListTest, FromALevelMapToThePictureItReveals) {
    ASSERT_NE(StartAtTheLibrary(), nullptr);
    auto* menu = dynamic_cast<UIMenu*>(testsupport::Control()->uiMenu);
    auto* map = dynamic_cast<UILevel*>(testsupport::Control()->uiLevel);
    ASSERT_TRUE(menu && map);
    Tap(CentreOf(LiveButton("Levels")));
    ASSERT_TRUE(RunUntil([&] { return menu->IsShow(); }, 120));
    Frames(5);
    ASSERT_FALSE(menu->mMenuItems.empty());
    Tap(CentreOf(menu->mMenuItems[0]->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return map->IsShow(); }, 120));
    Frames(10);
    ASSERT_GE(map->paintImageItemList.size(), 2u);
    UILevelImageItem* first = map->paintImageItemList[0];
    UILevelImageItem* second = map->paintImageItemList[1];
    ASSERT_TRUE(second->numberOnly()) << "the second picture waits for the first";
    EXPECT_EQ(map->NextUnfinishedAfter(first->mDataLevelName()), second->mDataLevelName());
    EXPECT_FALSE(map->OpenFromList(second->mDataLevelName())) << "a picture the map shows only as its number";

    OpenByTap(first);
    // Next waits for the map to flip the second picture over, then opens it.
    ASSERT_TRUE(FinishAndPressNext(map, second->mDataLevelName())) << "Next did not open the revealed picture";
    EXPECT_FALSE(second->numberOnly());
}

}  // namespace
