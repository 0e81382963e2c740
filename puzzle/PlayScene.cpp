/*
 * Assembles in code the objects a picture is played with and returns pointers to the main ones.
 * The templates are registered first, then come the cameras and canvas, the board's pointer area
 * and the game screen as children of the canvas, and last the world objects that hold the pieces.
 * Board and game screen are joined by plain pointers in both directions. The board camera gets its
 * camera and the height of the tray before its Init runs at the end.
 */
#include "puzzle/PlayScene.h"

#include "common/Define.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "puzzle/GLLineRenderer.h"
#include "puzzle/PuzzleTemplates.h"
#include "puzzle/UIBoard.h"
#include "puzzle/UIGame.h"

namespace {

// Height of the tray in canvas units. The bar background, the scroll view, the hint target and the
// board camera's cover all use it, so a change here moves them together.
constexpr float kTrayHeight = 240;

// The cast holds because the object is created with a RectTransform as its transform.
engine::RectTransform* Rect(const char* name, engine::Transform* parent) {
    return static_cast<engine::RectTransform*>(engine::GameObject::Create<engine::RectTransform>(name, parent)->transform());
}

// Anchors on opposite corners tie the rectangle to its parent's size, and the size delta is what
// is added to that. Zero therefore means an exact fit at whatever size the parent has.
void Stretch(engine::RectTransform* r) {
    r->SetAnchors({0, 0}, {1, 1});
    r->SetSizeDelta({0, 0});
    r->SetAnchoredPosition({0, 0});
}

engine::RawImage* Image(engine::RectTransform* r, glm::vec4 color) {
    auto* img = r->gameObject()->AddComponent<engine::RawImage>();
    img->SetColor(color);
    return img;
}

// The board's world part: the pieces' parent, the outline renderer drawn after the game camera,
// and the grey picture behind the pieces (the 512 x 512 picture spans x -256..256, y -192..320).
void BuildBoardWorld(UIBoard* board, engine::Camera* camera) {
    auto* world = engine::GameObject::Create("Board");
    board->glLineRenderer = world->AddComponent<GLLineRenderer>();
    board->glLineRenderer->AttachTo(camera);
    board->glLineRenderer->board = board;

    auto* gray = engine::GameObject::Create("PolyGrayImage", world->transform());
    // The quad below is centred on its own origin, so this offset alone places it: with the centre
    // at y 64, -256..256 becomes -192..320.
    gray->transform()->SetLocalPosition({0, UIBoard::PICTURE_CENTRE_Y, 1});  // just behind the pieces
    const glm::vec2 quad[4] = {{-256, -256}, {256, -256}, {256, 256}, {-256, 256}};
    auto* image = gray->AddComponent<engine::MeshRenderer>();
    image->SetMesh(engine::Mesh::FromPolygon(quad));
    image->SetMaterial(engine::Material::Create(engine::ShaderKind::Textured));
    // Off and without a texture until UIBoard::ShowGrayImage turns it on, which sets the picture's
    // texture first.
    image->SetEnabled(false);
    board->mPolyGrayImage = image;

    auto* pieces = engine::GameObject::Create("PolyList", world->transform());
    board->mPolyListParent = pieces->transform();
}

UIGame* BuildGameScreen(engine::RectTransform* canvas) {
    auto* screen = Rect("UIGame", canvas);
    Stretch(screen);
    auto* game = screen->gameObject()->AddComponent<UIGame>();

    auto* barBg = Rect("PolyBarBg", screen);
    barBg->SetAnchors({0, 0}, {1, 0});
    barBg->SetPivot({0.5f, 0});
    barBg->SetSizeDelta({0, kTrayHeight});
    Image(barBg, {0.96f, 0.96f, 0.94f, 0.97f});
    game->mPolyBarBg = barBg->gameObject();

    auto* view = Rect("ScrollView", screen);
    view->SetAnchors({0, 0}, {1, 0});
    view->SetPivot({0.5f, 0});
    view->SetSizeDelta({0, kTrayHeight});
    Image(view, {1, 1, 1, 0});  // swipes between buttons still reach the scroll view
    view->gameObject()->AddComponent<engine::Mask>();
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    scroll->SetScrollSensitivity(60);  // a wheel notch moves the row by about half a piece

    auto* bar = Rect("Bar", view);
    // Anchor and pivot both lie at the left middle, so whatever width the row is given extends to
    // the right from the tray's left edge.
    bar->SetAnchors({0, 0.5f}, {0, 0.5f});
    bar->SetPivot({0, 0.5f});
    bar->SetSizeDelta({0, 200});
    auto* layout = bar->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->childAlignment = engine::TextAnchor::MiddleLeft;
    scroll->SetContent(bar);
    game->mScrollRect = scroll;
    game->mBar = bar;

    // The hint drop target, above the tray's right end.
    auto* hintPos = Rect("ToggleHintsPos", screen);
    // Measured from the lower right corner of the screen: 240 + 90 = 330 units up, which is 90
    // above the top of the tray whatever the screen's height.
    hintPos->SetAnchors({1, 0}, {1, 0});
    hintPos->SetSizeDelta({110, 110});
    hintPos->SetAnchoredPosition({-80, kTrayHeight + 90});
    game->gToggleHintsPos = hintPos;
    auto* hints = Rect("ToggleHints", hintPos);
    Stretch(hints);
    Image(hints, {1, 0.77f, 0.2f, 0.85f});
    auto* glow = Rect("Diffusion", hints);
    Stretch(glow);
    // Overrides the zero that Stretch has just set, so the glow is 30 units wider and higher than
    // the hint face it belongs to.
    glow->SetSizeDelta({30, 30});
    game->imgToggleHintsDiffusion.push_back(Image(glow, {1, 1, 1, 0}));
    glow->gameObject()->GetComponent<engine::RawImage>()->SetRaycastTarget(false);
    // Neither the face nor its glow takes the pointer, so a press here goes on to what lies
    // beneath.
    hints->gameObject()->GetComponent<engine::RawImage>()->SetRaycastTarget(false);
    hints->gameObject()->SetActive(false);
    game->mToggleHints = hints->gameObject();

    // Zoom switch states (the switch itself comes with the rest of the screen).
    for (bool out : {false, true}) {
        // Both states occupy the same spot and one shows at a time; ZoomIn is the active one at
        // the start.
        auto* z = Rect(out ? "ZoomOut" : "ZoomIn", screen);
        z->SetAnchors({1, 1}, {1, 1});
        z->SetSizeDelta({80, 80});
        z->SetAnchoredPosition({-60, -140});
        Image(z, out ? glm::vec4(0.3f, 0.3f, 0.3f, 0.6f) : glm::vec4(0.6f, 0.6f, 0.6f, 0.6f))->SetRaycastTarget(false);
        z->gameObject()->SetActive(!out);
        (out ? game->mZoomOut : game->mZoomIn) = z->gameObject();
    }
    return game;
}

}  // namespace

// Each call creates a new camera object, canvas and event system, so it belongs to the building of
// a scene and runs once for it.
PlaySceneParts BuildPlaySceneParts() {
    RegisterPuzzleTemplates();
    PlaySceneParts parts;

    auto* camObject = engine::GameObject::Create("GameCamera");
    camObject->SetTag("MainCamera");
    parts.gameCamera = camObject->AddComponent<engine::Camera>();
    parts.gameCamera->SetFieldOfView(60);
    parts.gameCamera->SetBackgroundColor({0.93f, 0.93f, 0.91f, 1});
    // Tray pieces live in the interface, which draws them itself.
    parts.gameCamera->SetCullingMask(~(1u << static_cast<int>(Define::PolyLayer::poly2)));

    parts.uiCamera = engine::CanvasRenderer::InterfaceCamera();
    auto* canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
    parts.canvas = canvasObject->AddComponent<engine::Canvas>();
    auto* canvasRect = static_cast<engine::RectTransform*>(canvasObject->transform());
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

    // The board's pointer area comes first, so everything else on the canvas lies above it.
    auto* area = Rect("UIBoard", canvasRect);
    Stretch(area);
    // Fully transparent, but needed: pointer hits are found on graphics, and this one lets the
    // board receive presses over the whole screen.
    Image(area, {1, 1, 1, 0});
    parts.board = area->gameObject()->AddComponent<UIBoard>();
    parts.game = BuildGameScreen(canvasRect);

    // The siblings know each other from the start.
    parts.board->uiGame = parts.game;
    parts.game->uiBoard = parts.board;
    parts.board->boardCamera.camera = parts.gameCamera;
    // Tells the board camera how much of the view the tray hides. It is set before Init, so the
    // first view is laid out with it.
    parts.board->boardCamera.cover.tray = kTrayHeight;
    BuildBoardWorld(parts.board, parts.gameCamera);
    parts.board->boardCamera.Init();
    return parts;
}
