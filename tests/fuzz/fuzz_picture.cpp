// Picture files as import reads them: the header, then, for the sizes import
// takes and for small pictures, the pixels, and the painted terrain read
// from them against a map, both matching exactly and the nearest.
#include "FuzzCheck.h"
#include "mapfile/pictures/DecodedPicture.h"
#include "mapfile/format/MapGeometry.h"
#include "mapfile/pictures/PaintedTerrain.h"
#include "mapfile/format/TerrainTable.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

namespace g = quarnet::geometry;
namespace terrain = quarnet::terrain;
namespace pictures = quarnet::pictures;

// Every code, named or not, and a file that ends halfway through the map.
const std::vector<std::uint8_t>& mapCodes()
{
    // Since 7 and 40 share no factor, i * 7 % 40 runs through all forty values 0 to 39 in every
    // forty blocks (block index 6 gets 42 % 40 = 2). The static table is built once and shared by
    // every input.
    static const std::vector<std::uint8_t> codes = [] {
        std::vector<std::uint8_t> all(g::blockCount);
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i] = static_cast<std::uint8_t>(i * 7 % 40);
        return all;
    }();
    return codes;
}

// `listed` caps how many stray pixels and faulty blocks are listed one by one. The counts include
// every one found, so they may exceed the lists.
void checkPainted(const pictures::PaintedTerrain& painted, std::size_t listed)
{
    QUARNET_FUZZ_CHECK(painted.strayPixels.size() <= listed && painted.faultyBlocks.size() <= listed);
    QUARNET_FUZZ_CHECK(painted.strayPixelCount >= static_cast<std::int64_t>(painted.strayPixels.size()));
    QUARNET_FUZZ_CHECK(painted.faultyBlockCount >= static_cast<std::int64_t>(painted.faultyBlocks.size()));
    // Starting at 0 and requiring each block to be greater than the last means edit blocks start
    // at 1, rise strictly and never repeat.
    std::int32_t previous = 0;
    for (const pictures::BlockCode& edit : painted.edits) {
        // The upper bound is the block count passed to readPaintedTerrain below, half the map.
        QUARNET_FUZZ_CHECK(edit.block > previous && edit.block <= g::blockCount / 2);
        QUARNET_FUZZ_CHECK(edit.code >= terrain::lowestCode && edit.code <= terrain::highestCode);
        previous = edit.block;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> file(data, size);
    // Text::count marks a reason that was never set, so each failure below must have filled in a
    // real reason.
    quarnet::texts::Text reason = quarnet::texts::Text::count;
    const auto header = quarnet::pictures::readPictureHeader(file, reason);
    if (!header) {
        QUARNET_FUZZ_CHECK(reason != quarnet::texts::Text::count);
        return 0;
    }
    // Multiplying in 64 bits keeps width times height from overflowing for any header values.
    const std::int64_t pixels = std::int64_t {header->width} * header->height;
    const bool importSize = (header->width == g::columns && header->height == g::rows)
                            || (header->width == 4 * g::columns && header->height == 4 * g::rows);
    // Pictures of the two import sizes are always decoded. Other sizes are decoded only up to 4096
    // pixels.
    if (!importSize && pixels > 64 * 64)
        return 0;
    quarnet::pictures::DecodedPicture decoded;
    if (!quarnet::pictures::decodePicture(file, decoded, reason)) {
        QUARNET_FUZZ_CHECK(reason != quarnet::texts::Text::count);
        return 0;
    }
    const pictures::RgbaPixels picture = decoded.pixels();
    QUARNET_FUZZ_CHECK(picture.width == header->width && picture.height == header->height);
    // Four bytes per pixel: RGBA.
    QUARNET_FUZZ_CHECK(picture.bytes.size() == static_cast<std::size_t>(pixels) * 4);
    if (!importSize)
        return 0;
    constexpr std::size_t listed = 20;
    for (const auto match : {pictures::PixelMatch::exact, pictures::PixelMatch::nearest})
        checkPainted(pictures::readPaintedTerrain(picture, mapCodes(), g::blockCount / 2, match, listed), listed);
    return 0;
}
