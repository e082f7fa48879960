/*
 * Builds the texts of the terrain and mouse labels, and the widest of each kind for the two label
 * controls.
 */
#include "ReportTexts.h"

#include "ControlNames.h"
#include "WindowTexts.h"
#include "mapfile/format/MapGeometry.h"
#include "mapfile/format/TerrainTable.h"

namespace quarnet {

std::string terrainReportText(std::string_view name, std::string_view codeText)
{
    return windowText(
        texts::message(texts::Text::terrainReport).withOther(std::string(name)).withThird(std::string(codeText)));
}

std::string fileNotOpenReportText()
{
    return windowText(texts::message(texts::Text::terrainReportNoFile));
}

std::string coordinatesText(std::int32_t mapX, std::int32_t mapY)
{
    return windowText(texts::message(texts::Text::mouseCoordinates, mapX, mapY));
}

std::vector<LabelText> widestReportTexts()
{
    std::vector<LabelText> texts;
    // The report for each terrain code, plus the report without a file.
    for (int code = terrain::lowestCode; code <= terrain::highestCode; ++code)
        texts.push_back({control::标签19, terrainReportText(*terrain::name(code), terrain::formatCode(code))});
    texts.push_back({control::标签19, fileNotOpenReportText()});
    // The bottom-right canvas pixel of the last page, which holds the map's
    // last block: the largest numbers the mouse gives.
    using namespace geometry;
    // The picture width, mapWidth / pictureScale, rounded up to whole pages, less one: with a
    // picture 1000 pixels wide and pages of 300, (999 / 300 + 1) * 300 - 1 gives 1199.
    const std::int32_t lastPageRight = ((mapWidth / pictureScale - 1) / pageWidth + 1) * pageWidth - 1;
    const std::int32_t lastPageBottom = ((mapHeight / pictureScale - 1) / pageHeight + 1) * pageHeight - 1;
    // Scaled back up as setMouseMapPosition scales, this is the largest pair of map coordinates
    // the mouse can give.
    texts.push_back({control::标签20, coordinatesText(lastPageRight * pictureScale, lastPageBottom * pictureScale)});
    return texts;
}

} // namespace quarnet
