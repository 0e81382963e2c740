#pragma once
// One drawable polygon piece: a filled shape, an outline, a number label and a short match effect.
// The board makes one per picture polygon (outline drawn by the board-wide GLLineRenderer), the
// tray shows a copy on every button, and a matched piece flashes an effect copy.
//
// Geometry: the polygon's vertices, scaled by drawFactor, are kept relative to the first vertex
// (coorsX / coorsY, picture orientation: y down). A picture point (x, y) at factor f shows at board
// position (x·f − 256·f, 320·f − y·f). The root sits at the centre of the polygon's bounding box,
// the shape is offset from it so that the first vertex lands where it belongs, and the label sits
// at the area centroid.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "common/Define.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Camera;
class LineRenderer;
class Material;
class MeshRenderer;
class ParticleBurst;
class RectTransform;
class TextMesh;
class Transform;
}  // namespace engine
class GLLineRenderer;
class UIBoard;

class UIPoly : public engine::Component {
public:
    static constexpr float DEFAULT_LINE_WIDTH = 0.5f;
    static constexpr float DEFAULT_FONT_SIZE = 300.0f;
    static constexpr const char* TEMPLATE_PATH = "Prefabs/UIPoly";
    static constexpr const char* MATCH_CLIP = "PolyMatch_center_fade_out";
    static constexpr float MATCH_CLIP_LENGTH = 0.5f;

    // --- parts supplied by the template ---
    engine::RectTransform* mRect = nullptr;
    engine::Transform* mShape = nullptr;
    engine::MeshRenderer* Mesh = nullptr;
    engine::LineRenderer* Stroke = nullptr;
    engine::TextMesh* mText = nullptr;
    engine::GameObject* mTrigger = nullptr;
    engine::ParticleBurst* mEffect = nullptr;
    std::shared_ptr<engine::Material> mAlphaMaterial;
    std::shared_ptr<engine::Material> mHighLayerMaterial;

    // --- own state ---
    std::string stringPath;  // the outline as given in text (pieces made from their points have none)
    glm::vec4 svgColor{1.0f};
    glm::vec4 grayColor{0.0f};
    int index = 0;
    float drawFactor = 1;
    glm::vec2 defaultPos{0};
    glm::vec2 centerPos{0};  // the centroid relative to the first vertex, negated
    bool noNumber = false;
    float numberVisibleScale = 1.2f;
    bool isDark = false;
    std::vector<glm::vec2> glPoints;
    bool isInit = false;
    bool useGLLine = true;
    GLLineRenderer* glLine = nullptr;
    UIBoard* board = nullptr;  // the board of this game (its zoom, hint and record), given at creation
    float effectBorderWidthFactor = 8;
    float numberSizeMax = 200;

    // Instantiates "Prefabs/UIPoly" under `parent`. `path` is the polygon string (after the '@').
    // Throws PolyData::FormatError when the polygon does not parse. `board` (none for a piece shown
    // on its own) lends its outline renderer, zoom and number switch.
    static UIPoly* Create(engine::Transform* parent, const std::string& path, const glm::vec4& color, int index,
                          bool hasNumber, bool useGL, UIBoard* board);
    // The same from vertices already read (picture units): the board's build and the copies of a
    // piece (tray, match effect) take them from the picture's one parse.
    static UIPoly* Create(engine::Transform* parent, std::vector<glm::vec2> points, const glm::vec4& color, int index,
                          bool hasNumber, bool useGL, UIBoard* board);
    // The vertices in picture units, as read.
    const std::vector<glm::vec2>& points() const { return raw_; }
    // The outline relative to the first vertex at the current draw factor, "L0,0Lx,y...Z", for
    // logs and checks (made when asked, never during the build).
    std::string svgPath() const;

    void Draw(float factor, bool resetPos);
    void DrawInSize(glm::vec2 size);
    void SetPosition(glm::vec2 pos);
    void SetScale(float scale);
    void ResetPosition();

    void ActiveMesh(bool isShow);
    void ActiveNumber(bool isShow);
    // Shown when the game's number switch is on and the board is zoomed in far enough.
    void ActiveNumber();
    bool IsNumberVisible() const;
    void ActiveStroke(bool isShow);
    void ActiveEffect(bool isShow);

    void ChangeColor(const glm::vec4& color, float alpha);
    void ChangeLine(const glm::vec4& color, float width, float alpha);
    void ChangeMaterial(const std::shared_ptr<engine::Material>& m);
    void ChangeLayer(Define::PolyLayer polyLayer);
    void ToGray(float alpha);
    void SetNumberColor();
    bool IsDarkColor() const;

    glm::vec3 GetCenterPosition() const;
    glm::vec3 GetScreenPosition(const engine::Camera* cam) const;
    engine::Routine ShowBlinkColor();
    void ShowStroke(const std::vector<float>& coorsX, const std::vector<float>& coorsY, bool useGL);

    // --- read-outs ---
    const std::vector<float>& coorsX() const { return coorsX_; }
    const std::vector<float>& coorsY() const { return coorsY_; }
    // The area centroid relative to the first vertex (picture orientation).
    glm::vec2 centroid() const { return -centerPos; }
    // Bounding-box size of the polygon at the current factor (the root rectangle's size).
    glm::vec2 boundsSize() const { return bboxMax_ - bboxMin_; }
    bool isMeshShown() const;
    bool isNumberShown() const;
    bool isStrokeShown() const;
    // How many times the fill has been built (Draw builds once per factor).
    int fillBuilds() const { return fillBuilds_; }
    // The hint blink's current alpha byte (51..204).
    int blinkAlpha() const { return blinkAlpha_; }

private:
    void ParsePath();
    void SetCenterOfPolygon(const std::vector<float>& xs, const std::vector<float>& ys);
    void SetVisibleFactor(const std::vector<float>& xs, const std::vector<float>& ys);
    void SetSize(const std::vector<float>& xs, const std::vector<float>& ys);
    void BuildFill();
    void ApplyStrokeWidthRule();
    engine::Routine PlayMatchClip();
    float BoardScale() const;

    std::vector<glm::vec2> raw_;  // vertices in picture units, as read
    std::vector<float> coorsX_, coorsY_;
    glm::vec2 bboxMin_{0}, bboxMax_{0};
    bool strokeShown_ = false;
    int fillBuilds_ = 0;
    int blinkAlpha_ = 0;
    engine::RoutineHandle clip_;
};
