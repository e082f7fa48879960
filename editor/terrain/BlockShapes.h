#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The sets of blocks a tool paints, on a map of columns x rows blocks.
// Blocks are numbered row by row from 1; cells count columns and rows from 1.
namespace quarnet::terrainedit {

struct Cell {
    std::int32_t column = 0;
    std::int32_t row = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

enum class BrushShape { square, round };

// The brush widths offered, in blocks.
inline constexpr std::int32_t brushWidths[] = {1, 3, 5, 9, 15};

// The cells a brush of `width` blocks covers centred on a cell, those off
// the map left out. A round brush keeps the cells whose centres lie within
// half its width of the centre.
std::vector<Cell> brushCells(Cell centre, std::int32_t width, BrushShape shape, std::int32_t columns, std::int32_t rows);

// The 8-connected line of cells from one to the other, both included: each
// cell touches the one before by a side or a corner, so none is skipped.
std::vector<Cell> lineCells(Cell from, Cell to);

// The cells of the rectangle with these two corners, clipped to the map.
std::vector<Cell> rectangleCells(Cell corner, Cell other, std::int32_t columns, std::int32_t rows);

// The blocks to fill from a start block, given a kind for every block
// (block n at n - 1): the 4-connected blocks of the start's kind, or with
// contiguous false every block of that kind. Blocks of kind `unpaintable`
// are never filled, nor filled from.
inline constexpr std::int8_t unpaintable = -2;
std::vector<std::int32_t> fillBlocks(std::span<const std::int8_t> kinds, std::int32_t columns, std::int32_t start,
                                     bool contiguous);

} // namespace quarnet::terrainedit
