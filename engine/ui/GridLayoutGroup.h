#pragma once
// Children in cells of one size, row by row (or column by column), with spacing. The number of
// columns is fixed, the number of rows is fixed, or as many columns as fit the width. A flexible
// grid with `maxColumns` set keeps as many columns as fit, up to that many, whatever the number of
// children: the grid's shape follows its width, not its contents (a short row stays at the start).
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0, 0};
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    int maxColumns = 0;  // flexible, row by row: at most this many columns (0: no limit)

    void SetLayout() override;
    glm::vec2 PreferredSize() const override;

    // Columns and rows the current children take.
    glm::ivec2 CellCounts(size_t childCount) const;

protected:
    uint64_t SettingsKey() const override;
};

}  // namespace engine
