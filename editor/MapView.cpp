/*
 * Keeps the canvas page and its markers in step with the current block and the mouse. Map pixels
 * become picture pixels through pictureScale, and picture pixels become pages through pageWidth
 * and pageHeight. updateViewBlock, setViewFromPage and redrawPage fill and use the shared MapView
 * record in that order, so a marker is drawn only once its page is on the canvas.
 */
#include "MapEditor.h"

#include "mapfile/format/Arithmetic.h"
#include "ControlNames.h"
#include "ReportTexts.h"
#include "mapfile/format/MapGeometry.h"
#include "platform/NumberText.h"

namespace quarnet {

namespace {

constexpr Rgb white {255, 255, 255};

// Page arithmetic is whole-number division of non-negative values, exact in
// integers as in doubles.
std::int32_t pictureOf(std::int32_t mapPixel)
{
    // Truncating division: with a scale of 4, map pixels 8 to 11 all give picture pixel 2.
    return mapPixel / geometry::pictureScale;
}

} // namespace

void MapEditor::updateViewBlock()
{
    const BlockPlace& s = cursor_.current();
    MapView& v = state_.view;
    v.viewBlockXMin = pictureOf(s.pixelXMin);
    // Adding one and then subtracting one keeps only the picture pixels the block covers whole:
    // with scale 4, map pixels 8 to 15 give 2 to 3, while 8 to 14 give 2 to 2.
    v.viewBlockXMax = pictureOf(s.pixelXMax + 1) - 1;
    v.viewBlockYMin = pictureOf(s.pixelYMin);
    v.viewBlockYMax = pictureOf(s.pixelYMax + 1) - 1;
    // The +1 puts a block whose first picture pixel is the last of a page on the next page: with a
    // page width of 100, an XMin of 99 gives column 1.
    v.viewPageColumn = (v.viewBlockXMin + 1) / geometry::pageWidth;
    v.viewPageRow = (v.viewBlockYMin + 1) / geometry::pageHeight;
}

void MapEditor::redrawPage()
{
    const MapView& v = state_.view;
    // Drawn over what is there, without clearing: markers on this page go.
    if (v.mapPicture != 0
        && canvas_.drawPicture(v.mapPicture, -v.viewPageColumn * geometry::pageWidth,
                               -v.viewPageRow * geometry::pageHeight))
        return;
    // No picture, or one that turned out broken just now: the file's
    // terrain, or the empty page without a file.
    const bool broken = v.mapPicture != 0;
    // Taken before dropPicture zeroes mapPicture through v; the legend is recoloured only in this
    // broken case.
    if (broken)
        dropPicture();
    drawTerrainPage(v.viewPageColumn * geometry::pageWidth, v.viewPageRow * geometry::pageHeight);
    if (broken)
        colourLegend();
}

void MapEditor::dropPicture()
{
    canvas_.releasePicture(state_.view.mapPicture);
    state_.view.mapPicture = 0;
}

void MapEditor::forgetBrokenPicture(int picture)
{
    // A report about a picture already replaced or released is ignored, so it cannot drop the one
    // now shown.
    if (ended_ || picture == 0 || picture != state_.view.mapPicture)
        return;
    dropPicture();
    // The page shown, as a failed load would have shown it; its markers go.
    showTerrainOfShownPage();
}

void MapEditor::setViewFromPage()
{
    MapView& v = state_.view;
    v.viewLeft = v.viewPageColumn * geometry::pageWidth;
    v.viewRight = (v.viewPageColumn + 1) * geometry::pageWidth - 1;
    v.viewTop = v.viewPageRow * geometry::pageHeight;
    v.viewBottom = (v.viewPageRow + 1) * geometry::pageHeight - 1;
}

void MapEditor::showCurrentBlockPage()
{
    updateViewBlock();
    setViewFromPage();
    redrawPage();
}

bool MapEditor::isCurrentBlockOnShownPage()
{
    updateViewBlock();
    const MapView& v = state_.view;
    return v.viewBlockXMin >= v.viewLeft && v.viewBlockXMax <= v.viewRight && v.viewBlockYMin >= v.viewTop
           && v.viewBlockYMax <= v.viewBottom;
}

void MapEditor::markCurrentBlock()
{
    const bool onShownPage = isCurrentBlockOnShownPage();
    MapView& v = state_.view;
    const BlockPlace& s = cursor_.current();
    const auto drawMarker = [this, &v] {
        const int left = v.viewPageColumn * geometry::pageWidth;
        const int top = v.viewPageRow * geometry::pageHeight;
        canvas_.drawRectangle(v.viewBlockXMin - left, v.viewBlockYMin - top, v.viewBlockXMax - left,
                              v.viewBlockYMax - top);
    };
    // A block off the shown page is drawn only if it lies inside the map; otherwise nothing
    // changes, not even the terrain label.
    if (!onShownPage) {
        if (s.pixelXMin < 0 || s.pixelXMax > geometry::mapWidth - 1 || s.pixelYMin < 0
            || s.pixelYMax > geometry::mapHeight - 1)
            return;
        redrawPage();
    }
    drawMarker();
    // The view bounds follow the page only after drawing, since redrawPage and drawMarker read the
    // page column and row, not these bounds.
    if (!onShownPage)
        setViewFromPage();
    readTerrain();
    showTerrainLabel();
}

void MapEditor::setMouseMapPosition(int x, int y)
{
    MapView& v = state_.view;
    const auto mapPixel = [](std::int64_t pageOrigin, int canvasPixel) {
        // Computed in 64 bits and saturated into 32: on page column 1 at x = 10, the map X is
        // (pageWidth + 10) * pictureScale.
        return arithmetic::truncateSaturating<std::int32_t>(
            static_cast<double>((pageOrigin + canvasPixel) * geometry::pictureScale));
    };
    v.mouseMapX = mapPixel(std::int64_t {v.viewPageColumn} * geometry::pageWidth, x);
    v.mouseMapY = mapPixel(std::int64_t {v.viewPageRow} * geometry::pageHeight, y);
}

void MapEditor::showMouseCoordinates(int x, int y)
{
    if (ended_)
        return;
    setMouseMapPosition(x, y);
    controls_.setText(control::标签20, coordinatesText(state_.view.mouseMapX, state_.view.mouseMapY));
}

void MapEditor::pickBlockAtMouse(int x, int y)
{
    if (ended_)
        return;
    setMouseMapPosition(x, y);
    controls_.setText(control::起始像素点X编辑框, platform::decimalText(state_.view.mouseMapX));
    controls_.setText(control::起始像素点Y编辑框, platform::decimalText(state_.view.mouseMapY));
    calculateStartBlock();
}

void MapEditor::locateCurrentBlock()
{
    if (ended_ || !cursor_.hasStart())
        return;
    state_.view.markerColour = white;
    canvas_.setDrawColour(white);
    markCurrentBlock();
}

} // namespace quarnet
