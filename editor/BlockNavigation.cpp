/*
 * A direction button's handler: a refused step changes nothing; otherwise the moved block's page
 * is told, and its terrain is read and shown.
 */
#include "MapEditor.h"

namespace quarnet {

void MapEditor::moveCurrentBlock(Direction direction)
{
    if (ended_ || !cursor_.move(direction))
        return;
    terrainCurrentBlockChanged();
    readTerrain();
    showTerrainLabel();
}

} // namespace quarnet
