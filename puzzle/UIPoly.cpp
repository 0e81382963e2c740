/*
 * Draws one polygon piece of a picture: fill, outline, number label, match effect and hint blink.
 * Create stores the raw points, and ParsePath turns them into coordinates relative to the first
 * vertex, from which the outline, label, bounding box and root position follow; the fill waits for
 * Draw. The raw points are never scaled in place, so a new draw factor starts from the originals
 * again. Their y runs downwards while the scene's runs upwards, so the geometry is flipped on its
 * way there. The board supplies the zoom, the number switch, the hint state and the shared line
 * renderer; without a board the zoom counts as 1.
 */
#include "puzzle/UIPoly.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Triangulate.h"
#include "engine/ui/RectTransform.h"
#include "puzzle/GLLineRenderer.h"
#include "puzzle/PlayMath.h"
#include "puzzle/PolyColor.h"
#include "puzzle/PolyData.h"
#include "puzzle/UIBoard.h"
#include "puzzle/UIGame.h"

namespace {

using play::kPi;
using play::Num;

// The sign is ignored and 0 counts as one digit: 7 gives 1, -12 gives 2.
int DigitCount(int v) {
    int k = 1;
    for (v = std::abs(v); v >= 10; v /= 10) ++k;
    return k;
}

// Where probe p->q crosses edge a->b, when both parameters lie in [0, 1]; parallel never crosses.
bool Intersect(glm::vec2 p, glm::vec2 q, glm::vec2 a, glm::vec2 b, glm::vec2& hit) {
    // Solves p + t*r = a + u*s with 2D cross products. The denominator is zero for parallel lines,
    // including an edge lying along the probe, so it is tested before dividing.
    const glm::vec2 r = q - p, s = b - a;
    const float den = r.x * s.y - r.y * s.x;
    if (den == 0) return false;
    const glm::vec2 ap = a - p;
    const float t = (ap.x * s.y - ap.y * s.x) / den;
    const float u = (ap.x * r.y - ap.y * r.x) / den;
    if (t < 0 || t > 1 || u < 0 || u > 1) return false;
    hit = p + t * r;
    return true;
}

}  // namespace

// Parses the path text and leaves the rest to the overload taking points; stringPath is filled
// only on this route.
UIPoly* UIPoly::Create(engine::Transform* parent, const std::string& path, const glm::vec4& color, int index,
                       bool hasNumber, bool useGL, UIBoard* board) {
    std::vector<glm::vec2> points = PolyData::ParsePath("@" + path).points;
    UIPoly* poly = Create(parent, std::move(points), color, index, hasNumber, useGL, board);
    poly->stringPath = path;
    return poly;
}

UIPoly* UIPoly::Create(engine::Transform* parent, std::vector<glm::vec2> points, const glm::vec4& color, int index,
                       bool hasNumber, bool useGL, UIBoard* board) {
    engine::GameObject* go = engine::Templates::Instantiate(TEMPLATE_PATH, parent);
    UIPoly* poly = go->GetComponent<UIPoly>();
    if (!poly) throw std::logic_error("template Prefabs/UIPoly has no UIPoly");
    if (board && !board->routineLabel().empty())
        poly->SetRoutineLabel(board->routineLabel() + " piece " + std::to_string(index));
    go->transform()->SetLocalPosition(glm::vec3(0));
    go->transform()->SetLocalScale(glm::vec3(1));
    // These fields must be set before ParsePath, which reads the index, factor, number flag, board
    // and line renderer. The colour also has to precede IsDarkColor, which tests svgColor.
    poly->svgColor = color;
    poly->index = index;
    poly->isDark = poly->IsDarkColor();
    poly->drawFactor = 1;
    poly->numberVisibleScale = 1.2f;
    poly->noNumber = !hasNumber;
    poly->useGLLine = useGL;
    poly->board = board;
    poly->glLine = board ? board->glLineRenderer : nullptr;
    poly->raw_ = std::move(points);
    poly->ParsePath();
    poly->ResetPosition();
    return poly;
}

std::string UIPoly::svgPath() const {
    // The first vertex is the origin of the relative coordinates, so it is written as a fixed 0,0
    // and the loop starts at 1.
    std::string out = "L0,0";
    for (size_t i = 1; i < coorsX_.size(); ++i) out += "L" + Num(coorsX_[i]) + "," + Num(coorsY_[i]);
    return out + "Z";
}

float UIPoly::BoardScale() const {
    return board ? board->cameraViewScale : 1.0f;
}

// Rebuilds all that depends on drawFactor except the fill and the root position, which Draw and
// ResetPosition handle. SetCenterOfPolygon must run before SetSize, which places the label from
// centerPos. With no points it stops after clearing the coordinates.
void UIPoly::ParsePath() {
    const float f = drawFactor;
    const size_t n = raw_.size();
    coorsX_.assign(n, 0);
    coorsY_.assign(n, 0);
    if (n == 0) return;
    defaultPos = raw_[0] * f;
    for (size_t i = 0; i < n; ++i) {
        coorsX_[i] = raw_[i].x * f - defaultPos.x;
        coorsY_[i] = raw_[i].y * f - defaultPos.y;
    }
    ShowStroke(coorsX_, coorsY_, useGLLine);
    SetCenterOfPolygon(coorsX_, coorsY_);
    if (!noNumber) ActiveNumber();
    SetSize(coorsX_, coorsY_);
}

// Stores the centroid negated: the trapezoid sum used for the area has the opposite sign to the
// cross products in sx and sy. A square from (0,0) to (10,10) gives (-5,-5) in either winding
// direction, and readers undo it with -centerPos.
void UIPoly::SetCenterOfPolygon(const std::vector<float>& xs, const std::vector<float>& ys) {
    const size_t n = xs.size();
    double area = 0, sx = 0, sy = 0;
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const double cross = double(xs[i]) * ys[j] - double(xs[j]) * ys[i];
        area += (double(xs[j]) - xs[i]) * (double(ys[j]) + ys[i]) / 2;
        sx += cross * (double(xs[i]) + xs[j]);
        sy += cross * (double(ys[i]) + ys[j]);
    }
    if (area != 0) {
        centerPos = glm::vec2(sx / (6 * area), sy / (6 * area));
    } else {
        // No area (a degenerate piece): the vertex mean keeps the label somewhere sensible.
        glm::vec2 mean(0);
        for (size_t i = 0; i < n; ++i) mean += glm::vec2(xs[i], ys[i]);
        centerPos = n ? -mean / float(n) : glm::vec2(0);
    }
    if (!noNumber) SetVisibleFactor(xs, ys);
}

// Finds the room for the label by sending probes 360 units left, right, up and down from the
// centroid and keeping the distance d to the nearest edge hit. With no hit, the scale and font
// size stay as they were.
void UIPoly::SetVisibleFactor(const std::vector<float>& xs, const std::vector<float>& ys) {
    const glm::vec2 c = -centerPos;
    const glm::vec2 h0(c.x - 360, c.y), h1(c.x + 360, c.y), v0(c.x, c.y - 360), v1(c.x, c.y + 360);
    float d = std::numeric_limits<float>::max();
    bool any = false;
    const size_t n = xs.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const glm::vec2 a(xs[i], ys[i]), b(xs[j], ys[j]);
        glm::vec2 hit;
        if (Intersect(h0, h1, a, b, hit)) any = true, d = std::min(d, std::abs(hit.x - c.x));
        if (Intersect(v0, v1, a, b, hit)) any = true, d = std::min(d, std::abs(hit.y - c.y));
    }
    if (!any) return;
    const int k = DigitCount(index);
    // More digits need more room. Index 12 with d = 15 gives 2 * 0.0625 * 300 * 0.5 / 15 = 1.25,
    // and the font size below starts from 15 / (2 * 0.05) = 150 before the cap and the draw
    // factor.
    numberVisibleScale = k * 0.0625f * 300 * 0.5f / d;
    if (mText) mText->SetFontSize(static_cast<int>(std::ceil(std::min(numberSizeMax, d / (k * 0.1f * 0.5f)) * drawFactor)));
}

void UIPoly::SetSize(const std::vector<float>& xs, const std::vector<float>& ys) {
    bboxMin_ = glm::vec2(std::numeric_limits<float>::max());
    bboxMax_ = glm::vec2(std::numeric_limits<float>::lowest());
    for (size_t i = 0; i < xs.size(); ++i) {
        bboxMin_ = glm::min(bboxMin_, glm::vec2(xs[i], ys[i]));
        bboxMax_ = glm::max(bboxMax_, glm::vec2(xs[i], ys[i]));
    }
    // Without vertices the extreme start values would survive and give a nonsensical size.
    if (xs.empty()) bboxMin_ = bboxMax_ = glm::vec2(0);
    const glm::vec2 centre = (bboxMin_ + bboxMax_) * 0.5f;
    if (mRect) mRect->SetSizeDelta(bboxMax_ - bboxMin_);
    // y turns upwards below the root: the shape's first vertex sits at (−cx, +cy) from the centre.
    if (mShape) mShape->SetLocalPosition(glm::vec3(-centre.x, centre.y, 0));
    const glm::vec2 c = -centerPos;
    // The label goes to the centroid, measured from the box centre with y flipped: a 10 by 20 box
    // with its centroid at (4,8) puts it at (-1,2).
    if (mText) mText->transform()->SetLocalPosition(glm::vec3(c.x - centre.x, -(c.y - centre.y), 0));
}

// Moves the root, which sits at the box centre, to its place in the picture; picture point
// (256,320) times the factor lands on the parent's origin. At factor 1, a first vertex at
// (300,100) and a 20 by 40 box starting there give (54,200).
void UIPoly::ResetPosition() {
    const glm::vec2 centre = (bboxMin_ + bboxMax_) * 0.5f;
    const float f = drawFactor;
    SetPosition({defaultPos.x + centre.x - 256 * f, 320 * f - defaultPos.y - centre.y});
}

void UIPoly::SetPosition(glm::vec2 pos) {
    const glm::vec3 p = mRect->localPosition();
    mRect->SetLocalPosition(glm::vec3(pos, p.z));
}

void UIPoly::SetScale(float scale) {
    const glm::vec3 s = mRect->localScale();
    mRect->SetLocalScale(glm::vec3(scale, scale, s.z));
}

// Repeating the current factor on a drawn piece does nothing, even with resetPos set. Any real
// draw ends by showing the fill in svgColor, so a grey or hidden state has to be applied again
// afterwards.
void UIPoly::Draw(float factor, bool resetPos) {
    if (factor == drawFactor) {
        if (isInit) return;
    } else {
        drawFactor = factor;
        ParsePath();
        if (resetPos) ResetPosition();
    }
    isInit = true;
    BuildFill();
    ChangeColor(svgColor, -1);
    if (mTrigger) mTrigger->SetActive(false);
}

void UIPoly::BuildFill() {
    if (!Mesh) return;
    std::vector<glm::vec2> outline(coorsX_.size());
    // The mesh has no rotation to flip it as the line outline does, so y is negated here.
    for (size_t i = 0; i < outline.size(); ++i) outline[i] = {coorsX_[i], -coorsY_[i]};
    Mesh->SetMesh(engine::Mesh::FromPolygon(outline));
    ++fillBuilds_;
}

// Fits the shape into the size without distortion: the relatively wider side decides, so a 200 by
// 100 shape in a 100 by 100 cell gets factor 0.5. The small minimum extent keeps a flat shape from
// dividing by zero.
void UIPoly::DrawInSize(glm::vec2 size) {
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const auto& p : raw_) lo = glm::min(lo, p), hi = glm::max(hi, p);
    const glm::vec2 wh = raw_.empty() ? glm::vec2(1) : glm::max(hi - lo, glm::vec2(1e-4f));
    const float factor = wh.x / wh.y > size.x / size.y ? size.x / wh.x : size.y / wh.y;
    Draw(factor, true);
    // Replaces the picture position that Draw may have restored, and runs even when Draw returned
    // early.
    SetPosition({0, -size.y / 2});
}

void UIPoly::ActiveMesh(bool isShow) {
    if (Mesh) Mesh->SetEnabled(isShow);
}

void UIPoly::ActiveNumber(bool isShow) {
    if (!mText) return;
    if (isShow) {
        // The text is written once, on first showing; hiding only disables the component and keeps
        // the text.
        if (mText->enabled() && !mText->text().empty()) return;
        if (mText->text().empty()) mText->SetText(std::to_string(index));
    }
    mText->SetEnabled(isShow);
}

// Does not look at noNumber; ParsePath tests that before calling.
void UIPoly::ActiveNumber() {
    const bool numberOn = !board || board->NumberSwitchOn();
    ActiveNumber(numberOn && IsNumberVisible());
}

// Without a board the scale is 1, so the number stays hidden.
bool UIPoly::IsNumberVisible() const { return BoardScale() >= 1.2f; }

void UIPoly::ActiveStroke(bool isShow) {
    strokeShown_ = isShow;
    // The shared renderer holds outlines by piece index, so showing and hiding means adding and
    // removing that entry.
    if (useGLLine) {
        if (!glLine) return;
        if (isShow)
            glLine->AddPolygon(index, glPoints);
        else
            glLine->RemovePolygon(index);
        return;
    }
    if (!Stroke) return;
    Stroke->SetEnabled(isShow);
    if (isShow) ApplyStrokeWidthRule();
}

// Needs a Stroke; ActiveStroke checks it first. Closer zoom takes thinner lines, and a line
// already at the band's keep width is left alone: at zoom 10, 0.2 stays and any other width
// becomes 0.4.
void UIPoly::ApplyStrokeWidthRule() {
    const float s = BoardScale();
    const float w = Stroke->startWidth();
    float keep, next;
    if (s <= 5)
        keep = 0.5f, next = 0.8f;
    else if (s <= 15)
        keep = 0.2f, next = 0.4f;
    else
        keep = 0.1f, next = 0.2f;
    if (w != keep) {
        Stroke->SetStartWidth(next);
        Stroke->SetEndWidth(next);
    }
}

void UIPoly::ActiveEffect(bool isShow) {
    if (!mEffect) return;
    mEffect->gameObject()->SetActive(isShow);
    if (!isShow) {
        mEffect->Stop();
        return;
    }
    mEffect->SetStartColor(svgColor);
    // Particles shrink as the zoom grows but never below 1: a factor of 10 gives 2.5 at zoom 4 and
    // 1 at zoom 20.
    mEffect->SetStartSize(std::max(effectBorderWidthFactor / BoardScale(), 1.0f));
    mEffect->Play();
    // A clip still running is stopped first, or two would drive the same scale and alpha.
    StopRoutine(clip_);
    clip_ = StartRoutine(PlayMatchClip());
}

// The match clip: the copy swells a little and its outline fades out.
engine::Routine UIPoly::PlayMatchClip() {
    const float startAlpha = Stroke ? Stroke->material()->EffectiveColor().a : 1.0f;
    for (float t = 0; t < MATCH_CLIP_LENGTH; t += engine::Time::deltaTime()) {
        const float k = t / MATCH_CLIP_LENGTH;
        SetScale(1.0f + 0.15f * std::sin(k * kPi));
        if (Stroke) Stroke->material()->SetFloat("_Alpha", startAlpha * (1 - k));
        co_await engine::NextFrame{};
    }
    // The loop ends before k reaches 1, so the final scale and alpha are set explicitly. The
    // stroke stays enabled but transparent until its alpha is set again, as ChangeLine does.
    SetScale(1);
    if (Stroke) Stroke->material()->SetFloat("_Alpha", 0);
}

// An alpha of -1 means the colour's own alpha. Colouring also enables the mesh, so it reveals a
// hidden piece.
void UIPoly::ChangeColor(const glm::vec4& color, float alpha) {
    if (!Mesh) return;
    Mesh->SetEnabled(true);
    Mesh->material()->SetColor(color);
    Mesh->material()->SetFloat("_Alpha", alpha == -1 ? color.a : alpha);
}

void UIPoly::ChangeLine(const glm::vec4& color, float width, float alpha) {
    if (!Stroke) return;
    Stroke->SetStartColor(color);
    Stroke->SetEndColor(color);
    Stroke->SetStartWidth(width);
    Stroke->SetEndWidth(width);
    Stroke->material()->SetFloat("_Alpha", alpha == -1 ? color.a : alpha);
}

void UIPoly::ChangeMaterial(const std::shared_ptr<engine::Material>& m) {
    // Each piece paints its own copy, so colouring one never colours the others.
    if (Mesh && m) Mesh->SetMaterial(m->Clone());
}

void UIPoly::ChangeLayer(Define::PolyLayer polyLayer) { gameObject()->SetLayerRecursively(static_cast<int>(polyLayer)); }

void UIPoly::ToGray(float alpha) {
    grayColor = PolyColor::ToGray(svgColor, alpha);
    ChangeColor(grayColor, -1);
}

void UIPoly::SetNumberColor() {
    if (mText) mText->SetColor(isDark ? glm::vec4(1) : glm::vec4(0, 0, 0, 1));
}

bool UIPoly::IsDarkColor() const { return PolyColor::IsDarkColor(svgColor); }

// The label sits at the centroid, so its position serves as the centre; without a label the box
// centre stands in.
glm::vec3 UIPoly::GetCenterPosition() const {
    return mText ? mText->transform()->position() : mRect->position();
}

glm::vec3 UIPoly::GetScreenPosition(const engine::Camera* cam) const { return cam->WorldToScreenPoint(GetCenterPosition()); }

// Runs until the board's hint ends, fading the alpha up for a second and down for a second between
// 51 and 204 of 255; t = 0.5 gives 127. Afterwards a painted piece gets its full colour back and
// any other is hidden.
engine::Routine UIPoly::ShowBlinkColor() {
    float t = 0;
    bool up = true;
    ActiveMesh(true);
    while (board && board->isHintActive) {
        t += up ? engine::Time::deltaTime() : -engine::Time::deltaTime();
        if (t > 1 || t <= 0) up = !up;
        t = std::clamp(t, 0.0f, 1.0f);
        blinkAlpha_ = static_cast<int>(51 + (204 - 51) * t);
        const glm::vec4 c = glm::round(svgColor * 255.0f) / 255.0f;
        ChangeColor(glm::vec4(glm::vec3(c), 1), blinkAlpha_ / 255.0f);
        co_await engine::NextFixedStep{};
    }
    if (board && board->polySaver && board->polySaver->isPainted(index))
        ChangeColor(svgColor, -1);
    else
        ActiveMesh(false);
}

// In shared-renderer mode this also adds the polygon, so rebuilding at a new factor brings back an
// outline that ActiveStroke had removed.
void UIPoly::ShowStroke(const std::vector<float>& xs, const std::vector<float>& ys, bool useGL) {
    const size_t n = xs.size();
    if (useGL) {
        if (Stroke) Stroke->SetEnabled(false);
        const float f = drawFactor;
        glPoints.resize(n);
        for (size_t i = 0; i < n; ++i)
            glPoints[i] = {defaultPos.x + xs[i] - 256 * f, 320 * f - (defaultPos.y + ys[i])};
        if (glLine) glLine->AddPolygon(index, glPoints);
        return;
    }
    if (!Stroke) return;
    std::vector<glm::vec3> points(n);
    for (size_t i = 0; i < n; ++i) points[i] = {xs[i], ys[i], 0};
    Stroke->SetPositions(std::move(points));
    Stroke->SetLoop(true);
    Stroke->SetUseWorldSpace(false);
    // The half turn about x flips the y-down points upwards, matching the fill; it works only
    // because the line uses local space.
    Stroke->transform()->SetLocalRotation(glm::angleAxis(kPi, glm::vec3(1, 0, 0)));
}

bool UIPoly::isMeshShown() const { return Mesh && Mesh->enabled(); }
bool UIPoly::isNumberShown() const { return mText && mText->enabled() && !mText->text().empty(); }
// Asks the shared renderer itself, since ShowStroke adds outlines there without touching
// strokeShown_.
bool UIPoly::isStrokeShown() const { return useGLLine ? glLine && glLine->polygons.count(index) > 0 : strokeShown_; }
