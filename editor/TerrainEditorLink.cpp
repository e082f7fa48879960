/*
 * Gives the terrain editor what it needs from MapEditor: the map's terrain codes, the current
 * block, questions and a way to write held names. Reading and writing go through MapEditor's own
 * state and its proposeWrite. A write from the editor therefore gets the same preview, question,
 * backup and history step as an import.
 */
#include "TerrainEditorLink.h"

#include "ChangePreview.h"
#include "ControlNames.h"
#include "MapEditor.h"
#include "WindowTexts.h"
#include "mapfile/format/BlockLayout.h"
#include "mapfile/format/MapGeometry.h"
#include "platform/NumberText.h"

namespace quarnet {

// The editor gets this link back, along with the map's column and row counts.
TerrainEditorLink::TerrainEditorLink(MapEditor& main)
    : main_(main), editor_(*this, geometry::columns, geometry::rows)
{
}

std::optional<terrainedit::FileTerrain> TerrainEditorLink::readMap()
{
    // No map, or a failed read, gives no terrain.
    if (!main_.isMapFileOpen())
        return std::nullopt;
    const std::optional<std::vector<std::uint8_t>> bytes =
        edits::readWholeMap(main_.files_, main_.state_.mapFile.mapFileNumber);
    if (!bytes)
        return std::nullopt;
    const std::int64_t base = main_.terrainBaseOffset();
    return terrainedit::FileTerrain {preview::mapCodes(*bytes, base),
                                     blocks::blocksInFile(base, static_cast<std::int64_t>(bytes->size())), base};
}

std::int32_t TerrainEditorLink::currentBlock() const
{
    const CalculatorState& s = main_.state_.calculator;
    const BlockPlace& b = s.current;
    // 0 until the first complete calculation, or while the current block lies outside the columns
    // and rows.
    if (s.start.number == 0 || b.column < 1 || b.column > geometry::columns || b.row < 1 || b.row > geometry::rows)
        return 0;
    return blocks::blockNumber(b.row, b.column);
}

void TerrainEditorLink::makeBlockCurrent(std::int32_t block)
{
    // As a right click on the main map view: the block's top-left map pixel
    // becomes the start pixel, and the calculation runs.
    main_.controls_.setText(control::起始像素点X编辑框,
                            platform::decimalText(blocks::pixelRange(blocks::columnOf(block)).first));
    main_.controls_.setText(control::起始像素点Y编辑框,
                            platform::decimalText(blocks::pixelRange(blocks::rowOf(block)).first));
    main_.calculateStartBlock();
}

bool TerrainEditorLink::askYesNo(const std::string& utf8Text)
{
    return main_.host_.askYesNo(utf8Text);
}

bool TerrainEditorLink::writeHeldNames(const terrainedit::HeldWrite& write)
{
    // False when busy or when no map is open.
    if (!main_.idle() || !main_.isMapFileOpen())
        return false;
    const texts::Message title = texts::message(texts::Text::titleTerrainEdit);
    if (write.edits.empty()) {
        // Every held block shows its name on disk already.
        main_.host_.showMessage(windowText(texts::message(texts::Text::changesNoByte).withPart(title)));
        return true;
    }
    std::optional<std::vector<std::uint8_t>> original = main_.readOpenMap(title);
    if (!original)
        return false;
    const std::int64_t base = main_.terrainBaseOffset();

    // One change, as an import proposes one: its question, its backup, one
    // step of the main window's history.
    ProposedWrite proposal;
    Change& change = proposal.change;
    change.title = title;
    change.action = texts::Text::actionWrite;
    change.backedUp = true;
    change.bytes.reserve(write.edits.size());
    std::vector<std::int32_t> changed;
    changed.reserve(write.edits.size());
    for (const edits::TerrainEdit& edit : write.edits) {
        // Each edit writes one byte at its block's record: the before value is the file's byte
        // there, and the after value is the edit's code.
        const std::int64_t offset = blocks::recordOffset(base, edit.block);
        change.bytes.push_back({offset, edit.block, (*original)[static_cast<std::size_t>(offset)], edit.code});
        changed.push_back(edit.block);
    }
    // Codes before come from the file as read; codes after come from the editor's new codes.
    const std::vector<std::uint8_t> codes = preview::mapCodes(*original, base);
    proposal.summary = windowText(texts::message(texts::Text::importSummary, changed.size()).withPart(title));
    for (const std::string& line : preview::namePairLines(codes, write.newCodes, changed, namePairsListed))
        proposal.summary += "\n" + line;
    // A nonzero changedOnDisk adds its own line to the summary.
    if (write.changedOnDisk != 0)
        proposal.summary +=
            "\n" + windowText(texts::message(texts::Text::terrainEditChangedOnDisk, write.changedOnDisk));
    change.fileAsRead = std::move(*original);
    // Written when the history gained a step: a change is recorded only once
    // every byte of it was written and read back.
    const WriteHistory& history = main_.state_.mapFile.history;
    // The undo step before the question is compared afterwards: the result is true only when
    // proposeWrite added a new step and the map is still open, so a no, a failed write or a closed
    // map gives false.
    const Change* before = history.nextUndo();
    main_.proposeWrite(proposal);
    return main_.isMapFileOpen() && history.nextUndo() != nullptr && history.nextUndo() != before;
}

} // namespace quarnet
