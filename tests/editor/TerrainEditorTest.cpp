/*
 * Unit tests of TerrainEditor on its own, over MemoryMap, which stands for the main window.
 * MemoryMap hands out a copy of its codes, keeps the current block, records each yes/no question
 * with a fixed answer, and on a successful write puts each edit's code into its codes. Free
 * functions lineCells and brushCells are checked alone. The fixture then drives strokes,
 * rectangles, fills, picks, the status line, writes, short maps, pixels at three zooms, changed
 * rectangles, zoom and panning. Every test first opens a 320 x 200 view at a known zoom scrolled
 * to (0, 0), so block (c, r) starts at pixel ((c - 1) * zoom, (r - 1) * zoom).
 */
#include "editor/terrain/TerrainEditor.h"
#include "mapfile/format/MapGeometry.h"
#include "mapfile/format/TerrainPalette.h"
#include "mapfile/pictures/ChangePicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace quarnet::testing {
namespace {

using namespace terrainedit;

constexpr std::int32_t columns = geometry::columns;
constexpr std::int32_t rows = geometry::rows;
constexpr std::uint8_t deepSea = 0x0D;
constexpr std::uint8_t shallowSea = 0x0C;
// Code 30 has no terrain name; the status line says so when a pick is tried on it.
constexpr std::uint8_t nameless = 0x30;
constexpr NameIndex grassland = 2; // 草原, first code 03
constexpr NameIndex shallow = 8;   // 浅海, first code 0C
constexpr NameIndex deep = 9;      // 深海, first code 0D

// Block numbers start at 1 and run row by row. With 546 columns, column 3 of row 2 is block 546 +
// 3 = 549.
std::int32_t blockAt(std::int32_t column, std::int32_t row)
{
    return (row - 1) * columns + column;
}

// The main window as the terrain editor sees it, over a map held in memory.
class MemoryMap final : public MapAccess {
public:
    MemoryMap()
    {
        // Every block starts as deep sea, and every block of the grid is in the file.
        terrain.codes.assign(static_cast<std::size_t>(columns * rows), deepSea);
        terrain.blocksInFile = columns * rows;
        // The status line's offsets follow from this base: block 549 lies at 68 + 548 * 8 = 4452,
        // shown as 1164 in hex, and block 550 at 116C.
        terrain.baseOffset = 68;
    }
    std::uint8_t& code(std::int32_t column, std::int32_t row)
    {
        // Returns a reference, so a test can change a block before openAt reads the map.
        return terrain.codes[static_cast<std::size_t>(blockAt(column, row) - 1)];
    }
    // The editor gets a copy of the codes. Changes made through code() after the editor has read
    // the map only reach it if it reads again.
    std::optional<FileTerrain> readMap() override { return terrain; }
    std::int32_t currentBlock() const override { return current; }
    void makeBlockCurrent(std::int32_t block) override { current = block; }
    bool askYesNo(const std::string& text) override
    {
        questions.push_back(text);
        return answer;
    }
    // Each write is recorded even when it fails. A failing write leaves every code unchanged,
    // which is what lets the tests check that held names survive.
    bool writeHeldNames(const HeldWrite& write) override
    {
        writes.push_back(write);
        if (!writeSucceeds)
            return false;
        for (const edits::TerrainEdit& edit : write.edits)
            terrain.codes[static_cast<std::size_t>(edit.block - 1)] = edit.code;
        return true;
    }

    FileTerrain terrain;
    std::int32_t current = 0;
    std::vector<std::string> questions;
    bool answer = true;
    std::vector<HeldWrite> writes;
    bool writeSucceeds = true;
};

class TerrainEditorCore : public ::testing::Test {
protected:
    // A view of 320 x 200 pixels at a zoom, scrolled to the map's corner.
    void openAt(std::int32_t zoom)
    {
        ASSERT_TRUE(editor.open());
        editor.resize(320, 200);
        editor.fitWholeMap();
        while (editor.frame().zoom() < zoom)
            editor.wheel(0, 0, 1);
        ASSERT_EQ(editor.frame().zoom(), zoom);
        // Wheel steps keep the point under the pointer in place, so the scroll is reset afterwards
        // to put block (1, 1) at the corner.
        editor.scrollTo(0, 0);
    }
    // The screen pixel at the middle of a block, scrolled to the corner.
    std::int32_t xOf(std::int32_t column) const { return (column - 1) * editor.frame().zoom() + editor.frame().zoom() / 2; }
    std::int32_t yOf(std::int32_t row) const { return (row - 1) * editor.frame().zoom() + editor.frame().zoom() / 2; }
    void press(std::int32_t column, std::int32_t row, PointerButton button = PointerButton::left, bool alt = false)
    {
        editor.pointerPressed(xOf(column), yOf(row), button, alt);
    }
    void move(std::int32_t column, std::int32_t row) { editor.pointerMoved(xOf(column), yOf(row)); }
    void release(std::int32_t column, std::int32_t row) { editor.pointerReleased(xOf(column), yOf(row), PointerButton::left); }
    // Gives noName for a block that holds no name.
    NameIndex heldAt(std::int32_t column, std::int32_t row) const { return editor.held().nameAt(blockAt(column, row)); }
    Rgb pixel(std::int32_t x, std::int32_t y) const
    {
        const RgbImage& image = editor.image();
        return image.pixels[static_cast<std::size_t>(y * image.width + x)];
    }
    std::set<std::int32_t> heldSet() const
    {
        const std::vector<std::int32_t> blocks = editor.held().heldBlocks();
        // A set, so tests compare held blocks without caring about the editor's order.
        return {blocks.begin(), blocks.end()};
    }

    MemoryMap map;
    // Declared after map, so map is built first; members are built in declaration order, and the
    // editor is given map when it is constructed.
    TerrainEditor editor {map, columns, rows};
};

TEST(TerrainShapes, LinesAreEightConnectedWithoutGapsEitherWay)
{
    // Both directions of one line are checked, plus a steep line and a line of a single cell, (9,
    // 9) to itself.
    for (const auto& [from, to] : {std::pair {Cell {3, 4}, Cell {40, 11}}, std::pair {Cell {40, 11}, Cell {3, 4}},
                                   std::pair {Cell {5, 5}, Cell {7, 60}}, std::pair {Cell {9, 9}, Cell {9, 9}}}) {
        const std::vector<Cell> line = lineCells(from, to);
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.front(), from);
        EXPECT_EQ(line.back(), to);
        // A line has one cell per step along its longer axis, ends included. From (3, 4) to (40,
        // 11) that is 37 + 1 = 38 cells.
        EXPECT_EQ(line.size(), static_cast<std::size_t>(std::max(std::abs(to.column - from.column), std::abs(to.row - from.row))) + 1);
        // Each step moves at most one cell in each axis, so consecutive cells always touch, if
        // only by a corner.
        for (std::size_t i = 1; i < line.size(); ++i) {
            EXPECT_LE(std::abs(line[i].column - line[i - 1].column), 1);
            EXPECT_LE(std::abs(line[i].row - line[i - 1].row), 1);
        }
    }
}

TEST(TerrainShapes, BrushesSquareAndRoundClippedAtTheEdge)
{
    EXPECT_EQ(brushCells({10, 10}, 1, BrushShape::round, columns, rows), (std::vector<Cell> {{10, 10}}));
    EXPECT_EQ(brushCells({10, 10}, 3, BrushShape::square, columns, rows).size(), 9u);
    EXPECT_EQ(brushCells({10, 10}, 5, BrushShape::square, columns, rows).size(), 25u);
    const std::vector<Cell> round = brushCells({10, 10}, 5, BrushShape::round, columns, rows);
    // A round brush of width 5 is the 5 x 5 square minus its four corners. (8, 8), two cells off
    // in both axes, is left out; (8, 10), two cells off in one axis, stays.
    EXPECT_EQ(round.size(), 21u) << "the four corners left out";
    EXPECT_EQ(std::ranges::count(round, Cell {8, 8}), 0);
    EXPECT_EQ(std::ranges::count(round, Cell {8, 10}), 1);
    EXPECT_EQ(brushCells({10, 10}, 15, BrushShape::square, columns, rows).size(), 225u);
    // At the corner only the map's cells: a 9 square keeps 5 x 5.
    EXPECT_EQ(brushCells({1, 1}, 9, BrushShape::square, columns, rows).size(), 25u);
    EXPECT_EQ(brushCells({columns, rows}, 3, BrushShape::square, columns, rows).size(), 4u);
}

TEST_F(TerrainEditorCore, AFastBrushStrokeLeavesNoGapAndOneUndoStep)
{
    openAt(4);
    editor.chooseName(grassland);
    press(2, 2);
    // Moves arrive as far jumps; the stroke must fill in the line between each pair of points it
    // is told.
    move(60, 30); // one jump of the pointer, far away
    move(20, 45);
    release(20, 45);
    const std::set<std::int32_t> held = heldSet();
    for (const auto& [from, to] : {std::pair {Cell {2, 2}, Cell {60, 30}}, std::pair {Cell {60, 30}, Cell {20, 45}}})
        for (const Cell cell : lineCells(from, to))
            EXPECT_TRUE(held.contains(blockAt(cell.column, cell.row))) << cell.column << "," << cell.row;
    std::set<std::int32_t> lines;
    for (const auto& [from, to] : {std::pair {Cell {2, 2}, Cell {60, 30}}, std::pair {Cell {60, 30}, Cell {20, 45}}})
        for (const Cell cell : lineCells(from, to))
            lines.insert(blockAt(cell.column, cell.row));
    // With the default width the held blocks are exactly the two lines, with nothing added beside
    // them.
    EXPECT_EQ(held, lines) << "a brush of one block paints the lines alone";

    // A wide round brush, then both strokes undone one by one.
    editor.setBrushWidth(5);
    editor.setBrushShape(BrushShape::round);
    press(100, 40);
    release(100, 40);
    // The round stamp lies far from both lines, so all of its 21 cells are new.
    EXPECT_EQ(editor.held().heldCount(), held.size() + 21);
    editor.keyPressed(EditorKey::undo);
    EXPECT_EQ(heldSet(), held);
    editor.keyPressed(EditorKey::undo);
    EXPECT_TRUE(editor.held().empty());
    // An undo with no step left changes nothing, and both redos still work after it.
    editor.keyPressed(EditorKey::undo); // none held: nothing
    EXPECT_TRUE(editor.held().empty());
    editor.keyPressed(EditorKey::redo);
    EXPECT_EQ(heldSet(), held);
    editor.keyPressed(EditorKey::redo);
    EXPECT_EQ(editor.held().heldCount(), held.size() + 21);
}

TEST_F(TerrainEditorCore, AStrokeOutsideTheMapPaintsNothingOutsideIt)
{
    openAt(4);
    editor.setBrushWidth(9);
    // From beyond the left edge into the map and out at the top.
    editor.pointerPressed(-40, yOf(10), PointerButton::left, false);
    editor.pointerMoved(xOf(3), yOf(10));
    editor.pointerMoved(xOf(3), -50);
    editor.pointerReleased(xOf(3), -50, PointerButton::left);
    for (const std::int32_t block : editor.held().heldBlocks()) {
        const std::int32_t column = (block - 1) % columns + 1;
        // The stroke only ever reaches column 3, and a width of 9 adds four columns, so column 7
        // is the furthest one held.
        EXPECT_LE(column, 7) << "no block wrapped onto the row's other end: " << block;
    }
    EXPECT_TRUE(editor.held().nameAt(blockAt(1, 10)) != noName);
    // The end of row 9 is where a block from row 10's left would land if columns wrapped.
    EXPECT_EQ(heldAt(columns, 9), noName);
}

TEST_F(TerrainEditorCore, RectangleFollowsThePointerAndEscapeCancels)
{
    openAt(8);
    editor.chooseTool(Tool::rectangle);
    editor.chooseName(shallow);
    press(3, 3);
    move(10, 8);
    // A rectangle is redrawn on every move, so shrinking it frees the blocks the larger one took.
    move(5, 4); // shrunk again: only the last rectangle stays
    release(5, 4);
    std::set<std::int32_t> expected;
    for (std::int32_t r = 3; r <= 4; ++r)
        for (std::int32_t c = 3; c <= 5; ++c)
            expected.insert(blockAt(c, r));
    EXPECT_EQ(heldSet(), expected);

    press(12, 12);
    move(20, 20);
    // While the second drag is still under way, its 9 x 9 rectangle is held next to the first
    // one's 3 x 2.
    EXPECT_EQ(editor.held().heldCount(), 6u + 81u);
    editor.keyPressed(EditorKey::escape);
    EXPECT_EQ(heldSet(), expected);
    // After escape, the release adds nothing, and the cancelled stroke leaves no step to undo.
    release(20, 20);
    editor.keyPressed(EditorKey::undo);
    EXPECT_TRUE(editor.held().empty()) << "the cancelled stroke was no step";
}

// A hand-made corner of the map: a U of shallow sea with a block of it
// touching only by a corner, one far away, and two nameless blocks side by side.
class TerrainFill : public TerrainEditorCore {
protected:
    void SetUp() override
    {
        // The U is columns 2 and 6 from row 2 to row 6, plus row 6 between them: 13 blocks.
        for (std::int32_t r = 2; r <= 6; ++r) {
            map.code(2, r) = shallowSea;
            map.code(6, r) = shallowSea;
        }
        for (std::int32_t c = 2; c <= 6; ++c)
            map.code(c, 6) = 0x21; // 浅海 by its other code
        map.code(7, 7) = shallowSea;   // a corner only
        map.code(300, 200) = shallowSea;
        map.code(20, 20) = nameless;
        // Code FF has no name either, so it counts with code 30 as nameless.
        map.code(21, 20) = 0xFF;
        map.code(22, 21) = nameless; // a corner only
        openAt(8);
        editor.chooseTool(Tool::fill);
        editor.chooseName(deep);
    }
};

TEST_F(TerrainFill, ContiguousFillTakesTheFourConnectedBlocksOfTheName)
{
    // The fill is four-connected: it spreads over the U but never reaches (7, 7), which only
    // touches (6, 6) at a corner.
    press(2, 2);
    std::set<std::int32_t> u;
    for (std::int32_t r = 2; r <= 6; ++r) {
        u.insert(blockAt(2, r));
        u.insert(blockAt(6, r));
    }
    for (std::int32_t c = 2; c <= 6; ++c)
        u.insert(blockAt(c, 6));
    EXPECT_EQ(heldSet(), u);

    // Filling it again with the name it shows now changes nothing.
    press(2, 2);
    EXPECT_EQ(heldSet(), u);
    editor.keyPressed(EditorKey::undo);
    EXPECT_TRUE(editor.held().empty());
}

TEST_F(TerrainFill, MapWideFillTakesEveryBlockOfTheName)
{
    editor.setContiguous(false);
    press(6, 3);
    // Filling across the whole map takes every 浅海 block: the U's 13, the corner block (7, 7) and
    // the far block (300, 200).
    EXPECT_EQ(editor.held().heldCount(), 13u + 2u);
    EXPECT_NE(heldAt(7, 7), noName);
    EXPECT_NE(heldAt(300, 200), noName);
    // (4, 4) is deep sea inside the U, so the map-wide fill of 浅海 leaves it out.
    EXPECT_EQ(heldAt(4, 4), noName);
}

TEST_F(TerrainFill, NamelessBlocksFillTheirConnectedNamelessOnes)
{
    editor.chooseName(grassland);
    press(20, 20);
    // Two nameless blocks count as one region even with different codes; (22, 21) touches only at
    // a corner and stays out.
    EXPECT_EQ(heldSet(), (std::set<std::int32_t> {blockAt(20, 20), blockAt(21, 20)}));
}

TEST_F(TerrainFill, ALargeFillAsksFirst)
{
    editor.setContiguous(false);
    editor.chooseName(grassland);
    map.answer = false;
    // A fill of more than TerrainEditor::largeFill blocks asks before holding anything; a no holds
    // nothing at all.
    press(4, 4); // every deep sea block: far more than 50,000
    ASSERT_EQ(map.questions.size(), 1u);
    EXPECT_NE(map.questions[0].find("个区块"), std::string::npos);
    EXPECT_TRUE(editor.held().empty());
    map.answer = true;
    press(4, 4);
    EXPECT_GT(editor.held().heldCount(), TerrainEditor::largeFill);
    editor.setContiguous(true);
    // A fill of two blocks asks no question, so the count stays at the two earlier ones.
    press(20, 20); // two blocks: no question
    EXPECT_EQ(map.questions.size(), 2u);
}

TEST_F(TerrainEditorCore, APickTakesTheNameUnderThePointerButNotANamelessCode)
{
    map.code(5, 5) = 0x1F; // 森林 by its second code
    map.code(6, 5) = nameless;
    openAt(8);
    editor.chooseTool(Tool::fill);
    // The right button picks the block's name for any tool and paints nothing. Code 1F is a 森林
    // code, so the chosen name becomes index 16.
    press(5, 5, PointerButton::right);
    EXPECT_EQ(editor.chosenName(), 16);
    EXPECT_TRUE(editor.held().empty()) << "a pick paints nothing, whatever the tool";
    press(6, 5, PointerButton::right);
    // A pick on a nameless code keeps the name chosen before and says why in the status line.
    EXPECT_EQ(editor.chosenName(), 16);
    EXPECT_EQ(editor.statusText(), "代码 30 没有地形名称，不能拾取");
    // The name keys count from one, so key 3 chooses index 2.
    editor.keyPressed(EditorKey::chooseName3);
    EXPECT_EQ(editor.chosenName(), 2);
}

TEST_F(TerrainEditorCore, TheStatusLineNamesTheBlockUnderThePointer)
{
    map.code(3, 2) = 0x08;
    map.code(4, 2) = 0x2A;
    openAt(8);
    move(3, 2);
    // The status line shows block, row, column, offset and code in hex, and the code's name when
    // it has one.
    EXPECT_EQ(editor.statusText(), "区块:549  行:2  列:3  偏移:1164  代码:08 草原");
    move(4, 2);
    // Code 2A has no name, so nothing follows the code.
    EXPECT_EQ(editor.statusText(), "区块:550  行:2  列:4  偏移:116C  代码:2A");
    editor.chooseName(deep);
    press(4, 2);
    // Once a name is held on the block, the line adds it after 待写入.
    EXPECT_EQ(editor.statusText(), "区块:550  行:2  列:4  偏移:116C  代码:2A  待写入:深海");
}

TEST_F(TerrainEditorCore, AltClickMakesTheBlockTheMainWindowsCurrentOne)
{
    openAt(8);
    // An alt-click only changes the main window's current block and holds no name.
    press(7, 3, PointerButton::left, true);
    EXPECT_EQ(map.current, blockAt(7, 3));
    EXPECT_TRUE(editor.held().empty());
}

TEST_F(TerrainEditorCore, AHeldNameIsWrittenAsItsFirstCodeUnlessTheBlockShowsItAlready)
{
    map.code(2, 1) = 0x08; // 草原 already, by its third code
    map.code(3, 1) = 0x04; // 草原 already
    openAt(8);
    editor.chooseName(grassland);
    editor.setBrushWidth(1);
    press(1, 1);
    move(4, 1);
    release(4, 1);
    // Blocks 2 and 3 already show 草原, so the write has edits only for blocks 1 and 4, each with
    // 草原's first code 03. All four blocks are still counted as held.
    const HeldWrite write = editor.heldWrite();
    ASSERT_EQ(write.edits.size(), 2u);
    EXPECT_EQ(write.edits[0].block, blockAt(1, 1));
    EXPECT_EQ(write.edits[0].code, 0x03);
    EXPECT_EQ(write.edits[1].block, blockAt(4, 1));
    EXPECT_EQ(write.heldBlocks.size(), 4u);
    ASSERT_TRUE(editor.writeAll());
    EXPECT_TRUE(editor.held().empty());
    EXPECT_EQ(map.code(1, 1), 0x03);
    // The blocks that already showed the name keep their own codes after the write.
    EXPECT_EQ(map.code(2, 1), 0x08);
    EXPECT_EQ(map.code(3, 1), 0x04);
}

TEST_F(TerrainEditorCore, AFailedWriteKeepsEveryHeldName)
{
    openAt(8);
    // Nothing was chosen, so name index 0 is held; its first code is 01.
    press(5, 5);
    map.writeSucceeds = false;
    // A failed write keeps the held name, and the next write succeeds with it.
    EXPECT_FALSE(editor.writeAll());
    EXPECT_EQ(heldAt(5, 5), 0);
    map.writeSucceeds = true;
    EXPECT_TRUE(editor.writeAll());
    EXPECT_EQ(map.code(5, 5), 0x01);
}

TEST_F(TerrainEditorCore, AShortMapPaintsOnlyTheBlocksItHolds)
{
    // The file holds 546 + 10 = 556 blocks: row 1 and columns 1 to 10 of row 2. The status line
    // reports that number.
    map.terrain.blocksInFile = columns + 10; // the first row and ten blocks of the second
    std::fill(map.terrain.codes.begin() + columns + 10, map.terrain.codes.end(), 0);
    openAt(8);
    EXPECT_NE(editor.statusText().find("只含前 556 个区块"), std::string::npos) << editor.statusText();
    editor.setBrushWidth(3);
    // A width of 3 at (10, 2) covers columns 9 to 11 of rows 1 to 3. Only row 1's three blocks and
    // columns 9 and 10 of row 2 are in the file, so 5 are held.
    press(10, 2);
    release(10, 2);
    EXPECT_NE(heldAt(10, 2), noName);
    EXPECT_NE(heldAt(11, 1), noName);
    EXPECT_EQ(heldAt(11, 2), noName);
    EXPECT_EQ(heldAt(10, 3), noName);
    editor.chooseTool(Tool::fill);
    editor.setContiguous(false);
    // (30, 30) lies past the file's last block, so a fill there holds nothing and the count stays
    // 5.
    press(30, 30); // past the end: nothing
    EXPECT_EQ(editor.held().heldCount(), 3u + 2u);
}

TEST_F(TerrainEditorCore, ThePixelsAtThreeZooms)
{
    map.code(3, 2) = 0x0E; // 沙漠
    map.current = blockAt(10, 10);
    openAt(1);
    const Rgb deepColour = terrain::colour(deepSea);
    const Rgb desert = terrain::colour(0x0E);
    // One pixel a block: no grid, no outline.
    EXPECT_EQ(pixel(2, 1), desert);
    EXPECT_EQ(pixel(3, 1), deepColour);
    editor.chooseName(grassland);
    press(5, 5);
    release(5, 5);
    // The held name shows as its first code's colour.
    EXPECT_EQ(pixel(4, 4), terrain::colour(0x03));
    EXPECT_EQ(pixel(3, 4), deepColour);
    EXPECT_EQ(editor.frame().mapWidth(), columns);

    // Two pixels a block: the outline on the neighbours' pixels next to it.
    editor.wheel(0, 0, 1);
    ASSERT_EQ(editor.frame().zoom(), 2);
    EXPECT_EQ(pixel(8, 8), terrain::colour(0x03));
    // Block (5, 5) covers pixels 8 and 9. Pixel 7 belongs to block 4 but shows the held block's
    // outline, and pixel 6 does not.
    EXPECT_EQ(pixel(7, 8), pictures::outlineColour(7, 8));
    EXPECT_EQ(pixel(6, 8), deepColour);
    EXPECT_EQ(pixel(7, 7), pictures::outlineColour(7, 7)) << "the corner too";

    // Thirty-two: the grid darkens each block's first row and column; the
    // marker rings the main window's current block.
    while (editor.frame().zoom() < 32)
        editor.wheel(0, 0, 1);
    editor.scrollTo(0, 0);
    EXPECT_EQ(pixel(2 * 32 + 5, 32 + 5), desert);
    // Pixel x = 64 is the first column of block (3, 2), so the grid draws it at three quarters of
    // each channel of the desert colour.
    EXPECT_EQ(pixel(2 * 32, 32 + 5), (Rgb {static_cast<std::uint8_t>(desert.red * 3 / 4),
                                          static_cast<std::uint8_t>(desert.green * 3 / 4),
                                          static_cast<std::uint8_t>(desert.blue * 3 / 4)}));
    EXPECT_EQ(pixel(4 * 32 + 10, 4 * 32 + 10), terrain::colour(0x03));
    EXPECT_EQ(pixel(4 * 32 - 1, 4 * 32 + 10), pictures::outlineColour(4 * 32 - 1, 4 * 32 + 10));
    // The current block (10, 10) starts at map pixel 288. After scrolling to 256 it starts at
    // screen pixel 32: the white ring sits 3 pixels left of it, a black one just inside that, and
    // the block's own colour follows.
    editor.scrollTo(8 * 32, 8 * 32);
    EXPECT_EQ(pixel(32 - 3, 40), (Rgb {255, 255, 255}));
    EXPECT_EQ(pixel(32 - 2, 40), (Rgb {0, 0, 0}));
    EXPECT_EQ(pixel(32 + 5, 40), deepColour);
}

TEST_F(TerrainEditorCore, OnlyTheChangedPartIsRedrawn)
{
    openAt(32);
    // Taking the rectangles once first clears those left over from opening.
    editor.takeChangedRects();
    editor.setBrushWidth(3);
    press(4, 4);
    const std::vector<ScreenRect> rects = editor.takeChangedRects();
    ASSERT_EQ(rects.size(), 1u);
    // A width of 3 at (4, 4) covers columns 3 to 5, pixels 64 to 159. The rectangle starts one
    // block before that and is 5 blocks wide.
    EXPECT_EQ(rects[0], (ScreenRect {32, 32, 5 * 32, 5 * 32})) << "the stamp and a block around it";
    move(5, 4);
    release(5, 4);
    EXPECT_FALSE(editor.takeChangedRects().empty());
    editor.wheel(100, 100, -1);
    // A zoom changes the whole view, so the last rectangle is the full 320 x 200.
    EXPECT_EQ(editor.takeChangedRects().back(), (ScreenRect {0, 0, 320, 200}));
}

TEST_F(TerrainEditorCore, AfterAResizeEveryChangedRectangleLiesInTheNewImage)
{
    openAt(32);
    editor.setBrushWidth(15);
    press(8, 5); // rectangles near the old view's far corner, not yet taken
    release(8, 5);
    // The rectangles were made for the larger view; after the resize, every one of them must fit
    // inside 100 x 60.
    editor.resize(100, 60);
    for (const ScreenRect& r : editor.takeChangedRects()) {
        EXPECT_LE(r.left + r.width, 100);
        EXPECT_LE(r.top + r.height, 60);
    }
}

TEST_F(TerrainEditorCore, ZoomKeepsThePointsUnderThePointer)
{
    openAt(4);
    editor.scrollTo(400, 300);
    const Cell before = editor.frame().cellAt(150, 90);
    // A wheel step zooms from 4 to 8 and keeps the same cell under (150, 90).
    editor.wheel(150, 90, 1);
    EXPECT_EQ(editor.frame().zoom(), 8);
    EXPECT_EQ(editor.frame().cellAt(150, 90), before);
    editor.keyPressed(EditorKey::right);
    // The right key scrolls by arrowStep pixels, so the same cell moves that far left on the
    // screen.
    EXPECT_EQ(editor.frame().cellAt(150 - TerrainEditor::arrowStep, 90), before);
    editor.keyPressed(EditorKey::fitWholeMap);
    // At 320 x 200 the whole map fits only at zoom 1.
    EXPECT_EQ(editor.frame().zoom(), 1);
    // Panning with the middle button drags the map.
    editor.keyPressed(EditorKey::zoomIn);
    editor.keyPressed(EditorKey::zoomIn);
    editor.scrollTo(100, 100);
    editor.pointerPressed(50, 50, PointerButton::middle, false);
    editor.pointerMoved(40, 30);
    editor.pointerReleased(40, 30, PointerButton::middle);
    // Dragging 10 left and 20 up moves the map with the pointer, so the scroll grows by 10 and 20.
    EXPECT_EQ(editor.frame().scrollX(), 110);
    EXPECT_EQ(editor.frame().scrollY(), 120);
    EXPECT_TRUE(editor.held().empty());
    editor.setSpaceHeld(true);
    editor.pointerPressed(50, 50, PointerButton::left, false);
    editor.pointerMoved(60, 50);
    editor.pointerReleased(60, 50, PointerButton::left);
    // With Space held, a left drag 10 pixels to the right pans the scroll back from 110 to 100
    // instead of painting.
    EXPECT_EQ(editor.frame().scrollX(), 100);
    EXPECT_TRUE(editor.held().empty()) << "Space held pans instead of painting";
}

TEST_F(TerrainEditorCore, OpensOnTheCurrentBlockOrTheWholeMap)
{
    ASSERT_TRUE(editor.open());
    editor.resize(1200, 800);
    editor.fitWholeMap();
    // With 546 columns, 2 pixels a block is the zoom that fits a 1200 x 800 view here.
    EXPECT_EQ(editor.frame().zoom(), 2);
    TerrainEditor other {map, columns, rows};
    map.current = blockAt(300, 200);
    other.resize(320, 200);
    // This second editor is opened after the current block is set, and it puts that block under
    // the middle of its view.
    ASSERT_TRUE(other.open());
    EXPECT_EQ(other.frame().cellAt(160, 100), (Cell {300, 200}));
}

} // namespace
} // namespace quarnet::testing
