/*
 * Shows pictures as cards, fills in their thumbnails over several frames and starts the game for a
 * chosen one. Thumbnail loading hangs on each item's loaded flag: Update fetches unloaded cards
 * near the view, and a GAME_POLY_UPDATE event merely clears the flag so that the same loop fetches
 * again. Opening is a chain of callbacks from the session through the loading screen, the board
 * and the flight to the game screen. The opening_ flag is set once the session has accepted a
 * picture and dropped when the list has shown again, which keeps out a second opening in between.
 */
#include "screens/MainScenePictureList.h"

#include "common/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Assets.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "puzzle/DataLevel.h"
#include "puzzle/PlaySession.h"
#include "puzzle/UIBoard.h"
#include "puzzle/UIGame.h"
#include "screens/Navigator.h"
#include "screens/Popups.h"
#include "screens/UILoading.h"

void MainScenePictureList::Awake() {
    AddListener(GameEvent::GAME_POLY_UPDATE,
                Callback<std::string>(this, &MainScenePictureList::OnPolyUpdate));
}

void MainScenePictureList::AddItem(const std::string& name, engine::RectTransform* rect,
                                   engine::RawImage* image, engine::GameObject* done) {
    Item item;
    item.name = name;
    item.rect = rect;
    item.image = image;
    item.done = done;
    items.push_back(item);
}

void MainScenePictureList::BeforeShow() {
    for (Item& item : items) RefreshMark(item);
}

void MainScenePictureList::AfterShow() {
    // Has to come before the OpenPicture call below, which returns at once while the flag is set.
    opening_ = false;
    if (!openOnShow.empty()) {
        const std::string picture = openOnShow;
        // Emptied before opening, so coming back from the game does not open the same picture
        // again.
        openOnShow.clear();
        OpenPicture(picture);
    }
}

void MainScenePictureList::RefreshMark(Item& item) {
    if (item.done) item.done->SetActive(DataLevel::Instance()->isFinishedLevel(item.name));
}

// The painted snapshot once the picture has been played, else the shipped grey picture.
void MainScenePictureList::LoadThumbnail(Item& item) {
    // Set before the attempt, so a missing or broken file is tried once and not again in each
    // Update; OnPolyUpdate is what allows another try.
    item.loaded = true;
    const std::string painted = engine::Paths::persistentDataPath() + "/U" + item.name + ".png";
    std::string file;
    if (DataLevel::Instance()->InMyWorks(item.name) && engine::Files::Exists(painted))
        file = painted;
    else
        file = engine::Assets::ResolvePath("Textures/gray/" + item.name, engine::Assets::ImageExtensions());
    if (file.empty() || !item.image) return;
    try {
        item.image->SetTexture(engine::Texture::LoadFile(file));
    } catch (const std::exception& e) {
        // A broken thumbnail leaves an empty card; the picture still opens.
        engine::Log::Warning(std::string("mosalo: thumbnail ") + item.name + ": " + e.what());
    }
}

bool MainScenePictureList::InView(const Item& item) const {
    if (!mScroll || !item.rect) return false;
    auto* view = static_cast<engine::RectTransform*>(mScroll->transform());
    glm::vec3 v[4], c[4];
    view->GetWorldCorners(v);
    item.rect->GetWorldCorners(c);
    // Corner 0 is the lower left and corner 2 the upper right. With a view from y 0 to 1000 the
    // margin is 500, so a card spanning 1400 to 1600 already counts as in view, while one starting
    // at 1501 does not.
    const float margin = (v[2].y - v[0].y) * 0.5f;  // half a screen ahead
    return c[2].y >= v[0].y - margin && c[0].y <= v[2].y + margin;
}

void MainScenePictureList::Update() {
    // Only an attempted load uses up the budget; loaded or distant cards are skipped for free. Ten
    // new cards in view take three frames: 4, 4 and 2.
    int budget = LOADS_PER_FRAME;
    for (Item& item : items) {
        if (budget == 0) break;
        if (item.loaded || !InView(item)) continue;
        LoadThumbnail(item);
        --budget;
    }
}

void MainScenePictureList::OnPolyUpdate(std::string fileName) {
    for (Item& item : items)
        if (item.name == fileName) {
            item.loaded = false;  // the new snapshot loads when the card is in view
            RefreshMark(item);
        }
}

std::string MainScenePictureList::NextUnfinishedAfter(const std::string& fileName) const {
    std::vector<std::string> order;
    for (const Item& item : items) order.push_back(item.name);
    return NextUnfinished(order, fileName, [](const std::string& n) { return DataLevel::Instance()->isFinishedLevel(n); });
}

bool MainScenePictureList::OpenFromList(const std::string& fileName) {
    // OpenPicture tests these again but returns nothing, so they are checked here first to give
    // the caller its answer.
    if (!context.session || opening_ || context.session->mCurrentDataLevel) return false;
    // Not while the last picture is still flying back into its thumbnail: one flight at a time.
    if (context.popups && context.popups->uiLoadingPicture) return false;
    OpenPicture(fileName);
    return true;
}

void MainScenePictureList::OpenPicture(const std::string& name) {
    PlaySession* session = context.session;
    Navigator* navigator = context.navigator;
    if (!session || !navigator || opening_ || session->mCurrentDataLevel) return;
    engine::Log::Info("mosalo: open picture " + name);
    PlayRequest request;
    request.picture = name;
    if (!session->Open(request)) {
        if (context.popups) context.popups->ShowTipBrokenPicture();
        return;
    }
    opening_ = true;
    std::shared_ptr<engine::Texture> thumbnail;
    glm::vec3 from(0);
    // Without a matching card the flight starts at the origin with no texture. Both values are
    // copied into the callbacks, which run after this method has returned.
    for (const Item& item : items)
        if (item.name == name && item.image) {
            thumbnail = item.image->texture();
            from = item.rect->position();
        }
    // The plain list's cards are no thumbnails: the flight starts from the card itself.
    navigator->Loading([this, session, thumbnail, from] {
        session->PreStartGame(
            [this, session, thumbnail, from] {
                if (context.screens && context.screens->uiLoading) context.screens->uiLoading->Close(false);
                StartRoutine(Navigator::DoWaitFor(0.1f, [this, session, thumbnail, from] {
                    auto landed = [this, session] {
                        SetSonDialog(session->game);
                        Close(true);
                    };
                    // With no pop-ups there is no flight to report a landing, so the change to the
                    // game screen happens directly.
                    if (context.popups)
                        context.popups->ShowLoadingPicture(from, thumbnail, false, landed);
                    else
                        landed();
                }));
            },
            Define::GameMode::normal);
    });
}
