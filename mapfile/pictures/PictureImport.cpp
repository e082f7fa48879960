/*
 * Turns a picture file into terrain edits in two stages. pictureRefusal looks only at the header:
 * it must decode, have pixels, stay under the pixel limit, be one of the two exact sizes, not use
 * 16 bits a channel, and be JPEG only when nearest is set. importPicture then decodes the picture
 * and hands its pixels to readPaintedTerrain. It either renders every fault into lines plus a
 * refusal, or builds the edit list and summary. The unnamed helpers only turn a PaintedTerrain
 * into texts::Message values and never change it. importPicture does no size check of its own, so
 * pictureRefusal must pass first.
 */
#include "mapfile/pictures/PictureImport.h"

#include "mapfile/format/BlockLayout.h"
#include "mapfile/pictures/DecodedPicture.h"
#include "mapfile/format/MapGeometry.h"

#include <optional>

namespace quarnet::pictures {

namespace {

namespace g = geometry;

using texts::Message;
using texts::Text;

// "block 548 (row 2, column 2; picture x 4 to 7, y 4 to 7)"
Message blockInPicture(std::int32_t block, int scale)
{
    const int row = blocks::rowOf(block);
    const int column = blocks::columnOf(block);
    // Rows and columns count from 1, pixels from 0: column 2 at scale 4 starts at x = (2 - 1) * 4
    // = 4 and ends at 4 + 4 - 1 = 7.
    const int x = (column - 1) * scale;
    const int y = (row - 1) * scale;
    // At one pixel a block the range is a single pixel, so a shorter text takes only x and y.
    if (scale == 1)
        return texts::message(Text::blockInPicture, block, row, column, x, y);
    return texts::message(Text::blockInPictureRange, block, row, column, x, x + scale - 1, y, y + scale - 1);
}

Message shadeNames(const std::vector<Shade>& shades)
{
    // Each shade becomes one part of the list message, in the order given, for its text to join.
    Message list = texts::message(Text::nameList);
    for (const Shade shade : shades)
        list.parts.push_back(texts::message(Text::shadeName, shade));
    return list;
}

Message faultText(const FaultyBlock& faulty, int scale, std::int64_t fileLength)
{
    Message block = blockInPicture(faulty.block, scale);
    // Every fault but evenSplit carries the single painted shade; an empty list falls back to the
    // background, so front() is never read on an empty vector.
    const Shade painted = faulty.shades.empty() ? backgroundShade() : faulty.shades.front();
    switch (faulty.fault) {
    case BlockFault::evenSplit:
        return texts::message(Text::faultEvenSplit).withPart(std::move(block)).withPart(shadeNames(faulty.shades));
    case BlockFault::transparent:
        return texts::message(Text::faultTransparent).withPart(std::move(block));
    case BlockFault::outsideFile:
        return texts::message(Text::faultOutsideFile, fileLength)
            .withPart(std::move(block))
            .withPart(texts::message(Text::shadeName, painted));
    case BlockFault::background:
        return texts::message(Text::faultBackground).withPart(std::move(block));
    case BlockFault::grey:
        return texts::message(Text::faultGrey).withPart(std::move(block));
    }
    // Reached only for a value outside the enum's cases; the block's position alone is then the
    // message.
    return block;
}

std::vector<Message> faultLinesOf(const PaintedTerrain& painted, int scale, std::int64_t fileLength)
{
    std::vector<Message> lines;
    for (const StrayPixel& pixel : painted.strayPixels) {
        // Packed as 0xRRGGBB, the form colourText prints as #RRGGBB: red 255, green 128, blue 0
        // gives 0xFF8000.
        const std::int64_t colour = pixel.colour.red << 16 | pixel.colour.green << 8 | pixel.colour.blue;
        lines.push_back(texts::message(Text::strayPixel, pixel.x, pixel.y, colour).withPart(blockInPicture(pixel.block, scale)));
    }
    // Only the first mostFaultsListed of each kind are listed; the rest are counted, so 35 stray
    // pixels with 20 listed add a line for 15 more.
    if (painted.strayPixelCount > static_cast<std::int64_t>(painted.strayPixels.size()))
        lines.push_back(texts::message(Text::morePixels,
                                       painted.strayPixelCount - static_cast<std::int64_t>(painted.strayPixels.size())));
    for (const FaultyBlock& faulty : painted.faultyBlocks)
        lines.push_back(faultText(faulty, scale, fileLength));
    if (painted.faultyBlockCount > static_cast<std::int64_t>(painted.faultyBlocks.size()))
        lines.push_back(texts::message(Text::moreBlocks,
                                       painted.faultyBlockCount - static_cast<std::int64_t>(painted.faultyBlocks.size())));
    return lines;
}

Message refusalOf(const PaintedTerrain& painted, const std::string& picturePath, const std::string& mapPath)
{
    // Called only when faultless() is false, so at least one count is non-zero: no faulty blocks
    // means stray pixels alone, no stray pixels means faulty blocks alone.
    const Text text = painted.faultyBlockCount == 0 ? Text::importStrayPixels
                      : painted.strayPixelCount == 0 ? Text::importFaultyBlocks
                                                     : Text::importStrayAndFaulty;
    // The first number is the count of the kind the text leads with: faulty blocks when only they
    // occurred, otherwise stray pixels. The faulty-block count always comes second.
    const std::int64_t first = text == Text::importFaultyBlocks ? painted.faultyBlockCount : painted.strayPixelCount;
    return texts::message(text, first, painted.faultyBlockCount).withFile(picturePath).withOther(mapPath);
}

std::vector<Message> summaryLinesOf(const PaintedTerrain& painted, bool nearest)
{
    std::vector<Message> lines;
    // No edits gives a single no-change line; otherwise one line with the edit count and a part
    // per ShadeChange, already ordered by old then new shade.
    if (painted.edits.empty()) {
        lines.push_back(texts::message(Text::importNoChange));
    } else {
        Message line = texts::message(Text::importChanges, painted.edits.size());
        for (const ShadeChange& change : painted.changes)
            line.parts.push_back(texts::message(Text::shadeChange, change.blocks, change.from, change.to));
        lines.push_back(std::move(line));
    }
    // movedPixels is only filled by nearest matching, so exact imports don't report it.
    if (nearest)
        lines.push_back(texts::message(Text::nearestMoved, painted.movedPixels));
    return lines;
}

} // namespace

std::optional<texts::Message> pictureRefusal(std::span<const std::uint8_t> pictureFile, bool nearest,
                                             const std::string& picturePath)
{
    // reason starts as the generic undecodable text; readPictureHeader gets it by reference to
    // name a more specific cause when it fails.
    Text reason = Text::pictureUndecodable;
    const std::optional<pictures::PictureHeader> header = pictures::readPictureHeader(pictureFile, reason);
    if (!header)
        return texts::message(Text::cantDecodePicture).withFile(picturePath).withPart(texts::message(reason));
    // Every size refusal names the width and height and adds the accepted sizes as a part.
    const auto sized = [&](Text text) {
        return texts::message(text, header->width, header->height)
            .withFile(picturePath)
            .withPart(texts::message(Text::pictureSizes));
    };
    // Multiplied in 64 bits so two large dimensions can't overflow before the limit check.
    const std::int64_t pixels = std::int64_t {header->width} * header->height;
    // Zero is tested first, so an empty picture isn't reported as wrong-sized.
    if (pixels == 0)
        return sized(Text::pictureHasNoPixels);
    if (pixels > largestPicturePixels)
        return sized(Text::pictureTooLarge);
    // The scale comes from the width alone, so the next test demands an exact multiple and the
    // same scale for the height: 2185 / 546 also gives 4, but 546 * 4 is not 2185, so that width
    // is refused rather than rounded.
    const int scale = header->width / g::columns;
    if ((scale != 1 && scale != g::pictureBlockSize) || header->width != g::columns * scale
        || header->height != g::rows * scale)
        return sized(Text::pictureWrongSize);
    // Tested after the size, so a 16-bit picture of the wrong size is refused for its size.
    if (header->sixteenBit)
        return texts::message(Text::picture16Bit).withFile(picturePath);
    // JPEG colours carry compression error, which only nearest matching allows for.
    if (header->format == pictures::PictureFormat::jpeg && !nearest)
        return texts::message(Text::pictureJpegExact).withFile(picturePath);
    return std::nullopt;
}

PictureImport importPicture(std::span<const std::uint8_t> pictureFile, std::span<const std::uint8_t> codes,
                            std::int64_t baseOffset, std::int64_t fileLength, bool nearest,
                            const std::string& picturePath, const std::string& mapPath)
{
    PictureImport result;
    pictures::DecodedPicture picture;
    Text reason = Text::pictureUndecodable;
    if (!pictures::decodePicture(pictureFile, picture, reason)) {
        result.refusal = texts::message(Text::cantDecodePicture).withFile(picturePath).withPart(texts::message(reason));
        return result;
    }
    const RgbaPixels pixels = picture.pixels();
    // blocksInFile tells readPaintedTerrain where the file ends, so blocks beyond it can be
    // checked for background.
    result.painted = readPaintedTerrain(pixels, codes, blocks::blocksInFile(baseOffset, fileLength),
                                        nearest ? PixelMatch::nearest : PixelMatch::exact, mostFaultsListed);
    // Any stray pixel or faulty block refuses the whole picture: no edits are built, only fault
    // lines and the refusal.
    if (!result.painted.faultless()) {
        // The scale is derived again from the decoded width, which the header check limited to 1
        // or the block size.
        result.faultLines = faultLinesOf(result.painted, pixels.width / g::columns, fileLength);
        result.refusal = refusalOf(result.painted, picturePath, mapPath);
        return result;
    }
    result.edits.reserve(result.painted.edits.size());
    result.editList = std::string(edits::editListHeader) + "\n";
    for (const BlockCode& edit : result.painted.edits) {
        // Its line in the list: after the header.
        result.edits.push_back({static_cast<int>(result.edits.size()) + 2, edit.block, edit.code});
        edits::appendEditLine(result.editList, edit.block, edit.code);
    }
    result.summaryLines = summaryLinesOf(result.painted, nearest);
    return result;
}

} // namespace quarnet::pictures
