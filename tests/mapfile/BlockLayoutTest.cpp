/*
 * Checks how pixels, block numbers, rows and columns of the map grid map onto each other, and how
 * block numbers map to record offsets in the file. As the cases show, blocks are 32 pixels square,
 * numbered from 1 row by row with 546 to a row. Pixel x 32 opens block 2, and y 32 opens block
 * 547. The last cases check what happens outside the map and at the 64-bit limits.
 */
#include "mapfile/format/BlockLayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace quarnet::blocks {
namespace {

// The map's corners and the edges between blocks, both ways round.
TEST(BlockLayout, PixelsBlocksRowsAndColumns)
{
    struct Case {
        std::int32_t x, y, block, row, column, xFirst, yFirst;
    };
    // Each case is traced both ways. For example, pixel (63, 63) is row 2, column 2, so it is
    // block 546 + 2 = 548, and that block covers pixels 32 to 63 on both axes.
    const std::vector<Case> cases = {
        {0, 0, 1, 1, 1, 0, 0},
        {31, 31, 1, 1, 1, 0, 0},
        {32, 0, 2, 1, 2, 32, 0},
        {17471, 0, 546, 1, 546, 17440, 0},
        {0, 32, 547, 2, 1, 0, 32},
        {32, 32, 548, 2, 2, 32, 32},
        {63, 63, 548, 2, 2, 32, 32},
        {17471, 12383, 211302, 387, 546, 17440, 12352},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        EXPECT_EQ(blockAtPixel(c.x, c.y), c.block);
        EXPECT_EQ(rowOf(c.block), c.row);
        EXPECT_EQ(columnOf(c.block), c.column);
        EXPECT_EQ(blockNumber(c.row, c.column), c.block);
        EXPECT_EQ(pixelRange(c.column).first, c.xFirst);
        EXPECT_EQ(pixelRange(c.column).last, c.xFirst + 31);
        EXPECT_EQ(pixelRange(c.row).first, c.yFirst);
    }
}

// Outside the map the whole-number test still answers, by its own rule.
TEST(BlockLayout, IndexOfPixelBeyondTheMap)
{
    // The cases fix how negative pixels fall: -1 and -32 both give 0, and -33 gives -1. The
    // largest int32 gives 67108864 without overflowing.
    EXPECT_EQ(indexOfPixel(-1), 0);
    EXPECT_EQ(indexOfPixel(-32), 0);
    EXPECT_EQ(indexOfPixel(-33), -1);
    EXPECT_EQ(indexOfPixel(std::numeric_limits<std::int32_t>::max()), 67108864);
}

TEST(BlockLayout, RecordOffsets)
{
    // Records are 8 bytes from the base. Block 548 lies at 68 + 547 * 8 = 4444. The last call
    // would pass the int64 range and saturates at its maximum instead.
    EXPECT_EQ(recordOffset(68, 1), 68);
    EXPECT_EQ(recordOffset(68, 548), 4444);
    EXPECT_EQ(recordOffset(68, 211302), 1690476);
    EXPECT_EQ(recordOffset(0, 2), 8);
    EXPECT_EQ(recordOffset(std::numeric_limits<std::int64_t>::max() - 8, 3), std::numeric_limits<std::int64_t>::max());
}

TEST(BlockLayout, BlocksInFile)
{
    struct Case {
        std::int64_t base, length;
        std::int32_t blocks;
    };
    // A started record counts. With base 68, a length of 69 leaves 1 byte, which gives 1 block,
    // and 77 leaves 9 bytes, which gives 2. From 1690477 the count is 211302, and 2^40 is capped
    // there too. A negative base, or a length below the base, gives 0.
    const std::vector<Case> cases = {
        {68, 0, 0},          {68, 68, 0},          {68, 69, 1},          {68, 76, 1},
        {68, 77, 2},         {68, 1690477, 211302}, {68, 1690476, 211301}, {0, 1LL << 40, 211302},
        {-1, 100, 0},        {100, 50, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(blocksInFile(c.base, c.length), c.blocks) << c.base << " " << c.length;
}

} // namespace
} // namespace quarnet::blocks
