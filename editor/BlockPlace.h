#pragma once

#include <cstdint>
#include <string>

namespace quarnet {

// Where one block is: its number, row and column, the map pixels it covers,
// and its record's offset in the map file with that offset's hexadecimal
// text. The start block and the current block are each one.
struct BlockPlace {
    std::int32_t number = 0;
    std::int32_t row = 0;
    std::int32_t column = 0;
    std::int32_t pixelXMin = 0;
    std::int32_t pixelXMax = 0;
    std::int32_t pixelYMin = 0;
    std::int32_t pixelYMax = 0;
    std::int64_t offset = 0;
    std::string addressText;

    // The block numbered `number` at row and column, its record at offset.
    static BlockPlace at(std::int32_t number, std::int32_t row, std::int32_t column, std::int64_t offset);
    // The same, its row and column from its number.
    static BlockPlace of(std::int32_t number, std::int64_t offset);

    bool operator==(const BlockPlace&) const = default;
};

} // namespace quarnet
