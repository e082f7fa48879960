/*
 * Keeps the calculator's block positions, the chosen city and the last terrain read, taking input
 * from the window's boxes and writing every result back into them. calculate fixes the start block
 * from the start address and pixel boxes and makes it current. move then steps the current block
 * by the step box's value, carrying the record offset along by the change in block number, and
 * makeCurrent sets a block directly. The city and terrain methods only copy values between the
 * boxes and the shared records.
 */
#include "BlockCursor.h"

#include "ControlNames.h"
#include "ReportTexts.h"
#include "TextForms.h"
#include "mapfile/format/Arithmetic.h"
#include "mapfile/format/BlockLayout.h"
#include "mapfile/format/CityTable.h"
#include "mapfile/format/MapGeometry.h"
#include "mapfile/format/TerrainTable.h"
#include "mapfile/texts/HexText.h"
#include "platform/NumberText.h"

#include <cmath>
#include <limits>
#include <optional>

namespace quarnet {

namespace {

using platform::decimalText;
namespace c = control;

// How one step changes the block: whole rows (vertical) and columns
// (horizontal). Left and right wrap across rows along the block numbering;
// the diagonals don't wrap.
struct StepShape {
    // Multiplied by the step; a vertical unit is a whole row of geometry::columns block numbers.
    int vertical;   // -1 up, +1 down, 0 none
    int horizontal; // -1 left, +1 right, 0 none
};

StepShape shapeOf(Direction direction)
{
    switch (direction) {
    case Direction::UpLeft: return {-1, -1};
    case Direction::Up: return {-1, 0};
    case Direction::UpRight: return {-1, 1};
    case Direction::Left: return {0, -1};
    case Direction::Right: return {0, 1};
    case Direction::DownLeft: return {1, -1};
    case Direction::Down: return {1, 0};
    case Direction::DownRight: return {1, 1};
    }
    // Reached only by a value outside the enum; the zero shape leaves the block number where it
    // is.
    return {0, 0};
}

// The step of the step box, truncated toward zero; nothing when the text has
// no value of at least 1 that fits 32 bits.
std::optional<std::int64_t> stepOf(const std::string& text)
{
    // Examples: "3.9" truncates to 3; "0.5" truncates to 0 and is refused; a negative value is
    // refused. NaN is also refused, because every comparison with it is false, which is why the
    // test is written negated.
    const std::optional<double> value = platform::numericValue(text);
    if (!value)
        return std::nullopt;
    const double step = std::trunc(*value);
    if (!(step >= 1) || step > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int64_t>(step);
}

} // namespace

BlockCursor::BlockCursor(CalculatorState& calculator, CitySelection& city, Controls& controls)
    : calculator_(calculator), city_(city), controls_(controls)
{
}

bool BlockCursor::calculate()
{
    CalculatorState& s = calculator_;
    const std::string addressText = controls_.text(c::起始位址编辑框);
    const std::int32_t x = platform::decimalIntegerValue(controls_.text(c::起始像素点X编辑框));
    const std::int32_t y = platform::decimalIntegerValue(controls_.text(c::起始像素点Y编辑框));
    // The pixel must lie on the map, 0 to mapWidth-1 across and 0 to mapHeight-1 down. These
    // checks and the empty-address check come before any store, so a refusal changes nothing.
    if (x > geometry::mapWidth - 1 || y > geometry::mapHeight - 1 || x < 0 || y < 0)
        return false;
    if (addressText.empty())
        return false;
    s.startAddressText = addressText;
    s.startPixelX = x;
    s.startPixelY = y;
    s.baseOffset = texts::parseHexText(s.startAddressText);

    // Pixels give a 1-based row and column, then the block number. Its record offset is counted
    // from the base offset just parsed.
    const std::int32_t row = blocks::indexOfPixel(s.startPixelY);
    const std::int32_t column = blocks::indexOfPixel(s.startPixelX);
    const std::int32_t number = blocks::blockNumber(row, column);
    // Offsets stay 64-bit all the way to the file.
    s.start = BlockPlace::at(number, row, column, blocks::recordOffset(s.baseOffset, number));

    // Every result box, in the window's fixed order.
    controls_.setText(c::偏移长度编辑框, decimalText(s.baseOffset));
    controls_.setText(c::起始区块行号编辑框, decimalText(s.start.row));
    controls_.setText(c::起始区块列号编辑框, decimalText(s.start.column));
    controls_.setText(c::起始区块序号编辑框, decimalText(s.start.number));
    controls_.setText(c::像素范围X编辑框1, rangeText(s.start.pixelXMin, s.start.pixelXMax));
    controls_.setText(c::像素范围Y编辑框1, rangeText(s.start.pixelYMin, s.start.pixelYMax));
    controls_.setText(c::起始区块偏移长度编辑框, decimalText(s.start.offset));
    controls_.setText(c::起始区块位址编辑框, s.start.addressText);

    // The start block becomes current, so moves begin again from it after each calculate.
    s.current = s.start;
    showCurrentBlock();
    return true;
}

void BlockCursor::showCurrentBlock()
{
    const BlockPlace& b = calculator_.current;
    controls_.setText(c::当前区块序号编辑框, decimalText(b.number));
    controls_.setText(c::当前区块行号编辑框, decimalText(b.row));
    controls_.setText(c::当前区块列号编辑框, decimalText(b.column));
    controls_.setText(c::当前区块位址编辑框, b.addressText);
    controls_.setText(c::当前区块偏移编辑框, decimalText(b.offset));
    controls_.setText(c::当前区块像素范围X编辑框, rangeText(b.pixelXMin, b.pixelXMax));
    controls_.setText(c::当前区块像素范围Y编辑框, rangeText(b.pixelYMin, b.pixelYMax));
}

bool BlockCursor::move(Direction direction)
{
    if (!hasStart())
        return false;
    const std::optional<std::int64_t> step = stepOf(controls_.text(c::步长编辑框));
    if (!step)
        return false;

    // Exact 64-bit arithmetic: a step below 2^31 can't overflow it.
    const BlockPlace& from = calculator_.current;
    const std::int64_t st = *step;
    const std::int64_t b = from.number;
    const std::int64_t column = from.column;
    const StepShape shape = shapeOf(direction);
    // Only a diagonal move has both parts non-zero; plain left and right are allowed to wrap.
    const bool diagonal = shape.vertical != 0 && shape.horizontal != 0;

    // A diagonal must not wrap, so a target column past either edge refuses the step. For example,
    // with C columns, a step of 2 down-right from column C-1 reaches C+1 and is refused.
    if (diagonal) {
        const std::int64_t toColumn = column + shape.horizontal * st;
        if (toColumn < 1 || toColumn > geometry::columns)
            return false;
    }
    // The row part moves by whole rows of geometry::columns, and the column part adds or subtracts
    // blocks along the numbering. A plain Right from a row's last column therefore lands on the
    // next row's first block.
    const std::int64_t number = b + shape.vertical * st * geometry::columns + shape.horizontal * st;
    // Vertical moves are tested on the row part alone, horizontal ones on the
    // block number itself; the map's first and last blocks bound both.
    const std::int64_t testedNumber = shape.vertical != 0 ? b + shape.vertical * st * geometry::columns : number;
    // For example, Right from the last block gives blockCount+1, and Up by 2 from row 1 falls
    // below 1; both are refused. A diagonal is tested on its row part only, its column having been
    // checked above.
    if (testedNumber < 1 || testedNumber > geometry::blockCount)
        return false;

    // number is within 1..blockCount here, either directly or through the separate row and column
    // checks, so the 32-bit cast is exact.
    const auto toNumber = static_cast<std::int32_t>(number);
    std::int32_t toRow = blocks::rowOf(toNumber);
    std::int32_t toColumn = blocks::columnOf(toNumber);
    // Vertical and diagonal moves take row and column from the step itself; only left and right,
    // which may wrap, derive them from the new number.
    if (shape.vertical != 0) {
        toRow = static_cast<std::int32_t>(from.row + shape.vertical * st);
        toColumn = static_cast<std::int32_t>(column + shape.horizontal * st);
    }
    // The offset moves by the difference; it is never recomputed from the base.
    const std::int64_t offset = arithmetic::addSaturating(from.offset, (number - b) * geometry::recordSize);
    calculator_.current = BlockPlace::at(toNumber, toRow, toColumn, offset);
    showCurrentBlock();
    return true;
}

void BlockCursor::makeCurrent(std::int32_t blockNumber, std::int64_t offset)
{
    // Row and column come from the block number; the offset is used as given, not counted from the
    // base offset.
    calculator_.current = BlockPlace::of(blockNumber, offset);
    showCurrentBlock();
}

bool BlockCursor::takeChosenCity()
{
    // A negative index means no city is selected, and then nothing is changed.
    const int index = controls_.selectedIndex(c::城池选择组合框);
    if (index < 0)
        return false;
    city_.cityItemText = controls_.itemText(c::城池选择组合框, index);
    // The pixel is parsed from the item's own text and put into the start pixel boxes, where the
    // next calculate reads it.
    const cities::Coordinates at = cities::parseItemCoordinates(city_.cityItemText);
    city_.cityPixelX = at.x;
    city_.cityPixelY = at.y;
    controls_.setText(c::起始像素点X编辑框, decimalText(city_.cityPixelX));
    controls_.setText(c::起始像素点Y编辑框, decimalText(city_.cityPixelY));
    return true;
}

void BlockCursor::showChosenCity()
{
    int chosen = -1;
    const std::string& last = city_.cityItemText;
    // Items are scanned until the first empty text. With no city chosen earlier the loop does not
    // run, and chosen stays -1, which clears the selection.
    for (int index = 0; !last.empty() && chosen < 0; ++index) {
        const std::string item = controls_.itemText(c::城池选择组合框, index);
        if (item.empty())
            break;
        if (item == last)
            chosen = index;
    }
    // The selection is set only when it differs from the one shown.
    if (controls_.selectedIndex(c::城池选择组合框) != chosen)
        controls_.setSelectedIndex(c::城池选择组合框, chosen);
}

void BlockCursor::setTerrainCode(std::int32_t code)
{
    CalculatorState& s = calculator_;
    s.terrainCode = code;
    s.terrainCodeText = terrain::formatCode(s.terrainCode);
    // A code without a name leaves terrainName as it was while the code and its text are updated.
    if (const auto name = terrain::name(s.terrainCode))
        s.terrainName = std::string(*name);
}

void BlockCursor::forgetTerrain()
{
    calculator_.terrainName.clear();
    calculator_.terrainCode = 0;
    calculator_.terrainCodeText.clear();
}

void BlockCursor::showTerrainLabel()
{
    controls_.setText(c::标签19, terrainReportText(calculator_.terrainName, calculator_.terrainCodeText));
}

} // namespace quarnet
