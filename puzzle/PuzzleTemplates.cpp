/*
 * Holds the builders for a piece, a tray button and a colour effect, and registers each under its
 * template path. A builder only puts the parts together and hands their pointers to the UIPoly or
 * UIPolyButton on the root; shape, colour and number come later from whoever creates the piece.
 * Two materials are shared among all pieces, while mesh and outline also get one of their own.
 */
#include "puzzle/PuzzleTemplates.h"

#include <glm/gtc/quaternion.hpp>

#include "common/WidgetPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectCulling.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "puzzle/UIPoly.h"
#include "puzzle/UIPolyButton.h"

namespace {

// Painted pieces and tray pieces draw just above the outlined ones; the repaint of a finished
// picture fades through the alpha material.
const std::shared_ptr<engine::Material>& HighLayerMaterial() {
    // Made on the first call and kept for the rest of the run. Every piece holds this same
    // material, so a change to it would show on all pieces that are using it.
    static auto m = [] {
        auto mat = engine::Material::Create(engine::ShaderKind::Color);
        mat->SetRenderQueue(2100);
        return mat;
    }();
    return m;
}

const std::shared_ptr<engine::Material>& AlphaMaterial() {
    static auto m = [] {
        auto mat = engine::Material::Create(engine::ShaderKind::Color);
        mat->SetFloat("_Alpha", 1);
        return mat;
    }();
    return m;
}

engine::GameObject* BuildPoly(engine::Transform* parent) {
    auto* root = engine::GameObject::Create<engine::RectTransform>("UIPoly", parent);
    auto* poly = root->AddComponent<UIPoly>();
    poly->mRect = static_cast<engine::RectTransform*>(root->transform());
    // No size of its own at this stage. UIBoard::PictureScreenRect later reads the corners of this
    // rectangle, so it has to match the shape by then.
    poly->mRect->SetSizeDelta(glm::vec2(0));

    auto* shape = engine::GameObject::Create("Shape", root->transform());
    poly->mShape = shape->transform();
    auto* mesh = engine::GameObject::Create("Mesh", shape->transform());
    poly->Mesh = mesh->AddComponent<engine::MeshRenderer>();
    // A material for this piece alone, as is the outline's below, so that one piece can be
    // coloured without touching the others.
    poly->Mesh->SetMaterial(engine::Material::Create(engine::ShaderKind::Color));
    auto* stroke = engine::GameObject::Create("Stroke", shape->transform());
    poly->Stroke = stroke->AddComponent<engine::LineRenderer>();
    poly->Stroke->SetWidth(UIPoly::DEFAULT_LINE_WIDTH);
    poly->Stroke->SetColor(glm::vec4(0, 0, 0, 1));
    poly->Stroke->SetMaterial(engine::Material::Create(engine::ShaderKind::Color));
    // Outline and number both start switched off; the board turns them on according to the piece's
    // state and the zoom.
    poly->Stroke->SetEnabled(false);

    auto* text = engine::GameObject::Create("Number", root->transform());
    poly->mText = text->AddComponent<engine::TextMesh>();
    poly->mText->SetFontSize(static_cast<int>(UIPoly::DEFAULT_FONT_SIZE));
    poly->mText->SetCharacterSize(1.0f);
    poly->mText->SetColor(glm::vec4(0.2f, 0.2f, 0.2f, 1));
    poly->mText->SetEnabled(false);

    // A child of the number's object, so the sparks come from where the label sits. It stays
    // inactive until a match effect needs it.
    auto* effect = engine::GameObject::Create("Effect", text->transform());
    poly->mEffect = effect->AddComponent<engine::ParticleBurst>();
    poly->mEffect->SetCount(10);
    poly->mEffect->SetLifetime(0.5f);
    effect->SetActive(false);

    poly->mTrigger = engine::GameObject::Create("Trigger", root->transform());
    poly->mTrigger->SetActive(false);

    // These are only handed over here. The mesh keeps its own material until the board calls
    // ChangeMaterial, for a placed piece or for the final repaint.
    poly->mAlphaMaterial = AlphaMaterial();
    poly->mHighLayerMaterial = HighLayerMaterial();
    return root;
}

engine::GameObject* BuildPolyButton(engine::Transform* parent) {
    auto* root = engine::GameObject::Create<engine::RectTransform>("UIPolyButton", parent);
    auto* rect = static_cast<engine::RectTransform*>(root->transform());
    // As high as the tray's row, which PlayScene sets to 200.
    rect->SetSizeDelta({200, 200});
    // An invisible face: the button takes the pointer over its whole cell.
    root->AddComponent<engine::RawImage>()->SetColor(glm::vec4(1, 1, 1, 0));
    auto* button = root->AddComponent<UIPolyButton>();
    // Everything the button draws stays in its cell: the tray skips buttons scrolled out of view.
    root->AddComponent<engine::RectCulling>();

    // The piece is fitted into a 100 x 100 box whose top edge is this point, so it sits mid-cell.
    auto* polyParent = engine::GameObject::Create<engine::RectTransform>("PolyParent", root->transform());
    button->mPolyParent = static_cast<engine::RectTransform*>(polyParent->transform());
    button->mPolyParent->SetSizeDelta(glm::vec2(0));
    // Counted from the middle of the 200 unit cell, the piece's box runs from y 60 down to -40.
    // The label below is 36 high around -78, from -60 to -96, so 20 units stay free between the
    // two.
    button->mPolyParent->SetAnchoredPosition({0, 60});

    auto* index = engine::GameObject::Create<engine::RectTransform>("Index", root->transform());
    auto* indexRect = static_cast<engine::RectTransform*>(index->transform());
    indexRect->SetSizeDelta({200, 36});
    indexRect->SetAnchoredPosition({0, -78});
    button->mIndex = index->AddComponent<engine::Text>();
    button->mIndex->SetFontSize(26);
    button->mIndex->SetAlignment(engine::TextAnchor::MiddleCenter);
    button->mIndex->SetColor(glm::vec4(0.35f, 0.35f, 0.35f, 1));
    // The label leaves the pointer to the invisible face behind it.
    button->mIndex->SetRaycastTarget(false);
    return root;
}

// A colour effect of the widget pool: a short burst of sparks in the colour it is given.
engine::GameObject* BuildColourEffect(engine::Transform* parent) {
    auto* root = engine::GameObject::Create("EfToColor", parent);
    auto* burst = root->AddComponent<engine::ParticleBurst>();
    burst->SetCount(10);
    burst->SetLifetime(0.5f);
    return root;
}

}  // namespace

// Has to run before the first piece, button or effect is created by its path; BuildPlaySceneParts
// does it as its first step.
void RegisterPuzzleTemplates() {
    engine::Templates::Register(UIPoly::TEMPLATE_PATH, BuildPoly);
    engine::Templates::Register(UIPolyButton::TEMPLATE_PATH, BuildPolyButton);
    engine::Templates::Register(WidgetPool::EFFECT_TEMPLATE, BuildColourEffect);
}
