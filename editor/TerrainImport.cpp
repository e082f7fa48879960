/*
 * Imports a picture of terrain colours into the open map as one proposed write. The picture is
 * read and checked, then turned into per-block code edits against the map's bytes, which are read
 * only once. The user is asked before the nearest colour is used. That happens in two cases: the
 * picture is refused only for exact colours, or the only faults are stray pixels. The edits become
 * a Change holding each byte's old and new value plus the whole file as read. A summary of the
 * names changed goes with it to proposeWrite.
 */
#include "MapEditor.h"

#include "ChangePreview.h"
#include "PathNames.h"
#include "WindowTexts.h"
#include "mapfile/format/BlockLayout.h"
#include "mapfile/pictures/PictureImport.h"
#include "mapfile/format/SafeWrite.h"
#include "platform/WholeFiles.h"

namespace quarnet {

namespace {

// A JPEG's colours are only near the terrain colours: only the nearest
// colour reads it, which the user is asked for first.
bool refusedOnlyForExactColours(std::span<const std::uint8_t> picture, const std::string& path)
{
    // Runs pictureRefusal twice on the whole picture: true only when exact matching refuses and
    // nearest matching doesn't, so asking the user can help.
    return pictures::pictureRefusal(picture, false, path) && !pictures::pictureRefusal(picture, true, path);
}

bool onlyStrayPixels(const pictures::PaintedTerrain& painted)
{
    // Stray pixels with no faulty block: any faulty block means the refusal stands without a
    // question.
    return painted.strayPixelCount != 0 && painted.faultyBlockCount == 0;
}

// The blocks that an even split with their own terrain left as they were,
// on a line of its own; empty when none.
std::string keptEvenSplitsText(const pictures::PaintedTerrain& painted)
{
    if (painted.keptEvenSplits == 0)
        return {};
    return "\n" + windowText(texts::message(texts::Text::importEvenSplitsKept, painted.keptEvenSplits));
}

} // namespace

void MapEditor::importTerrainPicture()
{
    if (!idle() || refuseWithoutMap(texts::message(texts::Text::titleImport)))
        return;
    // The dialog starts at the last picture chosen; a cancelled dialog does nothing.
    if (const std::optional<std::string> path = askFileToTake(FileKind::terrainPicture, flows_.state().lastPicturePath))
        importTerrainPicture(*path);
}

void MapEditor::importTerrainPicture(const std::string& path)
{
    if (!idle())
        return;
    // Recorded before the map check, so the next dialog starts from this picture even when this
    // import is refused.
    flows_.pictureChosen(path);
    const texts::Message title = titleWithFile(texts::Text::titleImport, paths::fileName(path));
    if (refuseWithoutMap(title))
        return;

    std::vector<std::uint8_t> picture;
    platform::FileFault fault = platform::FileFault::none;
    if (!files_.readWholeFile(path, picture, fault))
        return showRefusal(title, {texts::cantRead(texts::Text::rolePicture, path, fault)});
    bool nearest = false;
    if (refusedOnlyForExactColours(picture, path)) {
        if (!host_.askYesNo(windowText(texts::message(texts::Text::askNearestForJpeg).withPart(title))))
            return;
        nearest = true;
    }
    // Checked again in the chosen mode: a picture refused for any other reason stops here.
    if (const auto refusal = pictures::pictureRefusal(picture, nearest, path))
        return showRefusal(title, {*refusal});

    // The map as it is now, read once: the preview, the question and the
    // write all start from these bytes.
    std::optional<std::vector<std::uint8_t>> original = readOpenMap(title);
    if (!original)
        return;
    const MapFileState& f = document_.state();
    const std::int64_t base = terrainBaseOffset();
    const std::int64_t length = static_cast<std::int64_t>(original->size());
    // One code per block, taken from the bytes just read at the base in use; the preview lines and
    // the import both compare against these.
    const std::vector<std::uint8_t> codes = preview::mapCodes(*original, base);
    pictures::PictureImport imported =
        pictures::importPicture(picture, codes, base, length, nearest, path, f.mapFileName);
    // Only a first, exact attempt refused solely for stray pixels earns this question. The second
    // import uses the same codes and bytes, so its result differs only by the mode.
    if (imported.refusal && !nearest && onlyStrayPixels(imported.painted)) {
        // Soft brushes, smoothing and scaling leave pixels between two
        // terrain colours: the nearest colour takes them, once the user agrees.
        const std::int64_t count = imported.painted.strayPixelCount;
        if (!host_.askYesNo(windowText(texts::message(texts::Text::askNearestForStrayPixels, count).withPart(title))))
            return;
        nearest = true;
        imported = pictures::importPicture(picture, codes, base, length, nearest, path, f.mapFileName);
    }
    if (imported.refusal) {
        // The refusal comes first, then each fault line the import gave.
        std::vector<texts::Message> reasons {*imported.refusal};
        reasons.insert(reasons.end(), imported.faultLines.begin(), imported.faultLines.end());
        return showRefusal(title, reasons);
    }
    // The picture bytes are not needed past this point; assigning an empty vector lets their
    // storage go before the write is proposed.
    picture = {};

    ProposedWrite proposal;
    Change& change = proposal.change;
    change.title = title;
    change.action = texts::Text::actionImport;
    change.backedUp = true;
    change.bytes.reserve(imported.edits.size());
    std::vector<std::uint8_t> newCodes = codes;
    std::vector<std::int32_t> changed;
    for (const edits::TerrainEdit& edit : imported.edits) {
        const std::int64_t offset = blocks::recordOffset(base, edit.block);
        // Each entry holds the file offset, the block, the byte the map holds there now, and the
        // new code. The before byte comes from the same bytes the codes came from.
        change.bytes.push_back({offset, edit.block, (*original)[static_cast<std::size_t>(offset)], edit.code});
        // Blocks count from 1 and newCodes from 0: block 5 is newCodes[4].
        newCodes[static_cast<std::size_t>(edit.block - 1)] = edit.code;
        changed.push_back(edit.block);
    }
    // The file as read travels with the change, moved only after the loop has finished reading
    // from it.
    change.fileAsRead = std::move(*original);
    // No block differs from the map: a message is shown and no write is proposed.
    if (change.bytes.empty()) {
        host_.showMessage(windowText(texts::message(texts::Text::importChangesNoBlock).withPart(title))
                          + keptEvenSplitsText(imported.painted));
        return;
    }
    proposal.summary = windowText(texts::message(texts::Text::importSummary, changed.size()).withPart(title));
    for (const std::string& line : preview::namePairLines(codes, newCodes, changed, namePairsListed))
        proposal.summary += "\n" + line;
    // Only when the nearest colour was taken does the summary say how many pixels it moved.
    if (nearest)
        proposal.summary +=
            "\n" + windowText(texts::message(texts::Text::importNearestTaken, imported.painted.movedPixels));
    proposal.summary += keptEvenSplitsText(imported.painted);
    proposeWrite(proposal);
}

} // namespace quarnet
