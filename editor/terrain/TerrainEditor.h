#pragma once

#include "BlockShapes.h"
#include "HeldEdits.h"
#include "MapAccess.h"
#include "ViewFrame.h"
#include "mapfile/Pixels.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quarnet::terrainedit {

enum class Tool { brush, rectangle, fill };
enum class PointerButton { left, middle, right };

// The keys the terrain editor takes. A front end passes Ctrl+Z, Ctrl+Y and
// Ctrl+S as undo, redo and write, the digits 1 to 9 as chooseName1 on, 0
// as fitWholeMap, and B, R and F as the three tools.
enum class EditorKey {
    chooseName1, chooseName2, chooseName3, chooseName4, chooseName5, chooseName6, chooseName7, chooseName8,
    chooseName9, zoomIn, zoomOut, left, right, up, down, escape, undo, redo, write, fitWholeMap,
    brushTool, rectangleTool, fillTool,
};

struct ScreenRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The terrain editor's behaviour without a toolkit: its view of the whole
// map's terrain with the held names over it, drawn into an RGB image, and
// its tools. A front end shows image(), copying the rectangles that
// takeChangedRects() gives after each event it passes on, shows the state
// the getters give in its controls, and is told through `changed` when
// something else (the main window, the file) changed what it shows.
class TerrainEditor {
public:
    // Blocks a fill may change before it asks first.
    static constexpr std::size_t largeFill = 50000;
    // Pixels an arrow key pans.
    static constexpr std::int32_t arrowStep = 64;

    TerrainEditor(MapAccess& map, std::int32_t columns, std::int32_t rows);

    // Set by the front end: called after a change it did not cause.
    std::function<void()> changed;

    // Opening and closing. open() reads the map and frames the main
    // window's current block, or the whole map when there is none.
    // False when no map is open.
    bool open();
    bool isOpen() const { return open_; }
    // The window was closed; the held names stay for its next opening.
    void windowClosed() { open_ = false; }
    // The main window closed its map: nothing is held any more.
    void mapClosed();
    // The file changed (a write of the main window, its undo, an import,
    // another program): read again, the held names kept over it.
    void mapChanged();
    void currentBlockChanged();

    // The view.
    void resize(std::int32_t width, std::int32_t height);
    void scrollTo(std::int32_t x, std::int32_t y);
    void fitWholeMap();
    void wheel(std::int32_t x, std::int32_t y, std::int32_t steps); // steps > 0 zooms in
    void pointerPressed(std::int32_t x, std::int32_t y, PointerButton button, bool alt);
    void pointerMoved(std::int32_t x, std::int32_t y);
    void pointerReleased(std::int32_t x, std::int32_t y, PointerButton button);
    void keyPressed(EditorKey key);
    void setSpaceHeld(bool held);

    // The tools and the terrain to paint.
    void chooseTool(Tool tool);
    void chooseName(NameIndex name);
    void setBrushWidth(std::int32_t width);
    void setBrushShape(BrushShape shape);
    void setContiguous(bool contiguous);

    // Writing and dropping the held names. writeAll is true once written.
    bool writeAll();
    void discardAll();

    // What the front end shows.
    const RgbImage& image() const { return image_; }
    std::vector<ScreenRect> takeChangedRects();
    const ViewFrame& frame() const { return frame_; }
    const HeldEdits& held() const { return held_; }
    Tool tool() const { return tool_; }
    NameIndex chosenName() const { return chosen_; }
    std::int32_t brushWidth() const { return brushWidth_; }
    BrushShape brushShape() const { return brushShape_; }
    bool contiguous() const { return contiguous_; }
    const std::string& statusText() const { return status_; }
    bool panning() const { return panning_; }

    // The code a held name is written as when its block shows another name.
    static std::uint8_t firstCode(NameIndex name);
    // The legend's line of a name: its first code and the name.
    static std::string legendText(NameIndex name);
    // The held names as the codes one write turns them into.
    HeldWrite heldWrite() const;

private:
    bool mapBlock(Cell cell) const { return frame_.onMap(cell); }
    std::int32_t blockOf(Cell cell) const { return (cell.row - 1) * columns_ + cell.column; }
    Cell cellOf(std::int32_t block) const { return {(block - 1) % columns_ + 1, (block - 1) / columns_ + 1}; }
    bool paintable(std::int32_t block) const { return block >= 1 && block <= terrain_.blocksInFile; }
    // The name a block shows: its held one, else its file code's; noName
    // for a code without a name.
    NameIndex shownName(std::int32_t block) const;
    Rgb blockColour(std::int32_t block) const;

    void paintCells(const std::vector<Cell>& cells);
    void stampBrushAlong(Cell from, Cell to);
    void fillAt(Cell cell);
    void pickAt(Cell cell);
    void finishStroke();
    void cancelStroke();
    void undo();
    void redo();

    void readMap();
    // The first opening's frame: the current block at the grid's zoom, or the whole map.
    void frameOpening();
    void showPointerStatus();
    void setStatus(std::string text);

    // Drawing: the whole view, or the screen area of some cells with a
    // block's margin for the outlines around them.
    void redrawAll();
    void redrawCells(Cell first, Cell last);
    void redrawBlocks(const std::vector<std::int32_t>& blocks);
    void drawArea(ScreenRect area);
    void drawMarker(ScreenRect area);
    ScreenRect markerRect() const;

    MapAccess& map_;
    std::int32_t columns_;
    std::int32_t rows_;
    ViewFrame frame_;
    HeldEdits held_;
    FileTerrain terrain_;
    bool open_ = false;
    bool framePending_ = false;
    bool writing_ = false;
    std::int32_t markedBlock_ = 0;

    Tool tool_ = Tool::brush;
    NameIndex chosen_ = 0;
    std::int32_t brushWidth_ = 1;
    BrushShape brushShape_ = BrushShape::square;
    bool contiguous_ = true;

    // The pointer: its last cell, the stroke or pan it drives.
    Cell pointerCell_ {};
    bool pointerInView_ = false;
    bool stroking_ = false;
    Cell strokeStart_ {};
    Cell strokeLast_ {};
    bool spaceHeld_ = false;
    bool panning_ = false;
    std::int32_t panX_ = 0;
    std::int32_t panY_ = 0;

    std::string status_;
    std::string openingNote_; // said when the map is short, until the pointer moves
    RgbImage image_;
    std::vector<ScreenRect> changedRects_;
};

} // namespace quarnet::terrainedit
