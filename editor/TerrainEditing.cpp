/*
 * Connects MapEditor to its terrain editor through the owned link. It forwards map events and asks
 * about held edits before the map is replaced, closed or left.
 */
#include "MapEditor.h"
#include "TerrainEditorLink.h"
#include "WindowTexts.h"

namespace quarnet {

// Defined here, where TerrainEditorLink is complete, so the unique_ptr can delete it.
void MapEditor::TerrainLinkDeleter::operator()(TerrainEditorLink* link) const
{
    delete link;
}

std::unique_ptr<TerrainEditorLink, MapEditor::TerrainLinkDeleter> MapEditor::makeTerrainLink()
{
    return std::unique_ptr<TerrainEditorLink, TerrainLinkDeleter>(new TerrainEditorLink(*this));
}

void MapEditor::openTerrainEditor()
{
    if (!idle() || !isMapFileOpen())
        return;
    // The editor window is shown only if the editor opened.
    if (terrainLink_->editor().open())
        host_.showTerrainEditor(terrainLink_->editor());
}

terrainedit::TerrainEditor& MapEditor::terrainEditor()
{
    return terrainLink_->editor();
}

bool MapEditor::settleTerrainEdits()
{
    terrainedit::TerrainEditor& editor = terrainLink_->editor();
    if (editor.held().empty())
        return true;
    // Write returns whether writeAll succeeded; cancel returns false, and the callers then stop.
    switch (host_.askWriteDiscardCancel(
        windowText(texts::message(texts::Text::terrainEditHeldQuestion, editor.held().heldCount())))) {
    case HeldEditsAnswer::write:
        return editor.writeAll();
    case HeldEditsAnswer::discard:
        editor.discardAll();
        return true;
    case HeldEditsAnswer::cancel:
        break;
    }
    return false;
}

void MapEditor::terrainMapChanged()
{
    terrainLink_->editor().mapChanged();
}

void MapEditor::terrainCurrentBlockChanged()
{
    terrainLink_->editor().currentBlockChanged();
}

void MapEditor::terrainMapClosed()
{
    terrainLink_->editor().mapClosed();
}

} // namespace quarnet
