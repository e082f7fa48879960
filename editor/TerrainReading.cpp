#include "MapEditor.h"

#include "ControlNames.h"
#include "ReportTexts.h"

namespace quarnet {

void MapEditor::readTerrain()
{
    // Read afresh every time, so a code just written shows at once. Without a
    // file, or past its end, there is no byte: the code is 0.
    std::uint8_t byte = 0;
    const bool read = document_.readByte(cursor_.current().offset, byte);
    cursor_.setTerrainCode(read ? byte : 0);
}

void MapEditor::showTerrainLabel()
{
    cursor_.showTerrainLabel();
}

void MapEditor::showFileNotOpenLabel()
{
    controls_.setText(control::标签19, fileNotOpenReportText());
}

} // namespace quarnet
