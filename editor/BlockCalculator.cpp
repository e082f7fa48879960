/*
 * The calculate button's handler on MapEditor. Once the cursor accepts the input, the new current
 * block's page, terrain and terrain label are refreshed in that order, and a closed map is
 * reported with its label.
 */
#include "MapEditor.h"

namespace quarnet {

bool MapEditor::calculateStartBlock()
{
    if (ended_ || !cursor_.calculate())
        return false;
    terrainCurrentBlockChanged();
    showCurrentBlockPage();
    readTerrain();
    showTerrainLabel();
    if (!isMapFileOpen())
        showFileNotOpenLabel();
    return true;
}

void MapEditor::showCurrentBlock()
{
    cursor_.showCurrentBlock();
}

} // namespace quarnet
