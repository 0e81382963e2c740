// My Works: newest first in batches, new entries on top when the screen shows again, replayed
// pictures refreshed where they are.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/io/Prefs.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "screens/library/LibraryFixture.h"

namespace {

class MyWorksTest : public librarytest::LibraryFixture {
protected:
    // Pictures 0 .. n-1 worked on in that order, each with its record and snapshot.
    void Worked(int n) {
        for (int i = 0; i < n; ++i) AddWork(i);
    }
    void AddWork(int i) {
        StoredRecord(names[i]);
        engine::Image(16, 16, {200, 20, 20, 255}).SavePng((dir.path() / ("U" + names[i] + ".png")).string());
        DataLevel::Instance()->SetMyWorkLevel(names[i], true);
    }
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        engine::ScrollRect* gallery = myWorks()->mScroll;
        for (int i = 0; i < Count(gallery); ++i) out.push_back(Thumb(gallery, i)->mDataLevelName());
        return out;
    }
    std::vector<std::string> Names(std::initializer_list<int> idx) {
        std::vector<std::string> out;
        for (int i : idx) out.push_back(names[i]);
        return out;
    }
};

TEST_F(MyWorksTest, NewestSixFirstThenTenAtATimeOnScrolling) {
    Catalogue(30);
    Worked(24);
    Build(0);
    std::vector<std::string> firstSix;
    for (int i = 0; i < 6; ++i) firstSix.push_back(myWorks()->mPaintImageItems[i]->mDataLevelName());
    EXPECT_EQ(firstSix, Names({23, 22, 21, 20, 19, 18}));
    Frames(2);
    control->uiLibrary->JumpTo(myWorks());
    Frames(30);
    ASSERT_TRUE(myWorks()->IsShow());
    engine::ScrollRect* gallery = myWorks()->mScroll;
    const int before = Count(gallery);
    gallery->SetVerticalNormalizedPosition(0.5f);
    Frames(3);
    EXPECT_EQ(Count(gallery), before);  // not yet in the bottom fifth
    ScrollToBottom(gallery);
    Frames(3);
    EXPECT_EQ(Count(gallery), before + 10);
    for (int round = 0; round < 3; ++round) {
        gallery->SetVerticalNormalizedPosition(0.5f);
        Frames(1);
        ScrollToBottom(gallery);
        Frames(3);
    }
    ASSERT_EQ(Count(gallery), 24);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(Thumb(gallery, i)->mDataLevelName(), names[23 - i]) << i;
    // Played pictures show their painted snapshot.
    Frames(3);
    EXPECT_EQ(Thumb(gallery, 23)->mLevelPaintedTexture->width(), 16);
}

// Every thumbnail asks whether its picture is in My Works; the screen reads the list as it opens
// and as it shows, and its thumbnails ask that copy rather than the store.
TEST_F(MyWorksTest, TheListIsReadFromTheStoreOncePerBatchNotPerThumbnail) {
    Catalogue(30);
    Worked(24);
    const uint64_t before = engine::Prefs::ReadCount(DataLevel::MY_WORK_LEVEL);
    Build(0);
    Frames(2);
    control->uiLibrary->JumpTo(myWorks());
    Frames(30);
    ASSERT_TRUE(myWorks()->IsShow());
    engine::ScrollRect* gallery = myWorks()->mScroll;
    for (int round = 0; round < 4; ++round) {
        gallery->SetVerticalNormalizedPosition(0.5f);
        Frames(1);
        ScrollToBottom(gallery);
        Frames(3);
    }
    Frames(3);
    ASSERT_EQ(Count(gallery), 24);
    // Each thumbnail still knows its picture is played: the painted snapshot.
    auto allShown = [&] {
        for (int i = 0; i < 24; ++i)
            if (!Thumb(gallery, i)->mLevelPaintedTexture) return false;
        return true;
    };
    // The snapshots come off the disk on the request threads, in real time.
    for (int i = 0; i < 1000 && !allShown(); ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (int i = 0; i < 24; ++i) {
        UIPaintImageItem* thumb = Thumb(gallery, i);
        EXPECT_TRUE(thumb->isPlayed) << i;
        ASSERT_TRUE(thumb->mLevelPaintedTexture) << i;
        EXPECT_EQ(thumb->mLevelPaintedTexture->width(), 16) << i;
    }
    // The screen read it as it opened and as it showed: not once or twice for every thumbnail.
    const uint64_t reads = engine::Prefs::ReadCount(DataLevel::MY_WORK_LEVEL) - before;
    EXPECT_LE(reads, 3u) << "the list was read " << reads << " times for 24 thumbnails";
    // A picture worked on after the screen opened is seen by the next look-up.
    AddWork(25);
    EXPECT_TRUE(DataLevel::Instance()->InMyWorks(names[25]));
}

// Six thumbnails do not fill the gallery, so the two oldest follow without a scroll.
TEST_F(MyWorksTest, EightEntriesShowTheNewestSixThenTheTwoOldest) {
    Catalogue(10);
    Worked(8);
    Build(0);
    std::vector<std::string> firstSix;
    for (int i = 0; i < 6; ++i) firstSix.push_back(myWorks()->mPaintImageItems[i]->mDataLevelName());
    EXPECT_EQ(firstSix, Names({7, 6, 5, 4, 3, 2}));
    Frames(3);
    EXPECT_EQ(Shown(), Names({7, 6, 5, 4, 3, 2, 1, 0}));
}

TEST_F(MyWorksTest, AnEntryWithoutARecordIsSkipped) {
    Catalogue(4);
    Worked(3);
    DataLevel::Instance()->SetMyWorkLevel("lost_picture", true);
    Build();
    EXPECT_EQ(Shown(), Names({2, 1, 0}));
    EXPECT_FALSE(myWorks()->mIsCreating);
}

TEST_F(MyWorksTest, ANewPictureShowsOnTopAndAReplayedOneRefreshesInPlace) {
    Catalogue(20);
    Worked(12);
    Build();
    control->uiLibrary->JumpTo(myWorks());
    Frames(30);
    engine::ScrollRect* gallery = myWorks()->mScroll;
    ScrollToBottom(gallery);
    Frames(5);
    ASSERT_EQ(Count(gallery), 12);
    UIPaintImageItem* replayed = myWorks()->imageMap.at(names[1]);
    auto before = replayed->mLevelPaintedTexture;
    gallery->SetVerticalNormalizedPosition(0);

    // Back in the library, a new picture is played, and an old one again (a new snapshot).
    myWorks()->JumpTo(control->uiLibrary);
    Frames(30);
    AddWork(15);
    Messenger::Broadcast(UIControl::GAME_POLY_UPDATE, names[15]);
    engine::Image(24, 24, {20, 200, 20, 255}).SavePng((dir.path() / ("U" + names[1] + ".png")).string());
    control->mLevelsTimeStamp[names[1]] = replayed->mUpdateTimeStamp + 1;
    Messenger::Broadcast(UIControl::GAME_POLY_UPDATE, names[1]);

    control->uiLibrary->JumpTo(myWorks());
    Frames(30);
    EXPECT_EQ(Shown(), Names({15, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_FLOAT_EQ(gallery->verticalNormalizedPosition(), 1);
    EXPECT_EQ(myWorks()->imageMap.at(names[1]), replayed);
    EXPECT_EQ(Thumb(gallery, 11), replayed);
    ASSERT_NE(replayed->mLevelPaintedTexture, before);
    EXPECT_EQ(replayed->mLevelPaintedTexture->width(), 24);
    EXPECT_EQ(myWorks()->mMyWorksData.size(), 13u);
    EXPECT_TRUE(myWorks()->imageWillUpdate.empty());
}

}  // namespace
