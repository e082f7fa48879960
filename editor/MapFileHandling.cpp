#include "MapEditor.h"

#include "ControlNames.h"
#include "WindowTexts.h"
#include "mapfile/format/MapGeometry.h"

namespace quarnet {

bool MapEditor::isMapFileOpen() const
{
    return document_.isOpen();
}

void MapEditor::openMapFile()
{
    if (ended_ || !settleTerrainEdits())
        return;
    // The view changes once the answer is known: a map opened from the
    // same folder keeps its picture, undecoded again.
    closeFile();
    const std::optional<std::string> path = host_.askMapFilePath();
    if (!path) {
        showPictureFor({});
        return;
    }
    openChosenMapFile(*path);
}

void MapEditor::openMapFile(const std::string& path)
{
    if (ended_ || !settleTerrainEdits())
        return;
    closeFile();
    openChosenMapFile(path);
}

void MapEditor::openChosenMapFile(const std::string& path)
{
    // The path is used exactly as it was given, whatever its characters.
    if (!document_.open(path)) {
        // Not open: say so instead of showing a length the file never reported.
        controls_.setText(control::编辑框1, windowText(texts::message(texts::Text::statusCantOpen).withFile(path)));
        showPictureFor({});
        return;
    }
    controls_.setText(control::编辑框1, openFileText());
    host_.watchMapFile(document_.path());
    showPictureFor(document_.path());
}

void MapEditor::showPictureFor(const std::string& mapPath)
{
    MapView& v = state_.view;
    const std::string path = picturePathFor(mapPath);
    if (path != v.mapPictureFile) {
        dropPicture();
        v.mapPictureFile = path;
        v.mapPicture = canvas_.loadPicture(path);
        if (v.mapPicture != 0) {
            // The shown page of the new picture; its markers go.
            showPage(v.viewLeft / geometry::pageWidth, v.viewTop / geometry::pageHeight);
            colourLegend();
            return;
        }
    }
    showTerrainOfShownPage();
}

std::string MapEditor::openFileText() const
{
    const MapFileState& f = document_.state();
    return windowText(texts::message(texts::Text::statusOpenFile, f.mapFileLength).withFile(f.mapFileName));
}

void MapEditor::closeMapFile()
{
    if (ended_ || !settleTerrainEdits())
        return;
    closeFile();
    showPictureFor({});
}

void MapEditor::closeFile()
{
    document_.close();
    terrainMapClosed();
    host_.watchMapFile({});
    cursor_.forgetTerrain();
    controls_.setText(control::编辑框1, windowText(texts::message(texts::Text::statusClosed)));
}

void MapEditor::closeAndExit()
{
    if (ended_ || !settleTerrainEdits())
        return;
    files_.closeAll();
    canvas_.releasePicture(state_.view.mapPicture);
    state_.view.mapPicture = 0;
    ended_ = true;
    host_.endProgram(0);
}

} // namespace quarnet
