#include "MapEditor.h"

#include "ControlNames.h"
#include "WindowTexts.h"
#include "mapfile/texts/HexText.h"
#include "mapfile/format/TerrainTable.h"

namespace quarnet {

void MapEditor::writeTerrainCode()
{
    if (ended_)
        return;
    if (!cursor_.hasStart())
        return;
    const std::string text = controls_.text(control::修改数据编辑框);
    if (text.empty())
        return;
    const std::int64_t code = texts::parseHexText(text);
    if (code > terrain::highestCode || code < terrain::lowestCode) {
        controls_.setText(control::修改数据编辑框, windowText(texts::message(texts::Text::codeOutOfRange)));
        return;
    }

    // The byte there now is what the change expects to find; one that
    // can't be read is not written either.
    Change change;
    const BlockPlace& s = cursor_.current();
    change.title = texts::message(texts::Text::titleWriteBlock, s.number);
    change.action = texts::Text::actionWrite;
    change.currentBlock = s.number;
    change.bytes.push_back({s.offset, s.number, 0, static_cast<std::uint8_t>(code)});
    std::uint8_t& before = change.bytes.front().before;
    if (!isMapFileOpen() || !document_.readByte(s.offset, before)) {
        showAppliedChange(change, false);
        return;
    }
    applyChange(change, ChangeUse::make);
}

void MapEditor::pickLegendCode()
{
    if (ended_)
        return;
    const int index = controls_.selectedIndex(control::列表框1);
    if (index < 0)
        return; // a double-click beside the items picks nothing
    controls_.setText(control::修改数据编辑框, terrain::formatCode(controls_.itemValue(control::列表框1, index)));
}

} // namespace quarnet
