// A player's own photo, the ways a player goes: the "New from photo" card of My Works opens the
// picker of their photos, a tap chooses one, the difficulty card takes Medium and a dragged crop
// frame, the progress bar runs while the frame loop goes on, and the new picture opens; every
// piece is dragged to its place, and back in My Works the picture stands first with its painted
// snapshot. A photo dropped on the window starts at the difficulty card; a cancel there leaves
// nothing behind; edit mode deletes an own picture after asking.
//
// With POLY_QA_SHOTS set to a folder, the steps are photographed there.
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/AppFixture.h"
#include "common/TexturePool.h"
#include "engine/io/Assets.h"
#include "engine/platform/services/PhotoPicker.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "photo/OwnPictures.h"
#include "photo/PhotoImport.h"
#include "photo/UIPhotoFlow.h"
#include "puzzle/DataLevel.h"
#include "puzzle/DataLevelSave.h"
#include "support/SceneControl.h"
#include "support/TestPhotos.h"

namespace {

namespace fs = std::filesystem;
using testsupport::PhotoFormat;

double Luminance(glm::vec4 c) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double Contrast(glm::vec4 a, glm::vec4 b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
glm::vec2 Middle(const engine::Transform* t, glm::vec2* min = nullptr, glm::vec2* max = nullptr) {
    glm::vec3 c[4];
    static_cast<const engine::RectTransform*>(t)->GetWorldCorners(c);
    if (min) *min = c[0];
    if (max) *max = c[2];
    return (glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f;
}
// Each text shown under `t` with the colour drawn right under it: the last shown image before it
// in drawing order (the tree, depth first) whose rectangle holds the text's middle.
void TextsAndWhatLiesUnder(const engine::Transform* t, std::vector<std::pair<const engine::Transform*, glm::vec4>>& drawn,
                           std::vector<std::pair<const engine::Text*, glm::vec4>>& out) {
    if (!t->gameObject()->activeInHierarchy()) return;
    if (const auto* text = t->gameObject()->GetComponent<engine::Text>()) {
        const glm::vec2 middle = Middle(t);
        glm::vec4 under(1);
        for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
            glm::vec2 lo, hi;
            Middle(it->first, &lo, &hi);
            if (middle.x >= lo.x && middle.x <= hi.x && middle.y >= lo.y && middle.y <= hi.y) {
                under = it->second;
                break;
            }
        }
        if (text->enabled() && !text->text().empty()) out.push_back({text, under});
    } else if (const auto* g = t->gameObject()->GetComponent<engine::Graphic>(); g && g->enabled() && g->color().a > 0.5f) {
        drawn.push_back({t, g->color()});
    }
    for (int i = 0; i < t->childCount(); ++i) TextsAndWhatLiesUnder(t->GetChild(i), drawn, out);
}

class PhotoGameTest : public e2etest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        fs::create_directories(pictures.path() / "Pictures");
        fs::create_directories(pictures.path() / "Downloads");
        engine::PhotoPicker::SetCurrent(std::make_unique<engine::DesktopPhotoPicker>(std::vector<std::string>{
            (pictures.path() / "Pictures").string(), (pictures.path() / "Downloads").string()}));
    }
    std::string MakePhoto(const std::string& where, PhotoFormat format, int w, int h) {
        const std::string path = (pictures.path() / where).string();
        testsupport::WriteFile(path, testsupport::EncodePhoto(testsupport::MakePhoto(w, h), format));
        return path;
    }
    void Shot(const std::string& name) {
        const char* folder = std::getenv("POLY_QA_SHOTS");
        if (folder && *folder) engine::SaveScreenshot(std::string(folder) + "/" + name);
    }
    UIPhotoFlow* Flow() {
        auto flows = engine::World::Get().FindObjectsOfType<UIPhotoFlow>();
        return flows.empty() ? nullptr : flows[0];
    }
    UIMyWorks* OpenMyWorks() {
        polypuzzle::StartGame(polypuzzle::CommandLine{});
        EXPECT_TRUE(RunUntil([] { return testsupport::Control() && testsupport::Control()->uiLibrary && testsupport::Control()->uiLibrary->IsShow(); }, 600));
        Frames(30);
        engine::GameObject* tab = LiveButton("My Works");
        EXPECT_NE(tab, nullptr);
        if (!tab) return nullptr;
        Tap(CentreOf(tab));
        auto* works = dynamic_cast<UIMyWorks*>(testsupport::Control()->uiMyWorks);
        EXPECT_TRUE(RunUntil([&] { return works && works->IsShow(); }, 120));
        Frames(10);
        return works;
    }
    void Drag(glm::vec2 from, glm::vec2 to) {
        Feed([from] {
            engine::Input::SetMousePosition(from);
            engine::Input::PressMouse(0);
        });
        for (int i = 1; i <= 10; ++i) {
            const glm::vec2 p = from + (to - from) * (i / 10.0f);
            Feed([p] { engine::Input::SetMousePosition(p); });
        }
        Feed([] { engine::Input::ReleaseMouse(0); });
    }
    std::vector<std::string> OwnFiles() const {
        std::vector<std::string> files;
        for (const char* folder : {"/Level/json", "/gray", "/photos"})
            if (fs::is_directory(data.str() + folder))
                for (const auto& e : fs::directory_iterator(data.str() + folder)) files.push_back(e.path().string());
        return files;
    }
    testsupport::TempDir pictures;
};

TEST_F(PhotoGameTest, FromTheCardToTheFinishedOwnPictureFirstInMyWorks) {
    MakePhoto("Pictures/beach.jpg", PhotoFormat::Jpeg, 800, 600);
    MakePhoto("Downloads/scan.png", PhotoFormat::Png, 300, 400);
    fs::last_write_time(pictures.path() / "Downloads/scan.png", fs::file_time_type::clock::now() - std::chrono::hours(1));
    UIMyWorks* works = OpenMyWorks();
    ASSERT_NE(works, nullptr);
    Shot("myworks-empty-720x1280.png");

    // The card stands first, and is what a newcomer sees.
    ASSERT_NE(works->newPhotoCard, nullptr);
    EXPECT_EQ(works->newPhotoCard->transform()->GetSiblingIndex(), 0);
    Tap(CentreOf(works->newPhotoCard));
    UIPhotoFlow* flow = Flow();
    ASSERT_NE(flow, nullptr);
    ASSERT_EQ(flow->step(), UIPhotoFlow::Step::Picker);
    ASSERT_EQ(flow->candidates().size(), 2u);
    EXPECT_EQ(flow->candidates()[0].label, "beach.jpg");  // newest first
    ASSERT_TRUE(RunUntil([&] { return flow->pickerThumbnails() == 2; }, 60 * 60)) << "picker thumbnails missing";
    Frames(2);
    Shot("picker-720x1280.png");

    Tap(CentreOf(flow->pickerGrid->GetChild(0)->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return flow->step() == UIPhotoFlow::Step::Difficulty; }, 60 * 30));
    EXPECT_EQ(flow->photoPath(), (pictures.path() / "Pictures/beach.jpg").string());
    // Hard first, then Medium: the last tap counts.
    Tap(CentreOf(LiveButton("Hard")));
    EXPECT_EQ(flow->difficulty(), 2);
    Tap(CentreOf(LiveButton("Medium")));
    EXPECT_EQ(flow->difficulty(), 1);
    Frames(2);
    // Every difficulty's labels, the chosen one's too, stand out from what lies under them.
    for (const char* level : {"Easy", "Medium", "Hard", "Expert", "Master"}) {
        engine::GameObject* button = LiveButton(level);
        ASSERT_NE(button, nullptr) << level;
        std::vector<std::pair<const engine::Transform*, glm::vec4>> drawn;
        std::vector<std::pair<const engine::Text*, glm::vec4>> texts;
        TextsAndWhatLiesUnder(button->transform(), drawn, texts);
        EXPECT_EQ(texts.size(), 3u) << level;
        for (const auto& [text, under] : texts)
            EXPECT_GE(Contrast(text->color(), under), 3.0) << level << ": \"" << text->text() << "\" is hard to read";
    }
    // The centred square of a 4:3 photo, dragged to its left edge (and further: it stays on the photo).
    EXPECT_NEAR(flow->CropFractions()[0], 0.125, 0.01);
    const glm::vec2 frame = CentreOf(flow->cropFrame->gameObject());
    Drag(frame, frame + glm::vec2(-400, 0));
    EXPECT_NEAR(flow->CropFractions()[0], 0.0, 0.01);
    EXPECT_NEAR(flow->CropFractions()[2], 0.75, 0.01);
    Frames(2);
    Shot("difficulty-720x1280.png");

    Tap(CentreOf(LiveButton("Make")));
    ASSERT_EQ(flow->step(), UIPhotoFlow::Step::Converting);
    // The frame loop goes on while the picture is made.
    int framesWhileMaking = 0;
    bool shot = false;
    while (flow->step() == UIPhotoFlow::Step::Converting && framesWhileMaking < 60 * 120) {
        Frames(1);
        ++framesWhileMaking;
        if (!shot && flow->job() && flow->job()->progress() >= 0.3f) {
            Shot("progress-720x1280.png");
            shot = true;
        }
    }
    EXPECT_GT(framesWhileMaking, 1);
    ASSERT_EQ(OwnPictures::List().size(), 1u);
    const std::string name = OwnPictures::List()[0].name;
    EXPECT_EQ(OwnPictures::List()[0].pieces, 250);

    // The new picture opens by itself.
    ASSERT_TRUE(RunUntil([] { return testsupport::Control()->uiGame && testsupport::Control()->uiGame->IsShow(); }, 600));
    ASSERT_NE(testsupport::Control()->mCurrentDataLevel, nullptr);
    EXPECT_EQ(testsupport::Control()->mCurrentDataLevel->fileName, name);
    EXPECT_EQ(testsupport::Control()->mCurrentDataLevel->levelData.pieceCount(), 250);
    ASSERT_TRUE(PlayToTheEnd()) << "the own picture was not finished";
    EXPECT_TRUE(DataLevel::Instance()->isFinishedLevel(name));
    LeaveGame(true);
    ASSERT_TRUE(RunUntil([&] { return works->IsShow() && !testsupport::Control()->mCurrentDataLevel; }, 60 * 20));

    // First after the card, with its painted snapshot.
    UIPaintImageItem* item = works->ThumbnailOf(name);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->transform()->GetSiblingIndex(), 1);
    ASSERT_TRUE(RunUntil([&] { return item->isPlayed && item->mImage->gameObject()->activeSelf(); }, 240));
    ASSERT_NE(item->mLevelPaintedTexture, nullptr);
    EXPECT_EQ(item->mImage->texture(), item->mLevelPaintedTexture);
    EXPECT_TRUE(fs::exists(data.str() + "/U" + name + ".png"));
    Frames(30);
    Shot("myworks-finished-720x1280.png");
}

TEST_F(PhotoGameTest, DroppedPhotoCancelledMidwayLeavesNothing) {
    const std::string photo = MakePhoto("Downloads/big.jpg", PhotoFormat::Jpeg, 2400, 1800);
    UIMyWorks* works = OpenMyWorks();
    ASSERT_NE(works, nullptr);
    Feed([photo] { engine::Input::AddDroppedFile(photo); });
    UIPhotoFlow* flow = Flow();
    ASSERT_TRUE(RunUntil([&] { return flow->step() == UIPhotoFlow::Step::Difficulty; }, 60 * 60));
    Tap(CentreOf(LiveButton("Master")));
    Tap(CentreOf(LiveButton("Make")));
    ASSERT_EQ(flow->step(), UIPhotoFlow::Step::Converting);
    ASSERT_TRUE(RunUntil([&] { return flow->job() && flow->job()->progress() >= 0.25f; }, 60 * 120));
    Tap(CentreOf(LiveButton("Cancel")));
    ASSERT_TRUE(RunUntil([&] { return flow->step() == UIPhotoFlow::Step::Difficulty; }, 60 * 120));
    EXPECT_TRUE(OwnPictures::List().empty());
    EXPECT_TRUE(OwnFiles().empty());
    EXPECT_EQ(testsupport::Control()->mCurrentDataLevel, nullptr);
    // The back key closes the card; the next drop of something that is not a photo says so.
    Feed([] { engine::Input::PressKey(engine::KeyCode::Back); });
    Feed([] { engine::Input::ReleaseKey(engine::KeyCode::Back); });
    EXPECT_EQ(flow->step(), UIPhotoFlow::Step::Closed);
    const std::string notes = (pictures.path() / "notes.gif").string();
    testsupport::WriteFile(notes, {'G', 'I', 'F', '8', '9', 'a'});
    Feed([notes] { engine::Input::AddDroppedFile(notes); });
    ASSERT_TRUE(RunUntil([&] { return flow->step() == UIPhotoFlow::Step::Message; }, 600));
    EXPECT_NE(flow->messageText->text().find("damaged or incomplete"), std::string::npos) << flow->messageText->text();
    Tap(CentreOf(LiveButton("OK")));
    EXPECT_EQ(flow->step(), UIPhotoFlow::Step::Closed);
}

TEST_F(PhotoGameTest, EditModeDeletesAnOwnPictureAfterAsking) {
    const std::string photo = MakePhoto("Pictures/dog.png", PhotoFormat::Png, 400, 400);
    // Made before the start, as `--import-photo` does.
    const OwnPicture older = PhotoImport::ImportNow({photo, 100, std::nullopt});
    const OwnPicture newer = PhotoImport::ImportNow({photo, 100, std::nullopt});
    // As a later start finds them: their thumbnails in the data folder only.
    for (const OwnPicture* p : {&older, &newer}) TexturePool::Instance()->mTextureDic.erase(p->name);
    // A shipped picture begun earlier stands in My Works too; it cannot be deleted.
    const std::string shipped = engine::Assets::ListFolder("Level/json", {".json"}).at(0);
    {
        auto record = std::make_shared<DataLevelSave>();
        record->fileName = shipped;
        DataLevel::Instance()->SaveLevel(shipped, record);
        DataLevel::DrainSaveTasks();
        DataLevel::Instance()->SetMyWorkLevel(shipped, true);
    }
    UIMyWorks* works = OpenMyWorks();
    ASSERT_NE(works, nullptr);
    EXPECT_EQ(works->ownShown(), (std::vector<std::string>{newer.name, older.name}));
    EXPECT_EQ(works->ThumbnailOf(newer.name)->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(works->ThumbnailOf(older.name)->transform()->GetSiblingIndex(), 2);
    // Their grey thumbnails come from the data folder, though the screen was hidden while they loaded.
    for (const OwnPicture* p : {&older, &newer}) {
        UIPaintImageItem* item = works->ThumbnailOf(p->name);
        ASSERT_TRUE(RunUntil([&] { return item->mImage->gameObject()->activeSelf(); }, 120)) << "placeholder stays";
        EXPECT_EQ(item->mImage->texture()->width(), 512);
    }

    ASSERT_NE(works->ThumbnailOf(shipped), nullptr);
    EXPECT_EQ(works->DeleteMarkOf(newer.name), nullptr) << "marked before edit mode";
    Tap(CentreOf(LiveButton("Edit")));
    ASSERT_TRUE(works->editMode());
    // What can be deleted is marked; the shipped picture is not, and a tap on it opens nothing.
    for (const OwnPicture* p : {&older, &newer}) {
        ASSERT_NE(works->DeleteMarkOf(p->name), nullptr);
        EXPECT_TRUE(works->DeleteMarkOf(p->name)->activeInHierarchy());
    }
    EXPECT_EQ(works->ThumbnailOf(shipped)->transform()->Find("DeleteMark"), nullptr);
    Tap(CentreOf(works->ThumbnailOf(shipped)->gameObject()));
    Frames(30);
    EXPECT_EQ(testsupport::Control()->mCurrentDataLevel, nullptr) << "a tap in edit mode opened a shipped picture";
    EXPECT_EQ(LiveButton("Delete"), nullptr) << "a shipped picture offered to be deleted";
    // Keep: nothing goes.
    Tap(CentreOf(works->ThumbnailOf(older.name)->gameObject()));
    ASSERT_NE(LiveButton("Keep"), nullptr);
    Tap(CentreOf(LiveButton("Keep")));
    EXPECT_EQ(OwnPictures::List().size(), 2u);
    EXPECT_EQ(testsupport::Control()->mCurrentDataLevel, nullptr) << "a tap in edit mode opened the picture";
    // Delete: it goes with its files.
    Tap(CentreOf(works->ThumbnailOf(older.name)->gameObject()));
    Tap(CentreOf(LiveButton("Delete")));
    Frames(2);
    EXPECT_EQ(works->ThumbnailOf(older.name), nullptr);
    ASSERT_EQ(OwnPictures::List().size(), 1u);
    EXPECT_EQ(OwnPictures::List()[0].name, newer.name);
    EXPECT_FALSE(fs::exists(OwnPictures::LevelPath(older.name)));
    EXPECT_FALSE(fs::exists(OwnPictures::GrayPath(older.name)));
    // Out of edit mode a tap opens the picture.
    Tap(CentreOf(LiveButton("Edit")));
    EXPECT_FALSE(works->editMode());
    EXPECT_FALSE(works->DeleteMarkOf(newer.name)->activeInHierarchy());
    Tap(CentreOf(works->ThumbnailOf(newer.name)->gameObject()));
    ASSERT_TRUE(RunUntil([] { return testsupport::Control()->mCurrentDataLevel != nullptr; }, 600));
    EXPECT_EQ(testsupport::Control()->mCurrentDataLevel->fileName, newer.name);
}

}  // namespace
