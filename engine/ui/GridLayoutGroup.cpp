/*
 * Divides the rectangle into equal cells and puts one child in each. PreferredSize() and
 * SetLayout() both take the grid's shape from CellCounts(), so measuring and placing agree. A
 * flexible grid reads its own current rectangle there, so that size must be settled first.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

// A field that steers the layout must be mixed in here, or changing it would not by itself get the
// branch laid out again.
uint64_t GridLayoutGroup::SettingsKey() const {
    uint64_t key = Mix(LayoutGroup::SettingsKey(), cellSize);
    key = Mix(key, spacing);
    key = Mix(key, startAxis);
    key = Mix(key, constraint);
    key = Mix(key, maxColumns);
    return Mix(key, constraintCount);
}

glm::ivec2 GridLayoutGroup::CellCounts(size_t childCount) const {
    int n = static_cast<int>(childCount);
    if (n == 0) return {0, 0};
    int cols, rows;
    if (constraint == Constraint::FixedColumnCount) {
        cols = std::max(1, constraintCount);
        // Rounds up so a partly filled row counts: 7 children in 3 columns give (7 + 2) / 3 = 3
        // rows.
        rows = (n + cols - 1) / cols;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        cols = (n + rows - 1) / rows;
    } else {
        RectTransform* rt = rectTransform();
        float w = rt ? rt->rect().width : 0;
        float h = rt ? rt->rect().height : 0;
        // A row has one gap fewer than cells, hence the added spacing: width 320, cells 100,
        // spacing 10 and no padding give 330 / 110 = 3. The 0.001 keeps rounding from losing a
        // column that fits exactly.
        int fitX = std::max(1, static_cast<int>(std::floor((w - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        int fitY = std::max(1, static_cast<int>(std::floor((h - padding.vertical() + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
        if (startAxis == Axis::Horizontal && maxColumns > 0) {
            cols = std::min(fitX, maxColumns);
            rows = (n + cols - 1) / cols;
        } else if (startAxis == Axis::Horizontal) {
            cols = std::min(fitX, n);
            rows = (n + cols - 1) / cols;
        } else {
            rows = std::min(fitY, n);
            cols = (n + rows - 1) / rows;
        }
    }
    return {cols, rows};
}

glm::vec2 GridLayoutGroup::PreferredSize() const {
    glm::ivec2 cells = CellCounts(LayoutChildren().size());
    auto extent = [](int count, float cell, float gap) { return count > 0 ? count * cell + (count - 1) * gap : 0.0f; };
    return {extent(cells.x, cellSize.x, spacing.x) + padding.horizontal(),
            extent(cells.y, cellSize.y, spacing.y) + padding.vertical()};
}

void GridLayoutGroup::SetLayout() {
    auto children = LayoutChildren();
    if (children.empty() || !rectTransform()) return;
    glm::ivec2 cells = CellCounts(children.size());
    glm::vec2 required(cells.x * cellSize.x + (cells.x - 1) * spacing.x, cells.y * cellSize.y + (cells.y - 1) * spacing.y);
    glm::vec2 start(StartOffset(0, required.x), StartOffset(1, required.y));
    for (size_t i = 0; i < children.size(); ++i) {
        int k = static_cast<int>(i);
        // The early return above leaves at least one column and row, so these divisions are valid.
        // With 3 columns, child 5 lands in column 2, row 1.
        int col = startAxis == Axis::Horizontal ? k % cells.x : k / cells.y;
        int row = startAxis == Axis::Horizontal ? k / cells.x : k % cells.y;
        SetChildAlongAxis(children[i], 0, start.x + (cellSize.x + spacing.x) * col, cellSize.x);
        SetChildAlongAxis(children[i], 1, start.y + (cellSize.y + spacing.y) * row, cellSize.y);
    }
}

}  // namespace engine
