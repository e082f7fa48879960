/*
 * Tests how terrain codes are read out of a map file as a row-major rectangle of blocks, how such
 * a rectangle becomes a picture, and how the palette colours the codes. The reading tests write a
 * generated map into a temporary directory and open it through the fault-injecting files wrapped
 * round the native ones. They then compare every code read with what expectedCode computes for
 * that place. Each block's code byte lies at base + (block − 1) × 8, so places off the map, before
 * the file's start or past its end read as zero. A failed read gives no result at all.
 */
#include "mapfile/format/MapCodes.h"
#include "mapfile/format/MapGeometry.h"
#include "mapfile/format/TerrainPalette.h"
#include "mapfile/pictures/TerrainRaster.h"
#include "mapfile/format/TerrainTable.h"
#include "platform/FaultInjectingFiles.h"
#include "platform/NativeFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <tuple>

namespace quarnet::testing {
namespace {

// A code for every block that differs between neighbours: 1 + block % 200.
std::uint8_t codeOfBlock(std::size_t block)
{
    // Never zero, as block % 200 runs from 0 to 199, so a zero in a read can only mean a place
    // with no byte behind it; blocks 1, 2 and 3 get 2, 3 and 4.
    return static_cast<std::uint8_t>(1 + block % 200);
}

// The code that a block at 0-based (column, row) should read as, in a file
// holding the first `blocksInFile` blocks at base 68.
std::uint8_t expectedCode(int column, int row, std::size_t blocksInFile = geometry::blockCount)
{
    // Places off the map read as zero, whatever the file holds.
    if (column < 0 || column >= geometry::columns || row < 0 || row >= geometry::rows)
        return 0;
    // Blocks are numbered from 1, row after row: column 0 of row 1 is block columns + 1.
    const std::size_t block = static_cast<std::size_t>(row) * geometry::columns + column + 1;
    // A block whose record the file doesn't reach is zero too: with blocksInFile 1001, block 1001
    // still has its code and block 1002 does not.
    return block <= blocksInFile ? codeOfBlock(block) : 0;
}

class TerrainRaster : public ::testing::Test {
protected:
    // Writes the bytes as the map file in the temporary directory and opens it through the
    // fault-injecting files, so each test can make its reads fail.
    platform::FileNumber openMap(std::vector<std::uint8_t> bytes)
    {
        const platform::FileNumber number = files.open(dir.write("SANGO7.MPC", bytes));
        EXPECT_NE(number, 0);
        return number;
    }

    TempDir dir;
    platform::NativeFiles native;
    platform::FaultInjectingFiles files {native};
};

TEST_F(TerrainRaster, ReadsRectanglesOfBlocksRowByRow)
{
    const auto number = openMap(mapFileBytes(codeOfBlock));
    struct Case {
        const char* what;
        int firstColumn, firstRow, columns, rows;
    };
    // Rectangles that lie wholly inside, that run past either edge or start before it, that miss
    // the map entirely, and spans of whole rows.
    const Case cases[] = {
        {"top-left page", 0, 0, 96, 60},
        {"inside the map", 100, 10, 7, 3},
        {"last page, partly beyond the map", 480, 360, 96, 60},
        {"before the first column and row", -3, -2, 6, 5},
        {"wholly beyond the map", 600, 400, 4, 4},
        {"the whole map", 0, 0, geometry::columns, geometry::rows},
        {"whole rows from before the first row", 0, -5, geometry::columns, 30},
        {"whole rows to beyond the last row", 0, 370, geometry::columns, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto codes = blocks::readBlockCodes(files, number, 68, c.firstColumn, c.firstRow, c.columns, c.rows);
        ASSERT_TRUE(codes);
        // The result always has columns × rows codes, even where none of them lie on the map, as
        // in the 4 × 4 rectangle wholly beyond it.
        ASSERT_EQ(codes->size(), static_cast<std::size_t>(c.columns * c.rows));
        for (int row = 0; row < c.rows; ++row)
            for (int column = 0; column < c.columns; ++column)
                ASSERT_EQ((*codes)[static_cast<std::size_t>(row * c.columns + column)],
                          expectedCode(c.firstColumn + column, c.firstRow + row))
                    << "column " << c.firstColumn + column << " row " << c.firstRow + row;
    }
}

TEST_F(TerrainRaster, BlocksPastTheFilesEndReadAsZero)
{
    // The file ends just after block 1001's code byte (row 1, column 454),
    // in the middle of a row and of a record.
    auto bytes = mapFileBytes(codeOfBlock);
    // 68 header bytes, 1000 whole 8-byte records, then only the first byte of block 1001's record:
    // 8069 bytes in all.
    bytes.resize(68 + 1000 * 8 + 1);
    const auto number = openMap(bytes);
    const auto codes = blocks::readBlockCodes(files, number, 68, 450, 0, 10, 3);
    ASSERT_TRUE(codes);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 10; ++column)
            EXPECT_EQ((*codes)[static_cast<std::size_t>(row * 10 + column)], expectedCode(450 + column, row, 1001))
                << "column " << 450 + column << " row " << row;
    // Row 1 starts at index 10, so index 14 is column 454, block 1001, whose byte is the file's
    // last; index 15, block 1002, has none.
    EXPECT_EQ((*codes)[10 + 4], codeOfBlock(1001));
    EXPECT_EQ((*codes)[10 + 5], 0);

    // Whole rows, read several at a time, end at the same byte.
    const auto rows = blocks::readBlockCodes(files, number, 68, 0, 0, geometry::columns, 3);
    ASSERT_TRUE(rows);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < geometry::columns; ++column)
            ASSERT_EQ((*rows)[static_cast<std::size_t>(row * geometry::columns + column)],
                      expectedCode(column, row, 1001))
                << "column " << column << " row " << row;

    // An empty file has no codes at all.
    const auto empty = blocks::readBlockCodes(files, openMap({}), 68, 0, 0, 4, 4);
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, std::vector<std::uint8_t>(16, 0));
}

TEST_F(TerrainRaster, TheBaseOffsetPlacesBlockOne)
{
    const auto number = openMap(mapFileBytes(codeOfBlock));
    // Base 76 starts one record later: block 1 reads block 2's code.
    const auto shifted = blocks::readBlockCodes(files, number, 76, 0, 0, 3, 1);
    // Block 1's code is read at 76, where block 2's record starts.
    ASSERT_TRUE(shifted);
    EXPECT_EQ(*shifted, (std::vector<std::uint8_t> {codeOfBlock(2), codeOfBlock(3), codeOfBlock(4)}));
    // Base 52 starts two records earlier: blocks 1 and 2 lie in the header.
    const auto earlier = blocks::readBlockCodes(files, number, 52, 2, 0, 2, 1);
    // Columns 2 and 3 are blocks 3 and 4, at 52 + 16 = 68 and 76, where blocks 1 and 2 are stored.
    ASSERT_TRUE(earlier);
    EXPECT_EQ(*earlier, (std::vector<std::uint8_t> {codeOfBlock(1), codeOfBlock(2)}));
    // Records before the file's start or far beyond its end have no byte.
    const auto negative = blocks::readBlockCodes(files, number, -16, 0, 0, 4, 1);
    // With base −16, blocks 1 and 2 fall at −16 and −8, before the file; block 3 falls at offset
    // 0, which these checks leave alone.
    ASSERT_TRUE(negative);
    EXPECT_EQ((*negative)[0], 0);
    EXPECT_EQ((*negative)[1], 0);
    // A base of 2^62 puts every record far past the end, and the read still succeeds with all
    // zeros.
    const auto beyond = blocks::readBlockCodes(files, number, std::int64_t {1} << 62, 0, 0, 4, 4);
    ASSERT_TRUE(beyond);
    EXPECT_EQ(*beyond, std::vector<std::uint8_t>(16, 0));
}

TEST_F(TerrainRaster, AFailedReadGivesNothing)
{
    const auto number = openMap(mapFileBytes(codeOfBlock));
    // While reads are made to fail, the whole read gives nothing rather than zeros.
    files.failReads(true);
    EXPECT_FALSE(blocks::readBlockCodes(files, number, 68, 0, 0, 96, 60));
    files.failReads(false);
    // A file number that was never opened also gives nothing.
    EXPECT_FALSE(blocks::readBlockCodes(files, number + 1, 68, 0, 0, 96, 60)); // no such file
}

TEST(TerrainRasterImage, EachBlockIsASquareInItsColour)
{
    const std::vector<std::uint8_t> codes {1, 3, 0, 34, 35, 255};
    // Three blocks across, two down, four pixels a block: 12 × 8 pixels.
    const RgbImage image = pictures::rasterize(codes, 3, 2, 4);
    ASSERT_EQ(image.width, 12);
    ASSERT_EQ(image.height, 8);
    ASSERT_EQ(image.pixels.size(), 96u);
    // Pixel (5, 6) lies in block column 1, row 1, so it takes the colour of codes[1 × 3 + 1] = 35.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            ASSERT_EQ(image.pixels[static_cast<std::size_t>(y * 12 + x)],
                      terrain::colour(codes[static_cast<std::size_t>(y / 4 * 3 + x / 4)]))
                << x << "," << y;
    EXPECT_TRUE(pictures::rasterize({}, 0, 0, 4).pixels.empty());
}

TEST(TerrainPalette, OneColourPerTerrainNameGreyForOthersBackgroundForZero)
{
    // Zero, a place with no code, is drawn in the background colour; codes outside the named
    // range, 35 and 255 here, share one grey.
    EXPECT_EQ(terrain::colour(0), terrain::canvasBackground);
    const Rgb grey = terrain::colour(35);
    EXPECT_EQ(terrain::colour(255), grey);
    std::set<std::string_view> names;
    std::set<std::tuple<int, int, int>> colours;
    for (int code = terrain::lowestCode; code <= terrain::highestCode; ++code) {
        const Rgb c = terrain::colour(code);
        EXPECT_NE(c, grey) << code;
        EXPECT_NE(c, terrain::canvasBackground) << code;
        names.insert(*terrain::name(code));
        colours.insert({c.red, c.green, c.blue});
        // Codes that share a name share a colour; with 17 names and 17 distinct colours, each name
        // has its own colour and no two names share one.
        for (int other = terrain::lowestCode; other < code; ++other)
            if (terrain::name(other) == terrain::name(code)) {
                EXPECT_EQ(terrain::colour(other), c) << other << " and " << code;
            }
    }
    EXPECT_EQ(names.size(), 17u);
    EXPECT_EQ(colours.size(), 17u);
}

TEST(TerrainPalette, EveryTerrainStandsOutFromTheOthersTheBackgroundAndTheGrey)
{
    const auto distance = [](Rgb a, Rgb b) {
        // Distance is the sum of the red, green and blue differences, so 48 is, for instance, 16
        // in each channel.
        return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
    };
    const Rgb grey = terrain::colour(35);
    // The grey must stand farther from the background than any terrain colour must, 96 against 60.
    EXPECT_GE(distance(grey, terrain::canvasBackground), 96);
    for (int code = terrain::lowestCode; code <= terrain::highestCode; ++code) {
        EXPECT_GE(distance(terrain::colour(code), terrain::canvasBackground), 60) << code;
        EXPECT_GE(distance(terrain::colour(code), grey), 48) << code;
        for (int other = terrain::lowestCode; other < code; ++other) {
            if (terrain::name(other) != terrain::name(code)) {
                EXPECT_GE(distance(terrain::colour(code), terrain::colour(other)), 48) << other << " and " << code;
            }
        }
    }
}

} // namespace
} // namespace quarnet::testing
