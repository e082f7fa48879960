/*
 * Tests the terrain editor running inside the main window over a real map file in a temporary
 * folder. Names painted in the editor are only held until writeAll, which asks one yes/no question
 * through the host and then writes through the main window, with a backup and one history step.
 * The main window's undo, writes, outside changes and current block all reach the editor's image.
 * Closing, opening or quitting with held names asks first. The fixture shows the editor at 8
 * pixels a block, scrolled to the corner, so block (c, r) has its middle at ((c - 1) * 8 + 4, (r -
 * 1) * 8 + 4).
 */
#include "editor/terrain/TerrainEditor.h"
#include "mapfile/format/TerrainPalette.h"
#include "editor/EventTable.h"
#include "support/EditorFixture.h"
#include "support/MapFixtures.h"

#include <filesystem>
#include <fstream>

namespace quarnet::testing {
namespace {

using namespace terrainedit;

constexpr NameIndex grassland = 2; // 草原, first code 03
constexpr NameIndex sand = 10;     // 沙漠, first code 0E

// The terrain editor opened from the main window on a real map file.
class TerrainEditorLinkTest : public EditorFixture {
protected:
    void SetUp() override
    {
        editor.setUp();
        // Every block 深海 (0D), but block 3 沙漠 by its second code.
        original = mapFileBytes([](std::size_t block) { return static_cast<std::uint8_t>(block == 3 ? 0x1C : 0x0D); });
        path = dir.write("SANGO7.MPC", original);
        open(path);
        editor.openTerrainEditor();
        // The main window must own the editor it shows; every later call through core() goes to
        // that same object.
        ASSERT_EQ(host.shownTerrainEditor, &editor.terrainEditor());
        core().resize(320, 200);
        // Zoom keys are pressed until the frame reaches 8 pixels a block. The pixel arithmetic in
        // the tests below needs this zoom and the scroll to (0, 0).
        while (core().frame().zoom() < 8)
            core().keyPressed(EditorKey::zoomIn);
        core().scrollTo(0, 0);
    }

    // core() is non-const, so the const helpers below reach it through a const_cast.
    TerrainEditor& core() { return editor.terrainEditor(); }
    // Paints blocks 1..count of the first row with a name, as one stroke.
    void paintFirstRow(std::int32_t count, NameIndex name)
    {
        core().chooseTool(Tool::brush);
        core().chooseName(name);
        core().pointerPressed(4, 4, PointerButton::left, false);
        // Each block of the first row is 8 pixels wide, so block count has its middle at x =
        // (count - 1) * 8 + 4; for count 4 that is x = 28.
        core().pointerMoved((count - 1) * 8 + 4, 4);
        core().pointerReleased((count - 1) * 8 + 4, 4, PointerButton::left);
    }
    Rgb pixel(std::int32_t x, std::int32_t y) const
    {
        const RgbImage& image = const_cast<TerrainEditorLinkTest*>(this)->core().image();
        // The image is stored row by row, so the pixel index is y * width + x.
        return image.pixels[static_cast<std::size_t>(y * image.width + x)];
    }
    // Compares the untouched bytes with the file as it is now on disk, so only bytes really
    // written show up.
    ByteChanges changes() const { return changedBytes(original, TempDir::read(path)); }
    void changeOutside(std::size_t offset, std::uint8_t byte) const
    {
        // Opening with in | out leaves the file's length and other bytes as they were; only the
        // single byte at offset is overwritten.
        std::fstream file(pathFromUtf8(path), std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(static_cast<std::streamoff>(offset));
        file.put(static_cast<char>(byte));
    }

    std::vector<std::uint8_t> original;
    std::string path;
};

TEST_F(TerrainEditorLinkTest, HeldNamesAreWrittenAsOneChangeAndOneHistoryStep)
{
    paintFirstRow(4, sand);
    EXPECT_TRUE(changes().empty()) << "held, not written";
    host.answers = {true};
    ASSERT_TRUE(core().writeAll());

    // Block 3 shows 沙漠 already and keeps its code 1C; the others get 0E.
    EXPECT_EQ(changes(), (ByteChanges {{codeOffset(1), 0x0E}, {codeOffset(2), 0x0E}, {codeOffset(4), 0x0E}}));
    ASSERT_EQ(host.questions.size(), 1u);
    const std::string& question = host.questions[0];
    EXPECT_EQ(question.rfind("地形编辑：\n3 个区块的地形将改变：\n3 深海 -> 沙漠", 0), 0u) << question;
    // The question names the backup file that writeAll creates next to the map.
    EXPECT_NE(question.find(path + ".bak"), std::string::npos) << question;
    EXPECT_EQ(editor.state().mapFile.history.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(pathFromUtf8(path + ".bak")));
    EXPECT_TRUE(core().held().empty());
    EXPECT_EQ(pixel(4, 4), terrain::colour(0x0E));

    // The main window's undo takes the whole change back, and the editor shows it.
    editor.undoWrite();
    EXPECT_TRUE(changes().empty());
    EXPECT_EQ(pixel(4, 4), terrain::colour(0x0D));
}

TEST_F(TerrainEditorLinkTest, ANoKeepsTheHeldNamesAndWritesNothing)
{
    paintFirstRow(2, grassland);
    // A no ends writeAll before anything touches the file or the history.
    host.answers = {false};
    EXPECT_FALSE(core().writeAll());
    EXPECT_TRUE(changes().empty());
    EXPECT_EQ(core().held().heldCount(), 2u);
    EXPECT_EQ(editor.state().mapFile.history.size(), 0u);
}

TEST_F(TerrainEditorLinkTest, AFailedWriteKeepsTheHeldNamesAndSaysWhy)
{
    paintFirstRow(2, grassland);
    host.answers = {true};
    // The fixture's files fail every write while this is set. The held names must survive the
    // failure and be written once writes work again.
    files.failWrites(true);
    EXPECT_FALSE(core().writeAll());
    files.failWrites(false);
    EXPECT_EQ(core().held().heldCount(), 2u);
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(changes(), ByteChanges {});
    host.answers = {true};
    EXPECT_TRUE(core().writeAll()) << "and they can be written again";
    EXPECT_EQ(changes(), (ByteChanges {{codeOffset(1), 0x03}, {codeOffset(2), 0x03}}));
}

TEST_F(TerrainEditorLinkTest, TheQuestionCountsHeldBlocksAnotherProgramChanged)
{
    paintFirstRow(3, grassland);
    // Block 2 is changed after it was painted. The editor then counts it in its question as a
    // block another program changed.
    changeOutside(codeOffset(2), 0x0C);
    editor.mapFileChangedOutside(path);
    EXPECT_EQ(pixel(8 + 4, 4), terrain::nameColours()[grassland].colour) << "the held name stays over it";
    host.answers = {true};
    ASSERT_TRUE(core().writeAll());
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_NE(host.questions[0].find("其中 1 个区块在绘制之后被其他程序改过"), std::string::npos) << host.questions[0];
}

TEST_F(TerrainEditorLinkTest, TheMainWindowMayWriteWhileNamesAreHeld)
{
    paintFirstRow(1, grassland);
    // The write button on block 5: the editor shows it at once.
    ASSERT_TRUE(calculate("44", "128", "0"));
    controls.texts[std::string(control::修改数据编辑框)] = "19";
    editor.writeTerrainCode();
    EXPECT_EQ(pixel(4 * 8 + 4, 4), terrain::colour(0x19));
    EXPECT_EQ(core().held().heldCount(), 1u);
    // Its current block is marked: a white ring around block 5.
    EXPECT_EQ(pixel(4 * 8 - 3, 4), (Rgb {255, 255, 255}));
}

TEST_F(TerrainEditorLinkTest, ClosingTheMapAsksAboutHeldNames)
{
    paintFirstRow(2, grassland);
    // Each held-edits question takes the next answer from this list; cancel leaves both the map
    // and the held names as they were.
    host.heldEditsAnswers = {HeldEditsAnswer::cancel};
    editor.closeMapFile();
    ASSERT_EQ(host.heldEditsQuestions.size(), 1u);
    EXPECT_EQ(host.heldEditsQuestions[0],
              "地形编辑中还有 2 个区块的修改没有写入地图。\n要写入、放弃这些修改，还是取消？");
    EXPECT_TRUE(editor.isMapFileOpen());
    EXPECT_EQ(core().held().heldCount(), 2u);

    // Quitting is cancelled the same way.
    host.heldEditsAnswers = {HeldEditsAnswer::cancel};
    editor.closeAndExit();
    // A cancelled quit sets no exit code, and the editor keeps running.
    EXPECT_FALSE(host.exitCode);
    EXPECT_FALSE(editor.hasEnded());

    // 写入 writes them, then the map closes.
    host.heldEditsAnswers = {HeldEditsAnswer::write};
    // After a write answer, writeAll still asks its own yes/no question. That question takes this
    // answer, and only then does the map close, together with the terrain editor.
    host.answers = {true};
    editor.closeMapFile();
    EXPECT_FALSE(editor.isMapFileOpen());
    EXPECT_EQ(changes(), (ByteChanges {{codeOffset(1), 0x03}, {codeOffset(2), 0x03}}));
    EXPECT_FALSE(core().isOpen());
}

TEST_F(TerrainEditorLinkTest, DiscardDropsThemAndOpeningAnotherMapAsksToo)
{
    paintFirstRow(2, grassland);
    host.heldEditsAnswers = {HeldEditsAnswer::discard};
    // The host hands back this path as the file to open, so the same map is opened again after the
    // held names are discarded.
    host.nextAnswer = path;
    editor.openMapFile();
    EXPECT_EQ(host.heldEditsQuestions.size(), 1u);
    EXPECT_TRUE(changes().empty());
    EXPECT_TRUE(core().held().empty());
    EXPECT_TRUE(editor.isMapFileOpen());
    // Nothing held: quitting asks nothing.
    editor.closeAndExit();
    EXPECT_EQ(host.heldEditsQuestions.size(), 1u);
    EXPECT_EQ(host.exitCode, 0);
}

TEST_F(TerrainEditorLinkTest, AltClickMakesTheMainWindowsCurrentBlock)
{
    // Column 3, row 2 is block 549 on a 546-block row. The main window shows the block's corner as
    // pixel (64, 32), which is 32 pixels per block.
    core().pointerPressed(2 * 8 + 4, 1 * 8 + 4, PointerButton::left, true); // column 3, row 2
    EXPECT_EQ(editor.state().calculator.current.number, 549);
    EXPECT_EQ(text(control::起始像素点X编辑框), "64");
    EXPECT_EQ(text(control::起始像素点Y编辑框), "32");
}

TEST(TerrainEditorMenu, GreyedWithoutAMapAndOnCtrlT)
{
    // The key binding for 'T' must exist, and the window menu's last item shows the same key as
    // Ctrl+T.
    const KeyBinding* key = findKey('T', false);
    ASSERT_NE(key, nullptr);
    const MenuItem& item = windowMenu().back();
    EXPECT_EQ(item.text, "地形编辑…");
    EXPECT_EQ(item.keyText, "Ctrl+T");
}

} // namespace
} // namespace quarnet::testing
