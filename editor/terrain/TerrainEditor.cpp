/*
 * Holds the map file's terrain codes and a layer of held names painted over them, and draws both
 * into an RGB image that the front end copies. Pointer, wheel and key events from the front end
 * drive the view frame and the tools; the tools paint held names into held_ as strokes, and each
 * change redraws only the screen area its cells cover, recorded in changedRects_ until
 * takeChangedRects() hands it over. An empty terrain_.codes means no map is read, and most methods
 * then do nothing. Writing reads the file again, turns the held names into codes against it,
 * passes them to MapAccess, and reads and redraws once after.
 */
#include "TerrainEditor.h"

#include "editor/WindowTexts.h"
#include "mapfile/format/BlockLayout.h"
#include "mapfile/format/TerrainPalette.h"
#include "mapfile/format/TerrainTable.h"
#include "mapfile/pictures/ChangePicture.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <array>
#include <utility>

namespace quarnet::terrainedit {

namespace {

// The legend's names by their place, every code's place there, and every
// code's colour: looked up for each block drawn.
struct NameTable {
    // Each of the 256 codes' place in the legend, or noName when no legend entry has the code's
    // name; when several entries match, the last one's place stays.
    std::array<NameIndex, 256> ofCode {};
    // For each legend place, the lowest code with that name: codes are walked upward and only the
    // first match is kept, so a place that no code names stays 0.
    std::array<std::uint8_t, terrain::nameCount> firstCode {};
    // Filled for all 256 codes, nameless ones included, so any file byte can be drawn.
    std::array<Rgb, 256> colourOfCode {};
    NameTable()
    {
        for (int code = 0; code < 256; ++code)
            colourOfCode[static_cast<std::size_t>(code)] = terrain::colour(code);
        ofCode.fill(noName);
        const auto names = terrain::nameColours();
        for (int code = terrain::lowestCode; code <= terrain::highestCode; ++code) {
            // Only codes from lowestCode to highestCode are matched; the others keep noName.
            const std::string_view codeName = *terrain::name(code);
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (names[i].name != codeName)
                    continue;
                ofCode[static_cast<std::size_t>(code)] = static_cast<NameIndex>(i);
                if (firstCode[i] == 0)
                    firstCode[i] = static_cast<std::uint8_t>(code);
            }
        }
    }
};

const NameTable& nameTable()
{
    // Built on the first call and kept after it; C++ runs this construction once, even when
    // several threads make the first call together.
    static const NameTable table;
    return table;
}

// The kind a fill compares blocks by: nameless codes are one kind of their own.
constexpr std::int8_t namelessKind = static_cast<std::int8_t>(terrain::nameCount);

constexpr Rgb black {0, 0, 0};
constexpr Rgb white {255, 255, 255};

// Grid lines darken the block's own colour, so that its terrain still reads.
Rgb gridColour(Rgb colour)
{
    // Three quarters of each channel, so a colour of 200 gives 150; the product is at most 765,
    // which fits the int the channels are promoted to.
    return {static_cast<std::uint8_t>(colour.red * 3 / 4), static_cast<std::uint8_t>(colour.green * 3 / 4),
            static_cast<std::uint8_t>(colour.blue * 3 / 4)};
}

// The zoom from which the grid is drawn, and the marker's ring width.
constexpr std::int32_t gridZoom = 8;
// markerRect adds one pixel to this, which leaves a one-pixel gap between the inner ring and the
// block.
constexpr std::int32_t markerRing = 2;

// The overlap of two rectangles, or an all-zero one when they don't meet: for example {-10, 0, 30,
// 20} with {0, 0, 100, 100} gives {0, 0, 20, 20}. Callers test the width for zero.
ScreenRect intersect(ScreenRect a, ScreenRect b)
{
    const std::int32_t left = std::max(a.left, b.left);
    const std::int32_t top = std::max(a.top, b.top);
    const std::int32_t right = std::min(a.left + a.width, b.left + b.width);
    const std::int32_t bottom = std::min(a.top + a.height, b.top + b.height);
    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top};
}

} // namespace

// held_ is sized for every block of the grid; image_ stays empty until the first resize gives the
// view a size.
TerrainEditor::TerrainEditor(MapAccess& map, std::int32_t columns, std::int32_t rows)
    : map_(map), columns_(columns), rows_(rows), frame_(columns, rows), held_(columns * rows)
{
}

// The name must be a legend place from 0 to nameCount - 1; the table is read without a bounds
// check.
std::uint8_t TerrainEditor::firstCode(NameIndex name)
{
    return nameTable().firstCode[static_cast<std::size_t>(name)];
}

std::string TerrainEditor::legendText(NameIndex name)
{
    return terrain::formatCode(firstCode(name)) + " "
           + std::string(terrain::nameColours()[static_cast<std::size_t>(name)].name);
}

// The block must lie in 1..codes.size(); codes covers the whole grid with 0 past the file's end,
// so such blocks show code 0's name unless held.
NameIndex TerrainEditor::shownName(std::int32_t block) const
{
    const NameIndex held = held_.nameAt(block);
    if (held != noName)
        return held;
    return nameTable().ofCode[terrain_.codes[static_cast<std::size_t>(block - 1)]];
}

// A held block draws in its name's legend colour, not in the colour of the code a write would give
// it.
Rgb TerrainEditor::blockColour(std::int32_t block) const
{
    const NameIndex held = held_.nameAt(block);
    if (held != noName)
        return terrain::nameColours()[static_cast<std::size_t>(held)].colour;
    return nameTable().colourOfCode[terrain_.codes[static_cast<std::size_t>(block - 1)]];
}

// Opening, closing and the map's changes.

bool TerrainEditor::open()
{
    std::optional<FileTerrain> terrain = map_.readMap();
    if (!terrain)
        return false;
    // The terrain survives windowClosed(), so a filled codes vector means an earlier opening; only
    // the first opening frames the view, later ones keep their scroll and zoom.
    const bool reopened = open_ || !terrain_.codes.empty();
    terrain_ = std::move(*terrain);
    open_ = true;
    markedBlock_ = map_.currentBlock();
    if (!reopened) {
        // Framed once the view has its size.
        framePending_ = true;
        // With no width yet, resize() frames the view once the front end gives it a size.
        if (frame_.width() > 0)
            frameOpening();
    }
    openingNote_.clear();
    const std::int32_t blocks = columns_ * rows_;
    // For a 100 by 100 grid and a file of 9000 blocks, the note tells 9000 blocks in the file and
    // 1000 missing; it holds the status line until the pointer moves to another cell.
    if (terrain_.blocksInFile < blocks)
        openingNote_ = windowText(texts::message(texts::Text::terrainEditShortMap, terrain_.blocksInFile,
                                                 blocks - terrain_.blocksInFile));
    setStatus(openingNote_);
    redrawAll();
    return true;
}

void TerrainEditor::frameOpening()
{
    // Cleared first, so a later resize doesn't frame the view again.
    framePending_ = false;
    if (markedBlock_ != 0) {
        // Zoomed at the grid's zoom before centring, so the centring uses the new block size.
        frame_.zoomAt(gridZoom, 0, 0);
        frame_.centreOn(cellOf(markedBlock_));
    } else {
        frame_.fitWholeMap();
    }
}

void TerrainEditor::mapClosed()
{
    // The stroke is cancelled while held_ still knows its blocks, so they are redrawn from the
    // file; held_ is cleared only after.
    cancelStroke();
    held_.clear();
    terrain_ = {};
    open_ = false;
    markedBlock_ = 0;
    if (changed)
        changed();
}

void TerrainEditor::mapChanged()
{
    // During a write the main window's news is ignored: writeAll reads and draws once itself after
    // the write.
    if (terrain_.codes.empty() || writing_)
        return;
    readMap();
    redrawAll();
    showPointerStatus();
    if (changed)
        changed();
}

void TerrainEditor::readMap()
{
    // When the file can't be read, the earlier terrain stays.
    std::optional<FileTerrain> terrain = map_.readMap();
    if (!terrain)
        return;
    terrain_ = std::move(*terrain);
    // Blocks no longer in the file hold nothing.
    for (const std::int32_t block : held_.heldBlocks())
        if (!paintable(block)) {
            // One held block past the new end of the file drops every held name, not only that
            // block's; the loop stops at once after the clear.
            held_.clear();
            break;
        }
}

void TerrainEditor::currentBlockChanged()
{
    const std::int32_t block = map_.currentBlock();
    if (block == markedBlock_ || terrain_.codes.empty())
        return;
    // Taken while the old block is still marked, so redrawing this area erases the old ring.
    const ScreenRect before = markerRect();
    markedBlock_ = block;
    // While the window is closed only the marked block changes; open() redraws everything.
    if (open_) {
        drawArea(before);
        drawArea(markerRect());
        if (changed)
            changed();
    }
}

// The view.

void TerrainEditor::resize(std::int32_t width, std::int32_t height)
{
    // The same size again changes nothing and draws nothing.
    if (width == frame_.width() && height == frame_.height())
        return;
    frame_.resize(width, height);
    image_.width = frame_.width();
    image_.height = frame_.height();
    // Every pixel starts as the canvas background; redrawAll below paints over them.
    image_.pixels.assign(static_cast<std::size_t>(image_.width) * static_cast<std::size_t>(image_.height),
                         terrain::canvasBackground);
    // Rectangles of the old size may lie outside the new one: the whole
    // view is drawn again instead.
    changedRects_.clear();
    if (framePending_ && frame_.width() > 0)
        frameOpening();
    redrawAll();
}

void TerrainEditor::scrollTo(std::int32_t x, std::int32_t y)
{
    // The frame tells whether the scroll moved; an unmoved view isn't drawn again.
    if (frame_.scrollTo(x, y))
        redrawAll();
}

void TerrainEditor::fitWholeMap()
{
    frame_.fitWholeMap();
    redrawAll();
}

void TerrainEditor::wheel(std::int32_t x, std::int32_t y, std::int32_t steps)
{
    std::int32_t zoom = frame_.zoom();
    // Each step doubles or halves the zoom within its limits: zoom 4 with 3 steps and a largest
    // zoom of 32 goes 8, 16, 32.
    for (; steps > 0; --steps)
        zoom = std::min(zoom * 2, ViewFrame::largestZoom);
    for (; steps < 0; ++steps)
        zoom = std::max(zoom / 2, ViewFrame::smallestZoom);
    if (frame_.zoomAt(zoom, x, y))
        redrawAll();
    // The cell under a still pointer changes with the zoom, so it is looked up again for the
    // status line.
    pointerCell_ = frame_.cellAt(x, y);
    showPointerStatus();
}

void TerrainEditor::pointerPressed(std::int32_t x, std::int32_t y, PointerButton button, bool alt)
{
    const Cell cell = frame_.cellAt(x, y);
    // Kept even with no map, so the status line knows the cell once one is read.
    pointerCell_ = cell;
    pointerInView_ = true;
    if (terrain_.codes.empty())
        return;
    // Panning wins over every tool: the middle button, or the left one while Space is held.
    if (button == PointerButton::middle || (button == PointerButton::left && spaceHeld_)) {
        panning_ = true;
        panX_ = x;
        panY_ = y;
        return;
    }
    if (button == PointerButton::right) {
        pickAt(cell);
        return;
    }
    // Alt with the left button only makes a block on the map current; it paints nothing, and the
    // block need not be in the file.
    if (alt) {
        if (mapBlock(cell))
            map_.makeBlockCurrent(blockOf(cell));
        return;
    }
    switch (tool_) {
    case Tool::brush:
        // Brush and rectangle strokes stay open until the button is released; a fill is a whole
        // stroke by itself.
        held_.beginStroke();
        stroking_ = true;
        strokeStart_ = strokeLast_ = cell;
        stampBrushAlong(cell, cell);
        break;
    case Tool::rectangle:
        held_.beginStroke();
        stroking_ = true;
        strokeStart_ = strokeLast_ = cell;
        paintCells(rectangleCells(cell, cell, columns_, rows_));
        break;
    case Tool::fill:
        fillAt(cell);
        break;
    }
    showPointerStatus();
}

void TerrainEditor::pointerMoved(std::int32_t x, std::int32_t y)
{
    const Cell cell = frame_.cellAt(x, y);
    pointerInView_ = true;
    if (panning_) {
        // The view follows the pointer: dragging 10 pixels right scrolls 10 pixels left.
        if (frame_.scrollBy(panX_ - x, panY_ - y))
            redrawAll();
        panX_ = x;
        panY_ = y;
        return;
    }
    // Whether the pointer reached another cell; only then does the status line change.
    const bool moved = !(cell == pointerCell_);
    pointerCell_ = cell;
    if (stroking_ && !(cell == strokeLast_)) {
        if (tool_ == Tool::brush) {
            stampBrushAlong(strokeLast_, cell);
        } else {
            // The rectangle from its first corner to the pointer, anew.
            std::vector<std::int32_t> before;
            // The blocks of the old rectangle are noted first, so that they are drawn again once
            // the revert gives them back their earlier look.
            for (const HeldChange& change : held_.strokeSoFar())
                before.push_back(change.block);
            held_.revertStroke();
            redrawBlocks(before);
            paintCells(rectangleCells(strokeStart_, cell, columns_, rows_));
        }
        strokeLast_ = cell;
    }
    if (moved) {
        openingNote_.clear();
        showPointerStatus();
    }
}

void TerrainEditor::pointerReleased(std::int32_t x, std::int32_t y, PointerButton button)
{
    // A pan ends on a middle or left release; a right release leaves it going.
    if (panning_ && (button == PointerButton::middle || button == PointerButton::left)) {
        panning_ = false;
        return;
    }
    if (button != PointerButton::left || !stroking_)
        return;
    // A last move to the release point, so the stroke reaches the cell where the button came up.
    pointerMoved(x, y);
    finishStroke();
}

void TerrainEditor::keyPressed(EditorKey key)
{
    // The centre of the view is the anchor that keyboard zoom keeps in place.
    const std::int32_t centreX = frame_.width() / 2;
    const std::int32_t centreY = frame_.height() / 2;
    switch (key) {
    case EditorKey::zoomIn:
        return wheel(centreX, centreY, 1);
    case EditorKey::zoomOut:
        return wheel(centreX, centreY, -1);
    case EditorKey::left:
        return scrollTo(frame_.scrollX() - arrowStep, frame_.scrollY());
    case EditorKey::right:
        return scrollTo(frame_.scrollX() + arrowStep, frame_.scrollY());
    case EditorKey::up:
        return scrollTo(frame_.scrollX(), frame_.scrollY() - arrowStep);
    case EditorKey::down:
        return scrollTo(frame_.scrollX(), frame_.scrollY() + arrowStep);
    case EditorKey::escape:
        return cancelStroke();
    case EditorKey::undo:
        return undo();
    case EditorKey::redo:
        return redo();
    case EditorKey::write:
        // writeAll gives a bool, which a void function can't return, so it is called on its own.
        writeAll();
        return;
    case EditorKey::fitWholeMap:
        return fitWholeMap();
    case EditorKey::brushTool:
        return chooseTool(Tool::brush);
    case EditorKey::rectangleTool:
        return chooseTool(Tool::rectangle);
    case EditorKey::fillTool:
        return chooseTool(Tool::fill);
    default:
        // Every other key is handled above, so only chooseName1 to chooseName9 arrive here;
        // chooseName1 is the first enumerator, which makes them places 0 to 8, and chooseName
        // drops any past the legend.
        chooseName(static_cast<NameIndex>(static_cast<int>(key) - static_cast<int>(EditorKey::chooseName1)));
        return;
    }
}

void TerrainEditor::setSpaceHeld(bool held)
{
    spaceHeld_ = held;
}

// Tools.

void TerrainEditor::chooseTool(Tool tool)
{
    // A stroke in progress is cancelled, its paint dropped, before the tool changes.
    cancelStroke();
    tool_ = tool;
}

void TerrainEditor::chooseName(NameIndex name)
{
    if (name >= 0 && name < static_cast<NameIndex>(terrain::nameCount))
        chosen_ = name;
}

void TerrainEditor::setBrushWidth(std::int32_t width)
{
    // A width not listed in brushWidths is ignored and the old width kept.
    if (std::ranges::find(brushWidths, width) != std::end(brushWidths))
        brushWidth_ = width;
}

void TerrainEditor::setBrushShape(BrushShape shape)
{
    brushShape_ = shape;
}

void TerrainEditor::setContiguous(bool contiguous)
{
    contiguous_ = contiguous;
}

void TerrainEditor::paintCells(const std::vector<Cell>& cells)
{
    if (cells.empty())
        return;
    Cell first = cells.front();
    Cell last = cells.front();
    for (const Cell cell : cells) {
        const std::int32_t block = blockOf(cell);
        // Cells off the map or past the file's end are skipped; the redraw box below still spans
        // every cell given.
        if (!mapBlock(cell) || !paintable(block))
            continue;
        // The file's code at painting time goes with the name; heldWrite compares it with the file
        // to count changes made on disk since.
        held_.paint(block, chosen_, terrain_.codes[static_cast<std::size_t>(block - 1)]);
        // The box grows to hold every painted cell: cells (3, 4) and (5, 2) give first (3, 2) and
        // last (5, 4).
        first = {std::min(first.column, cell.column), std::min(first.row, cell.row)};
        last = {std::max(last.column, cell.column), std::max(last.row, cell.row)};
    }
    redrawCells(first, last);
}

void TerrainEditor::stampBrushAlong(Cell from, Cell to)
{
    // Each cell of the line stamps the brush: a fast stroke leaves no gap.
    std::vector<Cell> cells;
    const std::vector<Cell> line = lineCells(from, to);
    // When the ends differ, the line's first cell is left out: it is the cell stamped at the press
    // or the move before.
    for (std::size_t i = from == to ? 0 : 1; i < line.size(); ++i) {
        const std::vector<Cell> stamp = brushCells(line[i], brushWidth_, brushShape_, columns_, rows_);
        cells.insert(cells.end(), stamp.begin(), stamp.end());
    }
    paintCells(cells);
}

void TerrainEditor::fillAt(Cell cell)
{
    if (!mapBlock(cell) || !paintable(blockOf(cell)))
        return;
    // Blocks past the file's end keep the unpaintable kind, so the fill never reaches them.
    std::vector<std::int8_t> kinds(terrain_.codes.size(), unpaintable);
    for (std::int32_t block = 1; block <= terrain_.blocksInFile; ++block) {
        const NameIndex name = shownName(block);
        // Blocks are compared by the name they show, held names included; every nameless code
        // shares one kind.
        kinds[static_cast<std::size_t>(block - 1)] = name == noName ? namelessKind : name;
    }
    std::vector<std::int32_t> blocks = fillBlocks(kinds, columns_, blockOf(cell), contiguous_);
    // Blocks that already show the chosen name are dropped, so they take no paint and count toward
    // no question.
    std::erase_if(blocks, [&](std::int32_t block) { return shownName(block) == chosen_; });
    // More than largeFill blocks asks first: 60000 blocks ask, and a No paints nothing.
    if (blocks.size() > largeFill
        && !map_.askYesNo(windowText(texts::message(texts::Text::terrainEditAskLargeFill, blocks.size()))))
        return;
    // The whole fill is one stroke, so one undo takes it back.
    held_.beginStroke();
    for (const std::int32_t block : blocks)
        held_.paint(block, chosen_, terrain_.codes[static_cast<std::size_t>(block - 1)]);
    held_.endStroke();
    redrawBlocks(blocks);
}

void TerrainEditor::pickAt(Cell cell)
{
    if (!mapBlock(cell) || !paintable(blockOf(cell)))
        return;
    const std::int32_t block = blockOf(cell);
    const NameIndex name = shownName(block);
    // A code with no name can't be picked; the status line shows its code and the chosen name
    // stays.
    if (name == noName) {
        const std::uint8_t code = terrain_.codes[static_cast<std::size_t>(block - 1)];
        setStatus(windowText(texts::message(texts::Text::terrainEditCantPick).withThird(terrain::formatCode(code))));
        return;
    }
    chosen_ = name;
    showPointerStatus();
}

void TerrainEditor::finishStroke()
{
    stroking_ = false;
    held_.endStroke();
}

void TerrainEditor::cancelStroke()
{
    if (!stroking_)
        return;
    stroking_ = false;
    std::vector<std::int32_t> blocks;
    // The stroke's blocks are noted before the cancel, which takes their held names back.
    for (const HeldChange& change : held_.strokeSoFar())
        blocks.push_back(change.block);
    held_.cancelStroke();
    redrawBlocks(blocks);
    showPointerStatus();
}

void TerrainEditor::undo()
{
    // Undo and redo wait while a stroke is open; held_ gives back the blocks each changed, and
    // only those are drawn again.
    if (stroking_)
        return;
    redrawBlocks(held_.undo());
    showPointerStatus();
}

void TerrainEditor::redo()
{
    if (stroking_)
        return;
    redrawBlocks(held_.redo());
    showPointerStatus();
}

// Writing.

HeldWrite TerrainEditor::heldWrite() const
{
    HeldWrite write;
    write.heldBlocks = held_.heldBlocks();
    // Starts as the file's codes, so newCodes holds every block's code once the edits are written.
    write.newCodes = terrain_.codes;
    for (const std::int32_t block : write.heldBlocks) {
        const std::size_t at = static_cast<std::size_t>(block - 1);
        const std::uint8_t code = terrain_.codes[at];
        // Counted for every held block, even those whose code needn't change.
        if (code != held_.codeWhenPainted(block))
            ++write.changedOnDisk;
        const NameIndex name = held_.nameAt(block);
        // A block that shows the name already keeps its own code.
        if (nameTable().ofCode[code] == name)
            continue;
        const std::uint8_t newCode = firstCode(name);
        write.edits.push_back({0, block, newCode});
        write.newCodes[at] = newCode;
    }
    return write;
}

bool TerrainEditor::writeAll()
{
    // An open stroke is finished, so its paint is written too.
    if (stroking_)
        finishStroke();
    if (held_.empty())
        return false;
    // The file as it is now: the question counts what changed on disk.
    readMap();
    // The file is read and drawn once, after the write, whatever the main
    // window tells meanwhile.
    writing_ = true;
    const bool written = map_.writeHeldNames(heldWrite());
    writing_ = false;
    // Read again whether or not the write took place; a refused write keeps the held names over
    // the new file.
    readMap();
    if (written)
        held_.clear();
    redrawAll();
    showPointerStatus();
    return written;
}

void TerrainEditor::discardAll()
{
    cancelStroke();
    held_.clear();
    redrawAll();
    showPointerStatus();
}

// The status line.

void TerrainEditor::setStatus(std::string text)
{
    status_ = std::move(text);
}

void TerrainEditor::showPointerStatus()
{
    // The opening note keeps the status line until the pointer moves to another cell.
    if (!openingNote_.empty() || terrain_.codes.empty())
        return;
    if (!pointerInView_ || !mapBlock(pointerCell_)) {
        setStatus({});
        return;
    }
    const std::int32_t block = blockOf(pointerCell_);
    const std::uint8_t code = terrain_.codes[static_cast<std::size_t>(block - 1)];
    // A block past the file's end shows "--" and no name, as its code is only the 0 that codes is
    // padded with.
    std::string codeText = paintable(block) ? terrain::formatCode(code) : std::string("--");
    if (const auto name = terrain::name(code); name && paintable(block))
        codeText += " " + std::string(*name);
    std::string text = windowText(texts::message(texts::Text::terrainEditStatus, block, pointerCell_.row,
                                                 pointerCell_.column)
                                      .withOther(platform::hexText(blocks::recordOffset(terrain_.baseOffset, block)))
                                      .withThird(codeText));
    if (const NameIndex held = held_.nameAt(block); held != noName)
        text += windowText(texts::message(texts::Text::terrainEditHeldName)
                               .withOther(std::string(terrain::nameColours()[static_cast<std::size_t>(held)].name)));
    setStatus(std::move(text));
}

// Drawing.

std::vector<ScreenRect> TerrainEditor::takeChangedRects()
{
    // Hands over the rectangles drawn since the last call and empties the list.
    return std::exchange(changedRects_, {});
}

void TerrainEditor::redrawAll()
{
    drawArea({0, 0, frame_.width(), frame_.height()});
}

void TerrainEditor::redrawCells(Cell first, Cell last)
{
    // A block's margin: the outlines around the cells lie in their neighbours.
    const std::int32_t left = frame_.screenX(first.column - 1);
    const std::int32_t top = frame_.screenY(first.row - 1);
    const std::int32_t right = frame_.screenX(last.column + 2);
    const std::int32_t bottom = frame_.screenY(last.row + 2);
    drawArea({left, top, right - left, bottom - top});
}

void TerrainEditor::redrawBlocks(const std::vector<std::int32_t>& blocks)
{
    if (blocks.empty())
        return;
    // The smallest box of cells that holds every block; the box can hold many more blocks than the
    // list.
    Cell first = cellOf(blocks.front());
    Cell last = first;
    for (const std::int32_t block : blocks) {
        const Cell cell = cellOf(block);
        first = {std::min(first.column, cell.column), std::min(first.row, cell.row)};
        last = {std::max(last.column, cell.column), std::max(last.row, cell.row)};
    }
    redrawCells(first, last);
}

void TerrainEditor::drawArea(ScreenRect wanted)
{
    const ScreenRect area = intersect(wanted, {0, 0, image_.width, image_.height});
    // An area wholly outside the image is neither drawn nor reported.
    if (area.width == 0)
        return;
    changedRects_.push_back(area);
    const std::int32_t zoom = frame_.zoom();
    const std::int32_t areaRight = area.left + area.width;
    const std::int32_t areaBottom = area.top + area.height;
    const auto row = [&](std::int32_t y) { return &image_.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width)]; };
    const bool mapShown = !terrain_.codes.empty();
    // The cells under the area's first and last pixels, so partly covered cells are drawn too,
    // clipped to the area.
    const Cell first = frame_.cellAt(area.left, area.top);
    const Cell last = frame_.cellAt(areaRight - 1, areaBottom - 1);

    for (std::int32_t r = first.row; r <= last.row; ++r) {
        const std::int32_t top = std::max(frame_.screenY(r), area.top);
        const std::int32_t bottom = std::min(frame_.screenY(r) + zoom, areaBottom);
        for (std::int32_t c = first.column; c <= last.column; ++c) {
            const std::int32_t left = std::max(frame_.screenX(c), area.left);
            const std::int32_t right = std::min(frame_.screenX(c) + zoom, areaRight);
            const Cell cell {c, r};
            const bool onMap = mapShown && mapBlock(cell);
            // Cells off the map, or every cell while no map is read, take the canvas background
            // and get no grid or outline.
            const Rgb colour = onMap ? blockColour(blockOf(cell)) : terrain::canvasBackground;
            for (std::int32_t y = top; y < bottom; ++y)
                std::fill(row(y) + left, row(y) + right, colour);
            if (!onMap)
                continue;
            if (zoom >= gridZoom) {
                const Rgb grid = gridColour(colour);
                const std::int32_t blockLeft = frame_.screenX(c);
                const std::int32_t blockTop = frame_.screenY(r);
                // The grid is each block's top row and left column, drawn only when that edge lies
                // inside the area; the block to the right or below draws the other sides.
                if (blockTop >= area.top)
                    std::fill(row(blockTop) + left, row(blockTop) + right, grid);
                if (blockLeft >= area.left)
                    for (std::int32_t y = top; y < bottom; ++y)
                        row(y)[blockLeft] = grid;
            }
            // The outline around held blocks, on the pixels of the blocks
            // that touch them, as a picture of changes draws it.
            if (zoom < 2 || held_.nameAt(blockOf(cell)) != noName)
                continue;
            const std::int32_t blockLeft = frame_.screenX(c);
            const std::int32_t blockTop = frame_.screenY(r);
            for (std::int32_t dy = -1; dy <= 1; ++dy) {
                for (std::int32_t dx = -1; dx <= 1; ++dx) {
                    const Cell next {c + dx, r + dy};
                    if ((dx == 0 && dy == 0) || !mapBlock(next) || held_.nameAt(blockOf(next)) == noName)
                        continue;
                    // The block's edge pixels on that side: a column, a row or a corner.
                    const std::int32_t x0 = dx < 0 ? blockLeft : dx > 0 ? blockLeft + zoom - 1 : blockLeft;
                    const std::int32_t x1 = dx == 0 ? blockLeft + zoom - 1 : x0;
                    const std::int32_t y0 = dy < 0 ? blockTop : dy > 0 ? blockTop + zoom - 1 : blockTop;
                    const std::int32_t y1 = dy == 0 ? blockTop + zoom - 1 : y0;
                    for (std::int32_t y = std::max(y0, top); y <= std::min(y1, bottom - 1); ++y)
                        for (std::int32_t x = std::max(x0, left); x <= std::min(x1, right - 1); ++x)
                            row(y)[x] = pictures::outlineColour(x + frame_.scrollX(), y + frame_.scrollY());
                }
            }
        }
    }
    // The marker is drawn last, over the grid and the outlines.
    drawMarker(area);
}

ScreenRect TerrainEditor::markerRect() const
{
    // No current block gives an empty rectangle, which drawMarker takes as nothing to draw.
    if (markedBlock_ == 0)
        return {};
    const Cell cell = cellOf(markedBlock_);
    const std::int32_t margin = markerRing + 1;
    // At zoom 8 with the block at x 100, the rectangle starts at 97 and is 14 pixels wide.
    return {frame_.screenX(cell.column) - margin, frame_.screenY(cell.row) - margin, frame_.zoom() + 2 * margin,
            frame_.zoom() + 2 * margin};
}

void TerrainEditor::drawMarker(ScreenRect area)
{
    const ScreenRect marker = markerRect();
    if (marker.width == 0 || terrain_.codes.empty())
        return;
    // A white ring with a black one inside it, around the block: seen on
    // every terrain colour and at every zoom.
    for (std::int32_t ring = 0; ring < markerRing; ++ring) {
        // Ring 0 is the outer white ring, ring 1 the black one inside it.
        const Rgb colour = ring == 0 ? white : black;
        const ScreenRect r {marker.left + ring, marker.top + ring, marker.width - 2 * ring, marker.height - 2 * ring};
        const std::int32_t right = r.left + r.width - 1;
        const std::int32_t bottom = r.top + r.height - 1;
        // Only the rows and columns inside the area are touched, so redrawing part of the view
        // never draws outside it.
        for (std::int32_t y = std::max(r.top, area.top); y <= std::min(bottom, area.top + area.height - 1); ++y) {
            Rgb* line = &image_.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width)];
            const bool edgeRow = y == r.top || y == bottom;
            for (std::int32_t x = std::max(r.left, area.left); x <= std::min(right, area.left + area.width - 1); ++x)
                if (edgeRow || x == r.left || x == right)
                    line[x] = colour;
        }
    }
}

} // namespace quarnet::terrainedit
