/*
 * Prepares the preview of a change. mapCodes takes one terrain code per block from a whole file,
 * and pageOf finds the page on which a block's picture falls. drawPage draws one page of the new
 * codes with the changed blocks marked, and namePairLines counts the changed blocks by their old
 * and new shade. Code vectors are indexed by block number minus 1.
 */
#include "ChangePreview.h"
#include "WindowTexts.h"

#include "mapfile/format/BlockLayout.h"
#include "mapfile/pictures/ChangePicture.h"
#include "mapfile/format/MapGeometry.h"
#include "mapfile/pictures/PaintedTerrain.h"

#include <algorithm>
#include <map>
#include <utility>

namespace quarnet::preview {

namespace g = geometry;

namespace {

// Whole blocks per page across and down, at pictureBlockSize pixels a block.
constexpr int pageColumns = g::pageWidth / g::pictureBlockSize;
constexpr int pageRows = g::pageHeight / g::pictureBlockSize;

} // namespace

std::vector<std::uint8_t> mapCodes(std::span<const std::uint8_t> file, std::int64_t baseOffset)
{
    std::vector<std::uint8_t> codes(g::blockCount, 0);
    for (std::int32_t block = 1; block <= g::blockCount; ++block) {
        const std::int64_t offset = blocks::recordOffset(baseOffset, block);
        // Blocks whose record lies outside the file, including at a negative offset, keep code 0.
        if (offset >= 0 && offset < static_cast<std::int64_t>(file.size()))
            codes[static_cast<std::size_t>(block - 1)] = file[static_cast<std::size_t>(offset)];
    }
    return codes;
}

Page pageOf(std::int32_t block)
{
    // As the map view finds the page of the current block.
    const std::int32_t left = (blocks::columnOf(block) - 1) * g::pictureBlockSize;
    const std::int32_t top = (blocks::rowOf(block) - 1) * g::pictureBlockSize;
    // Page indexes are 0-based; for example, column 1 and row 1 give left and top 0, which is page
    // (0, 0).
    return {(left + 1) / g::pageWidth, (top + 1) / g::pageHeight};
}

RgbImage drawPage(Page page, std::span<const std::uint8_t> newCodes, std::span<const std::int32_t> changed)
{
    // The page's blocks with a ring of one block around them, drawn whole
    // and then cut to the page: an outline along the page's edge is drawn
    // as it is on the whole map.
    constexpr int columns = pageColumns + 2;
    constexpr int rows = pageRows + 2;
    // The ring adds one block on every side, so the region starts one block above and to the left
    // of the page and may extend past the map's edges.
    const int firstColumn = page.column * pageColumns - 1; // 0-based, the ring's
    const int firstRow = page.row * pageRows - 1;
    std::vector<std::uint8_t> codes(static_cast<std::size_t>(columns) * rows, 0);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int mapColumn = firstColumn + column;
            const int mapRow = firstRow + row;
            // Ring cells that fall off the map keep code 0.
            if (mapColumn < 0 || mapColumn >= g::columns || mapRow < 0 || mapRow >= g::rows)
                continue;
            const std::int32_t block = blocks::blockNumber(mapRow + 1, mapColumn + 1);
            // Blocks beyond the end of newCodes also keep code 0.
            if (static_cast<std::size_t>(block) <= newCodes.size())
                codes[static_cast<std::size_t>(row * columns + column)] = newCodes[static_cast<std::size_t>(block - 1)];
        }
    }
    std::vector<std::int32_t> inRegion;
    for (const std::int32_t block : changed) {
        const int column = blocks::columnOf(block) - 1 - firstColumn;
        const int row = blocks::rowOf(block) - 1 - firstRow;
        if (column >= 0 && column < columns && row >= 0 && row < rows)
            inRegion.push_back(row * columns + column + 1);
    }
    const RgbImage region = pictures::drawChanges(codes, inRegion, columns, rows, g::pictureBlockSize);

    RgbImage image;
    image.width = g::pageWidth;
    image.height = g::pageHeight;
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    // Each page row is copied from the region starting one ring block down and one ring block
    // right, which drops the ring.
    for (int y = 0; y < image.height; ++y) {
        const auto from = region.pixels.begin()
                          + static_cast<std::ptrdiff_t>((y + g::pictureBlockSize) * region.width + g::pictureBlockSize);
        std::copy_n(from, image.width, image.pixels.begin() + static_cast<std::ptrdiff_t>(y * image.width));
    }
    return image;
}

std::vector<std::string> namePairLines(std::span<const std::uint8_t> oldCodes, std::span<const std::uint8_t> newCodes,
                                       std::span<const std::int32_t> changed, std::size_t listed)
{
    // std::map keeps the pairs in shade order, so the lines come sorted and the same pairs are
    // listed first each time.
    std::map<std::pair<pictures::Shade, pictures::Shade>, std::int64_t> counts;
    for (const std::int32_t block : changed) {
        const auto at = static_cast<std::size_t>(block - 1);
        if (at >= oldCodes.size() || at >= newCodes.size())
            continue;
        const pictures::Shade from = pictures::shadeOfCode(oldCodes[at]);
        const pictures::Shade to = pictures::shadeOfCode(newCodes[at]);
        ++counts[{from, to}]; // a patch may change a code within one name: 草原 -> 草原

    }
    std::vector<std::string> lines;
    for (const auto& [names, blocks] : counts) {
        if (lines.size() == listed)
            break;
        lines.push_back(windowText(texts::message(texts::Text::shadeChange, blocks, names.first, names.second)));
    }
    // The pairs left out are counted in one further line; with listed 0, only that line appears.
    if (counts.size() > lines.size())
        lines.push_back(windowText(texts::message(texts::Text::morePairs, counts.size() - lines.size())));
    return lines;
}

} // namespace quarnet::preview
