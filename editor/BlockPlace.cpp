/*
 * Builds BlockPlace values. at fills in the pixel ranges from the row and column and the address
 * text from the offset. of first derives the row and column from the block number.
 */
#include "BlockPlace.h"

#include "mapfile/format/BlockLayout.h"
#include "platform/NumberText.h"

namespace quarnet {

BlockPlace BlockPlace::at(std::int32_t number, std::int32_t row, std::int32_t column, std::int64_t offset)
{
    BlockPlace place;
    place.number = number;
    place.row = row;
    place.column = column;
    // Rows and columns go through the same pixelRange rule, so both axes of a block are spanned
    // alike.
    place.pixelXMin = blocks::pixelRange(column).first;
    place.pixelXMax = blocks::pixelRange(column).last;
    place.pixelYMin = blocks::pixelRange(row).first;
    place.pixelYMax = blocks::pixelRange(row).last;
    place.offset = offset;
    place.addressText = platform::hexText(offset);
    return place;
}

BlockPlace BlockPlace::of(std::int32_t number, std::int64_t offset)
{
    return at(number, blocks::rowOf(number), blocks::columnOf(number), offset);
}

} // namespace quarnet
