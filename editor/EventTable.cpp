/*
 * Binds the window to the editor through three constant tables: control events to handlers,
 * Ctrl-letter keys to commands, and the window menu's items with their enabled tests. A front end
 * finds a control's event in eventTable(), a key through findKey, and lists windowMenu() in its
 * order. Each entry calls one MapEditor method, and some commands are shared between a key and a
 * menu item so both run the same code.
 */
#include "EventTable.h"

#include "ControlNames.h"

#include <array>

namespace quarnet {

namespace {

using E = ControlEvent;

// One function per direction, fixed at compile time, lets each of the eight move buttons bind a
// plain function; the event's coordinates are ignored.
template <Direction direction>
void move(MapEditor& editor, int, int)
{
    editor.moveCurrentBlock(direction);
}

// The array size must match the entries listed: more entries fail to compile, fewer leave empty
// entries at the end. Only the two canvas events use their x and y.
constexpr std::array<EventBinding, 19> events = {{
    {"起始区块位置计算按钮", E::Clicked, [](MapEditor& e, int, int) { e.calculateStartBlock(); }},
    {control::城池选择组合框, E::ItemChosen, [](MapEditor& e, int, int) { e.selectCity(); }},
    {control::城池选择组合框, E::ChoiceAbandoned, [](MapEditor& e, int, int) { e.showChosenCity(); }},
    {control::列表框1, E::ItemDoubleClicked, [](MapEditor& e, int, int) { e.pickLegendCode(); }},

    {"左上按钮", E::Clicked, move<Direction::UpLeft>},
    {"上移按钮", E::Clicked, move<Direction::Up>},
    {"右上按钮", E::Clicked, move<Direction::UpRight>},
    {"左移按钮", E::Clicked, move<Direction::Left>},
    {"右移按钮", E::Clicked, move<Direction::Right>},
    {"左下按钮", E::Clicked, move<Direction::DownLeft>},
    {"下移按钮", E::Clicked, move<Direction::Down>},
    {"右下按钮", E::Clicked, move<Direction::DownRight>},
    {"写入按钮", E::Clicked, [](MapEditor& e, int, int) { e.writeTerrainCode(); }},

    {"打开文件按钮", E::Clicked, [](MapEditor& e, int, int) { e.openMapFile(); }},
    {"关闭文件按钮", E::Clicked, [](MapEditor& e, int, int) { e.closeMapFile(); }},
    {"关闭退出按钮", E::Clicked, [](MapEditor& e, int, int) { e.closeAndExit(); }},
    {"定位按钮", E::Clicked, [](MapEditor& e, int, int) { e.locateCurrentBlock(); }},

    {"画板1", E::MouseMoved, [](MapEditor& e, int x, int y) { e.showMouseCoordinates(x, y); }},
    {"画板1", E::RightButtonPressed, [](MapEditor& e, int x, int y) { e.pickBlockAtMouse(x, y); }},
}};

void undo(MapEditor& editor)
{
    editor.undoWrite();
}

void redo(MapEditor& editor)
{
    editor.redoWrite();
}

void exportPicture(MapEditor& editor)
{
    editor.exportTerrainPicture();
}

bool mapOpen(const MapEditor& editor)
{
    return editor.isMapFileOpen();
}

void openTerrainEditor(MapEditor& editor)
{
    editor.openTerrainEditor();
}

// Shift with Z runs redo, just as Y does.
constexpr std::array<KeyBinding, 5> keys = {{
    {'Z', false, undo},
    {'Y', false, redo},
    {'Z', true, redo},
    {'E', false, exportPicture},
    {'T', false, openTerrainEditor},
}};

// An entry with empty text and no run or enabled function is a separator.
constexpr std::array<MenuItem, 9> menu = {{
    {"导入地形图…", "", [](MapEditor& e) { e.importTerrainPicture(); }, mapOpen},
    {"应用补丁…", "", [](MapEditor& e) { e.applyPatch(); }, mapOpen},
    {"导出地形图…", "Ctrl+E", exportPicture, mapOpen},
    {"制作补丁…", "", [](MapEditor& e) { e.makePatch(); }, mapOpen},
    {"", "", nullptr, nullptr},
    {"撤销", "Ctrl+Z", undo, [](const MapEditor& e) { return e.canUndo(); }},
    {"重做", "Ctrl+Y", redo, [](const MapEditor& e) { return e.canRedo(); }},
    {"", "", nullptr, nullptr},
    {"地形编辑…", "Ctrl+T", openTerrainEditor, mapOpen},
}};

} // namespace

std::span<const EventBinding> eventTable()
{
    return events;
}

std::span<const KeyBinding> keyTable()
{
    return keys;
}

std::span<const MenuItem> windowMenu()
{
    return menu;
}

// Letters are compared exactly, so a lowercase letter finds nothing. The pointer points into the
// static table, and null means there is no binding.
const KeyBinding* findKey(char letter, bool shift)
{
    for (const KeyBinding& key : keys) {
        if (key.letter == letter && key.shift == shift)
            return &key;
    }
    return nullptr;
}

} // namespace quarnet
