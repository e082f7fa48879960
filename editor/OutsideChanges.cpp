#include "MapEditor.h"

#include "ControlNames.h"
#include "WindowTexts.h"

namespace quarnet {

void MapEditor::mapFileChangedOutside(const std::string& watchedPath)
{
    if (ended_ || !isMapFileOpen() || watchedPath != document_.path())
        return;
    // The preview's question is open; its answer comes first.
    if (flows_.keepChangeWhileAsking())
        return;
    // Opened again by its path: a program that saves by replacing the file
    // leaves the one held open behind, and writes into that would be lost.
    const MapDocument::Reopened reopened = document_.reopen();
    host_.watchMapFile(document_.path());
    if (reopened == MapDocument::Reopened::gone) {
        // Gone: as an open that failed, so that nothing is written into a
        // file that is no longer the map.
        host_.watchMapFile({});
        controls_.setText(control::编辑框1,
                          windowText(texts::message(texts::Text::statusCantOpen).withFile(document_.path())));
        showTerrainOfShownPage();
        return;
    }
    if (reopened == MapDocument::Reopened::lengthChanged)
        controls_.setText(control::编辑框1, openFileText());
    refreshFromFile();
}

void MapEditor::refreshFromFile()
{
    terrainMapChanged();
    redrawChangedTerrain();
    if (cursor_.hasStart()) {
        readTerrain();
        showTerrainLabel();
    }
}

} // namespace quarnet
