#include "MapEditor.h"


namespace quarnet {

void MapEditor::undoWrite()
{
    if (!idle())
        return;
    // A copy: a message box's own event loop must not pull it from under us.
    if (const Change* step = document_.history().nextUndo())
        applyChange(step->reversed(), ChangeUse::undo);
}

void MapEditor::redoWrite()
{
    if (!idle())
        return;
    if (const Change* step = document_.history().nextRedo())
        applyChange(Change(*step), ChangeUse::redo);
}

bool MapEditor::canUndo() const
{
    return !ended_ && document_.history().nextUndo() != nullptr;
}

bool MapEditor::canRedo() const
{
    return !ended_ && document_.history().nextRedo() != nullptr;
}

void MapEditor::makeBlockCurrent(std::int32_t blockNumber, std::int64_t offset)
{
    cursor_.makeCurrent(blockNumber, offset);
    terrainCurrentBlockChanged();
    // Its page, unless shown already: the markers there stay.
    if (!isCurrentBlockOnShownPage())
        showCurrentBlockPage();
}

} // namespace quarnet
