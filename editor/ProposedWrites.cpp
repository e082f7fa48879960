/*
 * Holds the shared steps for changes proposed to the open map: refusing without a map, reading the
 * map whole, listing refusal reasons and the yes-or-no question. proposeWrite draws a preview of
 * the changed page over the canvas, asks with the next backup path, and applies the change on yes.
 * showWrittenBlocks marks blocks in green on the first block's page.
 */
#include "MapEditor.h"

#include "ChangePreview.h"
#include "PathNames.h"
#include "WindowTexts.h"
#include "mapfile/format/BlockLayout.h"
#include "mapfile/format/MapGeometry.h"

#include <utility>

namespace quarnet {

namespace {

constexpr Rgb green {0, 255, 0};

} // namespace

bool MapEditor::refuseWithoutMap(const texts::Message& title)
{
    if (isMapFileOpen())
        return false;
    host_.showMessage(windowText(texts::message(texts::Text::refusedWithoutMap).withPart(title)));
    return true;
}

std::optional<std::string> MapEditor::askFileToTake(FileKind kind, const std::string& lastChosen)
{
    return host_.askFileToOpen(kind, lastChosen.empty() ? paths::folder(document_.path()) : lastChosen);
}

std::optional<std::vector<std::uint8_t>> MapEditor::readOpenMap(const texts::Message& title)
{
    const MapFileState& f = document_.state();
    std::optional<std::vector<std::uint8_t>> bytes = document_.readWhole();
    if (!bytes)
        showRefusal(title, {texts::message(texts::Text::cantReadMap).withFile(f.mapFileName)});
    return bytes;
}

void MapEditor::showRefusal(const texts::Message& title, const std::vector<texts::Message>& reasons)
{
    std::string text = windowText(texts::message(texts::Text::refusedLeftAsItWas).withPart(title));
    // At most reasonsListed reasons are shown, then a count of the rest: with a limit of 5 and 8
    // reasons, five lines and a remainder of 3.
    for (std::size_t i = 0; i < reasons.size() && i < reasonsListed; ++i)
        text += "\n" + windowText(reasons[i]);
    if (reasons.size() > reasonsListed)
        text += "\n" + windowText(texts::message(texts::Text::moreReasons, reasons.size() - reasonsListed));
    host_.showMessage(text);
}

void MapEditor::showPage(std::int32_t pageColumn, std::int32_t pageRow)
{
    MapView& v = state_.view;
    v.viewPageColumn = pageColumn;
    v.viewPageRow = pageRow;
    setViewFromPage();
    redrawPage();
}

void MapEditor::showWrittenBlocks(std::span<const std::int32_t> blocks)
{
    // The page of the first block, drawn from the file, with a green
    // marker on each block written there.
    if (!blocks.empty()) {
        const preview::Page page = preview::pageOf(blocks.front());
        showPage(page.column, page.row);
        state_.view.markerColour = green;
        canvas_.setDrawColour(green);
        constexpr int size = geometry::pictureBlockSize;
        for (const std::int32_t block : blocks) {
            if (preview::pageOf(block) != page)
                continue;
            // Columns and rows count from 1, so column 1 on page column 0 starts at canvas X 0.
            const int left = (blocks::columnOf(block) - 1) * size - page.column * geometry::pageWidth;
            const int top = (blocks::rowOf(block) - 1) * size - page.row * geometry::pageHeight;
            canvas_.drawRectangle(left, top, left + size - 1, top + size - 1);
        }
    }
    // The terrain label is read again, since the written bytes may lie under the current block.
    if (cursor_.hasStart()) {
        readTerrain();
        showTerrainLabel();
    }
}

void MapEditor::proposeWrite(const ProposedWrite& proposal)
{
    const Change& change = proposal.change;
    // A change that writes no byte is reported and asks nothing.
    if (change.bytes.empty()) {
        host_.showMessage(windowText(texts::message(texts::Text::changesNoByte).withPart(change.title)));
        return;
    }
    const std::vector<std::int32_t> blocks = change.blocks();

    // The preview: the page of the first changed block as it would be,
    // over the canvas until the question is answered.
    if (!blocks.empty()) {
        // The preview applies the writes to a copy of the file as read, leaving fileAsRead
        // untouched for applyChange.
        std::vector<std::uint8_t> after = change.fileAsRead;
        for (const ByteWrite& byte : change.bytes)
            after[static_cast<std::size_t>(byte.offset)] = byte.after;
        canvas_.showOverlay(
            preview::drawPage(preview::pageOf(blocks.front()), preview::mapCodes(after, terrainBaseOffset()), blocks));
    }
    const std::string backupPath = document_.nextBackupPath();
    // While the question is open, an outside change is held by flows_ instead of being handled,
    // since the file could be reopened under the pending change.
    flows_.questionOpened();
    const bool yes = host_.askYesNo(proposal.summary + "\n\n"
                                    + windowText(texts::message(texts::Text::writeQuestion).withFile(backupPath)));
    flows_.questionClosed();
    canvas_.removeOverlay();
    // If the program ended or the map closed during the question, a held outside change is dropped
    // and nothing is written.
    if (ended_ || !isMapFileOpen()) {
        flows_.takeChangeWhileAsking();
        return;
    }
    if (yes)
        applyChange(change, ChangeUse::make);
    // A change held during the question is handled only after the write, against the map as it now
    // stands.
    if (flows_.takeChangeWhileAsking())
        mapFileChangedOutside(document_.path());
}

} // namespace quarnet
