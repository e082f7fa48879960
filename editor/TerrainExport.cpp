/*
 * Saves the open map's terrain as a picture file the user names, and writes any chosen output file
 * whole. The export command first needs the editor idle and a map open. It then asks for a path
 * and checks it: the image format must be known from the path, and the path must not be the map
 * file. Only then does it draw the picture from the terrain base offset in use. saveChosenFile
 * reports a failed write as a refusal, and a good one as a toast that gives the byte count.
 */
#include "MapEditor.h"

#include "PathNames.h"
#include "WindowTexts.h"
#include "mapfile/pictures/TerrainPicture.h"

namespace quarnet {

void MapEditor::exportTerrainPicture()
{
    if (!idle() || refuseWithoutMap(texts::message(texts::Text::titleExport)))
        return;
    const std::string& mapPath = document_.path();
    // The suggested name is the map's folder and stem with "-terrain.png": a map named a.map
    // suggests a-terrain.png.
    const std::optional<std::string> path = host_.askFileToSave(
        FileKind::terrainPictureSaved, paths::folder(mapPath) + paths::stem(mapPath) + "-terrain.png");
    // Both ended_ and the open map are checked again after the dialog returns, since either may
    // have changed while it was shown.
    if (!path || ended_ || !isMapFileOpen())
        return;
    const texts::Message title = titleWithFile(texts::Text::titleExport, paths::fileName(*path));
    const std::optional<pictures::ImageFormat> format = pictures::imageFormatFor(*path);
    if (!format)
        return showRefusal(title, {texts::message(texts::Text::pictureOutMustEnd).withFile(*path)});
    // Writing the picture over the map file would replace the map it was drawn from.
    if (files_.isSameFile(*path, mapPath))
        return showRefusal(title, {texts::message(texts::Text::outIsMap)});
    const pictures::TerrainPicture picture =
        pictures::drawTerrainPicture(files_, document_.file(), mapPath, terrainBaseOffset(),
                                     pictures::defaultPictureScale, *format);
    if (picture.failure)
        return showRefusal(title, {*picture.failure});
    saveChosenFile(title, *path, picture.bytes, texts::Text::exportedPicture);
}

void MapEditor::saveChosenFile(const texts::Message& title, const std::string& path,
                               std::span<const std::uint8_t> bytes, texts::Text saved)
{
    platform::FileFault fault = platform::FileFault::none;
    if (!files_.replaceWholeFile(path, bytes, fault))
        return showRefusal(title, {texts::cantWrite(texts::Text::roleOut, path, fault)});
    canvas_.showToast(windowText(texts::message(saved, bytes.size()).withFile(path)));
}

} // namespace quarnet
