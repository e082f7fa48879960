/*
 * Keeps a view's zoom and scroll position inside the limits of the map drawing, and converts
 * between screen pixels and 1-based map cells. scrollTo clamps scroll positions against maxScrollX
 * and maxScrollY, which read zoom_, width_ and height_. So resize, zoomAt and centreOn set those
 * fields first and then scroll through scrollTo.
 */
#include "ViewFrame.h"

#include <algorithm>

namespace quarnet::terrainedit {

std::int32_t ViewFrame::floorDiv(std::int32_t a, std::int32_t b)
{
    // For a positive b this rounds toward negative infinity, unlike /: floorDiv(-1, 4) is -1 and
    // floorDiv(-5, 4) is -2, so pixels left of the map give cells below 1.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

void ViewFrame::resize(std::int32_t width, std::int32_t height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    scrollTo(scrollX_, scrollY_);
}

std::int32_t ViewFrame::maxScrollX() const
{
    return std::max(mapWidth() - width_, 0);
}

std::int32_t ViewFrame::maxScrollY() const
{
    return std::max(mapHeight() - height_, 0);
}

bool ViewFrame::scrollTo(std::int32_t x, std::int32_t y)
{
    x = std::clamp(x, 0, maxScrollX());
    y = std::clamp(y, 0, maxScrollY());
    if (x == scrollX_ && y == scrollY_)
        return false;
    scrollX_ = x;
    scrollY_ = y;
    return true;
}

bool ViewFrame::zoomAt(std::int32_t zoom, std::int32_t x, std::int32_t y)
{
    zoom = std::clamp(zoom, smallestZoom, largestZoom);
    if (zoom == zoom_)
        return false;
    // The map point under (x, y), in 1/largestZoom of a block, stays there.
    const std::int64_t mapX = (std::int64_t {scrollX_} + x) * largestZoom / zoom_;
    const std::int64_t mapY = (std::int64_t {scrollY_} + y) * largestZoom / zoom_;
    zoom_ = zoom;
    scrollX_ = 0;
    scrollY_ = 0;
    scrollTo(static_cast<std::int32_t>(mapX * zoom / largestZoom - x),
             static_cast<std::int32_t>(mapY * zoom / largestZoom - y));
    return true;
}

void ViewFrame::fitWholeMap()
{
    const std::int32_t across = columns_ > 0 ? width_ / columns_ : 1;
    const std::int32_t down = rows_ > 0 ? height_ / rows_ : 1;
    zoom_ = std::clamp(std::min(across, down), smallestZoom, largestZoom);
    scrollX_ = 0;
    scrollY_ = 0;
}

void ViewFrame::centreOn(Cell cell)
{
    scrollX_ = 0;
    scrollY_ = 0;
    scrollTo((cell.column - 1) * zoom_ + zoom_ / 2 - width_ / 2, (cell.row - 1) * zoom_ + zoom_ / 2 - height_ / 2);
}

Cell ViewFrame::cellAt(std::int32_t x, std::int32_t y) const
{
    return {floorDiv(scrollX_ + x, zoom_) + 1, floorDiv(scrollY_ + y, zoom_) + 1};
}

} // namespace quarnet::terrainedit
