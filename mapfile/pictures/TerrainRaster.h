#pragma once

#include "mapfile/Pixels.h"

#include <cstdint>
#include <span>

// Terrain codes drawn as squares in their terrain colours.
namespace quarnet::pictures {

// Each code as a square of pixelsPerBlock x pixelsPerBlock pixels in its
// terrain colour; codes row by row, columns x rows of them.
RgbImage rasterize(std::span<const std::uint8_t> codes, int columns, int rows, int pixelsPerBlock);

// The same in other colours: code n in colours[n].
RgbImage rasterize(std::span<const std::uint8_t> codes, int columns, int rows, int pixelsPerBlock,
                   std::span<const Rgb, 256> colours);

} // namespace quarnet::pictures
