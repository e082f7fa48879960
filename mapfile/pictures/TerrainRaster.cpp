/*
 * Draws codes as solid squares. The first rasterize builds a 256-entry colour table once and
 * passes it to the second. The second fills one pixel line per row of blocks and copies it
 * pixelsPerBlock times.
 */
#include "mapfile/pictures/TerrainRaster.h"

#include "mapfile/format/TerrainPalette.h"

#include <algorithm>
#include <array>

namespace quarnet::pictures {

RgbImage rasterize(std::span<const std::uint8_t> codes, int columns, int rows, int pixelsPerBlock)
{
    // Every code's colour, looked up by name once: by name for each block, a
    // page took ~250 us more.
    static const std::array<Rgb, 256> colours = [] {
        std::array<Rgb, 256> table;
        for (int code = 0; code < 256; ++code)
            table[static_cast<std::size_t>(code)] = terrain::colour(code);
        return table;
    }();
    return rasterize(codes, columns, rows, pixelsPerBlock, colours);
}

RgbImage rasterize(std::span<const std::uint8_t> codes, int columns, int rows, int pixelsPerBlock,
                   std::span<const Rgb, 256> colours)
{
    // Any non-positive size gives an empty image.
    if (columns <= 0 || rows <= 0 || pixelsPerBlock <= 0)
        return {};
    RgbImage image;
    image.width = columns * pixelsPerBlock;
    image.height = rows * pixelsPerBlock;
    // Reserved in size_t, so width * height can't overflow int when the capacity is computed.
    image.pixels.reserve(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    // One line of pixels per row of blocks, then pixelsPerBlock copies of it.
    std::vector<Rgb> line(static_cast<std::size_t>(image.width));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const std::size_t index = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns)
                                      + static_cast<std::size_t>(column);
            // When codes is shorter than columns x rows, the blocks beyond its end take code 0's
            // colour, which draws them as background.
            const Rgb c = index < codes.size() ? colours[codes[index]] : colours[0];
            std::fill_n(line.begin() + static_cast<std::ptrdiff_t>(column) * pixelsPerBlock, pixelsPerBlock, c);
        }
        for (int copy = 0; copy < pixelsPerBlock; ++copy)
            image.pixels.insert(image.pixels.end(), line.begin(), line.end());
    }
    return image;
}

} // namespace quarnet::pictures
