/*
 * Converts between map pixels, 1-based rows and columns, block numbers and file offsets of 8-byte
 * records, with blocks numbered row by row from the top-left. Offsets are counted from baseOffset,
 * where block 1's record starts.
 */
#include "mapfile/format/BlockLayout.h"

#include "mapfile/format/Arithmetic.h"
#include "mapfile/format/MapGeometry.h"

#include <algorithm>
#include <cmath>

namespace quarnet::blocks {

namespace g = geometry;

std::int32_t indexOfPixel(std::int32_t pixel)
{
    const double a = (static_cast<double>(pixel) + 1) / g::blockSize;
    const double k = std::trunc(a);
    // k - a falls below -tolerance only when a has a fractional part: pixel 31 gives a = 1.0 and
    // row 1, while pixel 32 gives a = 1.03125 and row 2.
    if (k - a < -g::tolerance)
        return arithmetic::truncateSaturating<std::int32_t>(k + 1);
    return arithmetic::truncateSaturating<std::int32_t>(k);
}

std::int32_t blockNumber(std::int32_t row, std::int32_t column)
{
    // Row 2, column 3 gives 546 + 3 = 549, and rowOf and columnOf turn 549 back into 2 and 3.
    return (row - 1) * g::columns + column;
}

std::int32_t blockAtPixel(std::int32_t x, std::int32_t y)
{
    return blockNumber(indexOfPixel(y), indexOfPixel(x));
}

std::int32_t rowOf(std::int32_t block)
{
    return (block - 1) / g::columns + 1;
}

std::int32_t columnOf(std::int32_t block)
{
    return (block - 1) % g::columns + 1;
}

PixelRange pixelRange(std::int32_t index)
{
    return {index * g::blockSize - g::blockSize, index * g::blockSize - 1};
}

std::int64_t recordOffset(std::int64_t baseOffset, std::int32_t block)
{
    return arithmetic::addSaturating(baseOffset, static_cast<std::int64_t>(block - 1) * g::recordSize);
}

FileRegion regionOf(std::int64_t baseOffset, std::int64_t offset)
{
    if (offset < baseOffset)
        return FileRegion::header;
    // File offsets are never negative, so neither side can overflow.
    if (offset - g::recordsSize >= baseOffset)
        return FileRegion::afterRecords;
    return (offset - baseOffset) % g::recordSize == 0 ? FileRegion::codeByte : FileRegion::recordRest;
}

std::int32_t blockOfCodeByte(std::int64_t baseOffset, std::int64_t offset)
{
    if (regionOf(baseOffset, offset) != FileRegion::codeByte)
        return 0;
    return static_cast<std::int32_t>((offset - baseOffset) / g::recordSize) + 1;
}

std::int32_t blocksInFile(std::int64_t baseOffset, std::int64_t fileLength)
{
    if (baseOffset < 0 || baseOffset >= fileLength)
        return 0;
    // Counts the records whose first byte lies below fileLength: base 100 with length 109 has code
    // bytes at 100 and 108, so the result is 2.
    const std::int64_t blocks = (fileLength - baseOffset - 1) / g::recordSize + 1;
    return static_cast<std::int32_t>(std::min<std::int64_t>(blocks, g::blockCount));
}

} // namespace quarnet::blocks
