/*
 * Reads the map's codes from baseOffset, draws them at scale in the terrain colours and encodes
 * the image; a failed read or an empty encoding becomes the picture's failure message.
 */
#include "mapfile/pictures/TerrainPicture.h"

#include "mapfile/format/MapCodes.h"
#include "mapfile/pictures/TerrainRaster.h"

namespace quarnet::pictures {

TerrainPicture drawTerrainPicture(platform::Files& files, platform::FileNumber map, const std::string& mapPath,
                                  std::int64_t baseOffset, int scale, ImageFormat format)
{
    const auto codes = blocks::readMapCodes(files, map, baseOffset);
    if (!codes)
        return {{}, texts::message(texts::Text::cantReadMap).withFile(mapPath)};
    const RgbImage image = pictures::rasterize(*codes, geometry::columns, geometry::rows, scale);
    TerrainPicture picture {encodeImage(image, format), {}};
    // An empty byte vector is taken as the encoder's failure.
    if (picture.bytes.empty())
        picture.failure = texts::message(texts::Text::pictureEncodingFailed);
    return picture;
}

} // namespace quarnet::pictures
