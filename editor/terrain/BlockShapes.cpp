/*
 * Computes the cells and blocks the terrain tools paint: a brush stamp, a line between two cells,
 * a rectangle, and a flood fill. The brush and rectangle drop cells outside 1..columns and
 * 1..rows, while lineCells does no clipping. fillBlocks works on block numbers over an array of
 * kinds and returns them in block order.
 */
#include "BlockShapes.h"

#include <algorithm>
#include <cstdlib>

namespace quarnet::terrainedit {

std::vector<Cell> brushCells(Cell centre, std::int32_t width, BrushShape shape, std::int32_t columns, std::int32_t rows)
{
    std::vector<Cell> cells;
    // Width 5 gives reach 2, so offsets -2..2. An even width 4 also gives reach 2, so it spans 5
    // cells as well.
    const std::int32_t reach = width / 2;
    // Centre distances in half blocks, so that odd widths stay whole numbers.
    const std::int64_t limit = std::int64_t {width} * width;
    for (std::int32_t dy = -reach; dy <= reach; ++dy) {
        for (std::int32_t dx = -reach; dx <= reach; ++dx) {
            // Compares 4(dx²+dy²) with width², which is distance against width/2 without
            // fractions. For width 5, dx 2, dy 1 stays (20 ≤ 25), but dx 2, dy 2 goes (32 > 25).
            if (shape == BrushShape::round && 4 * (std::int64_t {dx} * dx + std::int64_t {dy} * dy) > limit)
                continue;
            const Cell cell {centre.column + dx, centre.row + dy};
            if (cell.column >= 1 && cell.column <= columns && cell.row >= 1 && cell.row <= rows)
                cells.push_back(cell);
        }
    }
    return cells;
}

std::vector<Cell> lineCells(Cell from, Cell to)
{
    std::vector<Cell> cells;
    const std::int32_t dx = std::abs(to.column - from.column);
    // Bresenham's error form with dy kept negative. For (1,1) to (4,2): dx 3, dy -1, error 2, and
    // the loop yields (1,1), (2,1), (3,2), (4,2).
    const std::int32_t dy = -std::abs(to.row - from.row);
    const std::int32_t stepX = from.column < to.column ? 1 : -1;
    const std::int32_t stepY = from.row < to.row ? 1 : -1;
    std::int32_t error = dx + dy;
    Cell cell = from;
    // The line has exactly max(dx, |dy|) + 1 cells.
    cells.reserve(static_cast<std::size_t>(std::max(dx, -dy)) + 1);
    for (;;) {
        cells.push_back(cell);
        if (cell == to)
            break;
        const std::int32_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            cell.column += stepX;
        }
        // Both branches can run in one pass, making a diagonal step.
        if (twice <= dx) {
            error += dx;
            cell.row += stepY;
        }
    }
    return cells;
}

std::vector<Cell> rectangleCells(Cell corner, Cell other, std::int32_t columns, std::int32_t rows)
{
    // Corners may come in either order. A rectangle wholly off the map gives left > right or top >
    // bottom, and so no cells.
    const std::int32_t left = std::max(std::min(corner.column, other.column), 1);
    const std::int32_t right = std::min(std::max(corner.column, other.column), columns);
    const std::int32_t top = std::max(std::min(corner.row, other.row), 1);
    const std::int32_t bottom = std::min(std::max(corner.row, other.row), rows);
    std::vector<Cell> cells;
    for (std::int32_t row = top; row <= bottom; ++row)
        for (std::int32_t column = left; column <= right; ++column)
            cells.push_back({column, row});
    return cells;
}

std::vector<std::int32_t> fillBlocks(std::span<const std::int8_t> kinds, std::int32_t columns, std::int32_t start,
                                     bool contiguous)
{
    std::vector<std::int32_t> blocks;
    const std::int32_t count = static_cast<std::int32_t>(kinds.size());
    // A start outside 1..count fills nothing.
    if (start < 1 || start > count)
        return blocks;
    const std::int8_t kind = kinds[static_cast<std::size_t>(start - 1)];
    if (kind == unpaintable)
        return blocks;
    if (!contiguous) {
        // A scan of the whole map, which already yields block order.
        for (std::int32_t block = 1; block <= count; ++block)
            if (kinds[static_cast<std::size_t>(block - 1)] == kind)
                blocks.push_back(block);
        return blocks;
    }
    // Row spans, so that the stack holds a span's ends rather than each block.
    std::vector<bool> seen(kinds.size(), false);
    const auto fits = [&](std::int32_t block) {
        const std::size_t at = static_cast<std::size_t>(block - 1);
        return !seen[at] && kinds[at] == kind;
    };
    std::vector<std::int32_t> pending {start};
    while (!pending.empty()) {
        const std::int32_t block = pending.back();
        pending.pop_back();
        if (!fits(block))
            continue;
        // With 10 columns, block 23 lies on the row 21..30; rowEnd stops at count when the last
        // row is short.
        const std::int32_t rowStart = (block - 1) / columns * columns + 1;
        const std::int32_t rowEnd = std::min(rowStart + columns - 1, count);
        std::int32_t left = block;
        // The span grows left and right over unseen blocks of the start's kind, staying within the
        // row.
        while (left > rowStart && fits(left - 1))
            --left;
        std::int32_t right = block;
        while (right < rowEnd && fits(right + 1))
            ++right;
        for (std::int32_t b = left; b <= right; ++b) {
            seen[static_cast<std::size_t>(b - 1)] = true;
            blocks.push_back(b);
            // Each span block queues its neighbours above and below. fits is checked again when
            // one is popped, since a span may have marked it seen by then.
            if (b - columns >= 1 && fits(b - columns))
                pending.push_back(b - columns);
            if (b + columns <= count && fits(b + columns))
                pending.push_back(b + columns);
        }
    }
    // Spans come out in stack order, so the result is sorted into block order.
    std::ranges::sort(blocks);
    return blocks;
}

} // namespace quarnet::terrainedit
