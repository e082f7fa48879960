#pragma once

#include "platform/Files.h"

#include <cstdint>
#include <optional>
#include <vector>

// The map's terrain codes, read from the file a rectangle of blocks at a time.
namespace quarnet::blocks {

// The terrain codes of the blocks in columns firstColumn.. and rows
// firstRow.. (0-based), row by row, read from the file as it is now. A block
// outside the map, or whose record's first byte lies outside the file, gives
// 0. std::nullopt when the file can't be asked or read.
std::optional<std::vector<std::uint8_t>> readBlockCodes(platform::Files& files, platform::FileNumber number,
                                                        std::int64_t baseOffset, int firstColumn, int firstRow,
                                                        int columns, int rows);

// The codes of every block of the map, in block order (block n at n - 1).
std::optional<std::vector<std::uint8_t>> readMapCodes(platform::Files& files, platform::FileNumber number,
                                                      std::int64_t baseOffset);

} // namespace quarnet::blocks
