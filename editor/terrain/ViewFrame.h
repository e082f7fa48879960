#pragma once

#include "BlockShapes.h"

#include <cstdint>
#include <optional>

namespace quarnet::terrainedit {

// Which part of the map a view of width x height screen pixels shows: the
// zoom (screen pixels a block) and the map's scroll position, the screen
// pixel of the whole map drawing that lies at the view's top-left corner.
class ViewFrame {
public:
    static constexpr std::int32_t smallestZoom = 1;
    static constexpr std::int32_t largestZoom = 32;

    ViewFrame(std::int32_t columns, std::int32_t rows) : columns_(columns), rows_(rows) {}

    void resize(std::int32_t width, std::int32_t height);
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    std::int32_t zoom() const { return zoom_; }
    std::int32_t scrollX() const { return scrollX_; }
    std::int32_t scrollY() const { return scrollY_; }
    // The whole map drawn at the zoom, in screen pixels.
    std::int32_t mapWidth() const { return columns_ * zoom_; }
    std::int32_t mapHeight() const { return rows_ * zoom_; }
    // The largest scroll positions; 0 when the map fits.
    std::int32_t maxScrollX() const;
    std::int32_t maxScrollY() const;

    // Moves the map by screen pixels, within its limits. False when it stayed.
    bool scrollTo(std::int32_t x, std::int32_t y);
    bool scrollBy(std::int32_t dx, std::int32_t dy) { return scrollTo(scrollX_ + dx, scrollY_ + dy); }
    // A new zoom (clamped to 1..32) that keeps the map point under the
    // screen pixel (x, y) where it is. False when nothing changed.
    bool zoomAt(std::int32_t zoom, std::int32_t x, std::int32_t y);
    // The largest zoom at which the whole map fits, at least 1, scrolled to its corner.
    void fitWholeMap();
    // The block centred in the view, at the zoom kept.
    void centreOn(Cell cell);

    // The cell under a screen pixel, even off the map (a stroke may start
    // or end outside it); the map's cells are 1..columns, 1..rows.
    Cell cellAt(std::int32_t x, std::int32_t y) const;
    bool onMap(Cell cell) const
    {
        return cell.column >= 1 && cell.column <= columns_ && cell.row >= 1 && cell.row <= rows_;
    }
    // The screen pixel of a cell's top-left corner.
    std::int32_t screenX(std::int32_t column) const { return (column - 1) * zoom_ - scrollX_; }
    std::int32_t screenY(std::int32_t row) const { return (row - 1) * zoom_ - scrollY_; }

private:
    static std::int32_t floorDiv(std::int32_t a, std::int32_t b);

    std::int32_t columns_;
    std::int32_t rows_;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t zoom_ = 1;
    std::int32_t scrollX_ = 0;
    std::int32_t scrollY_ = 0;
};

} // namespace quarnet::terrainedit
