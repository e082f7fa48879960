/*
 * Drives the editor's terrain-picture import, patch application, export, patch making and
 * undo/redo through an EditorFixture, on real files in a temporary folder. SetUp writes a
 * patterned map as SANGO7.MPC and opens it, keeping its bytes in original so changes() can diff
 * the file on disk against them. Each test scripts the host's yes/no replies in host.answers,
 * consumed in order, and may run code through host.whileAsking while a question is open. Results
 * are read back as byte differences, backup files beside the map, host messages and questions, and
 * what the recording canvas was asked to draw.
 */
#include "editor/ChangePreview.h"
#include "editor/EventTable.h"
#include "mapfile/pictures/ChangePicture.h"
#include "mapfile/pictures/ImageEncoding.h"
#include "mapfile/format/MapGeometry.h"
#include "mapfile/patches/PatchFormat.h"
#include "mapfile/format/TerrainPalette.h"
#include "mapfile/pictures/TerrainRaster.h"
#include "platform/Crc32.h"
#include "support/EditorFixture.h"
#include "support/MapFixtures.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

namespace quarnet::testing {
namespace {

namespace c = control;
namespace g = geometry;

// The marker colour expected on changed blocks after a write or an undo.
constexpr Rgb green {0, 255, 0};
constexpr std::uint8_t river = 0x01;  // 河流, the first code of its name
constexpr std::uint8_t desert = 0x0E; // 沙漠

// Pixels are stored row by row, so (13, 1) in an image of width w is index w + 13; at() throws on
// a wrong coordinate, failing the test instead of reading past the buffer.
Rgb pixel(const RgbImage& image, int x, int y)
{
    return image.pixels.at(static_cast<std::size_t>(y * image.width + x));
}

// A map's terrain as render draws it (4 x 4 pixels a block), with blocks
// painted in other codes' colours.
RgbImage paintedPicture(const std::vector<std::uint8_t>& map, const std::map<std::int32_t, std::uint8_t>& painted)
{
    // Codes are read from offset 68 (0x44), the offset the calculator uses for block 1, so
    // codes[0] is block 1.
    std::vector<std::uint8_t> codes = preview::mapCodes(map, 68);
    // Block numbers are 1-based, hence block - 1 as the index.
    for (const auto& [block, code] : painted)
        codes[static_cast<std::size_t>(block - 1)] = code;
    return pictures::rasterize(codes, g::columns, g::rows, g::pictureBlockSize);
}

// Same row-by-row indexing as pixel(), with at() throwing on a coordinate outside the image.
void setPixel(RgbImage& image, int x, int y, Rgb colour)
{
    image.pixels.at(static_cast<std::size_t>(y * image.width + x)) = colour;
}

// Imports, patches and their undo through the editor, on real files, with
// the questions answered through the host.
class ImportAndPatch : public EditorFixture {
protected:
    // The editor is set up before the map is opened; original is kept so every later diff is
    // against the map as opened.
    void SetUp() override
    {
        editor.setUp();
        original = patternedMap();
        path = dir.write("SANGO7.MPC", original);
        open(path);
    }

    // Reads the file again on each call, so it also sees bytes changed outside the editor; an
    // empty result means the file matches original byte for byte.
    ByteChanges changes() const { return changedBytes(original, TempDir::read(path)); }
    bool exists(const std::string& file) const { return std::filesystem::exists(pathFromUtf8(file)); }

    // Writes the encoded PNG into the temporary folder and returns its path.
    std::string writePng(const std::string& name, const RgbImage& image) const
    {
        return dir.write(name, pictures::encodeImage(image, pictures::ImageFormat::png));
    }

    // Blocks 1, 2 and 548 painted as river, block 100 (on the next page) as
    // desert: 道路, 干草原, 道路 and 雪原 before.
    std::string paintedPng() { return paintedPngOf(original); }
    // Tests that wrote before importing pass the current file, so the picture differs from the map
    // only in the four painted blocks and does not undo those earlier writes.
    std::string paintedPngOf(const std::vector<std::uint8_t>& map)
    {
        return writePng("painted.png", paintedPicture(map, {{1, river}, {2, river}, {548, river}, {100, desert}}));
    }
    // The bytes a confirmed import of paintedPng() leaves changed, keyed by file offset like
    // changes().
    const ByteChanges painted {{codeOffset(1), river}, {codeOffset(2), river}, {codeOffset(548), river},
                               {codeOffset(100), desert}};

    // Opening with in | out neither truncates nor appends, so one byte is overwritten in place as
    // another program would, behind the editor's back; the stream flushes when it closes at the
    // end of the call.
    void changeOutside(std::size_t offset, std::uint8_t byte) const
    {
        std::fstream file(pathFromUtf8(path), std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(static_cast<std::streamoff>(offset));
        file.put(static_cast<char>(byte));
    }

    // The undo/redo record of the open map's writes.
    const WriteHistory& history() const { return editor.state().mapFile.history; }

    // Calculates the block at a map pixel and writes a code to it.
    void writeCodeAt(const std::string& x, const std::string& y, const std::string& code)
    {
        // From offset 0x44 and a map pixel at 32 pixels a block: ("0", "32") is row 2, column 1,
        // block 547; ("0", "64") is block 1093. An assertion failure returns from this helper
        // only.
        ASSERT_TRUE(calculate("44", x, y));
        // The code is typed as hex text: "05" is written as byte 0x05.
        controls.texts[std::string(c::修改数据编辑框)] = code;
        editor.writeTerrainCode();
    }

    // What the canvas was asked to draw, counted.
    std::size_t drawings() const { return canvas.pictures.size() + canvas.images.size() + canvas.rectangles.size(); }

    // The map's bytes as opened in SetUp.
    std::vector<std::uint8_t> original;
    // The map's UTF-8 path; backups are named after it as path + ".bak", ".1.bak" and so on.
    std::string path;
};

// A confirmed import asks once, shows a page preview while asking, backs up the whole map, writes
// the four codes, redraws the page with markers and records a single undo step.
TEST_F(ImportAndPatch, AnImportConfirmedIsPreviewedWrittenWithABackupAndMarked)
{
    const std::string picture = paintedPng();
    std::optional<RgbImage> preview;
    // The overlay is captured during the question because it is cleared once the answer is given.
    host.whileAsking = [&] { preview = canvas.overlay; };
    host.answers = {true};
    editor.importTerrainPicture(picture);

    // The question: the count, the name pairs as import counts them, the backup.
    ASSERT_EQ(host.questions.size(), 1u);
    // Block 100 accounts for 雪原 -> 沙漠, blocks 1 and 548 for the two 道路 -> 河流, and block 2 for 干草原
    // -> 河流.
    EXPECT_EQ(host.questions[0], "导入地形图 painted.png：\n4 个区块的地形将改变："
                                 "\n1 雪原 -> 沙漠\n2 道路 -> 河流\n1 干草原 -> 河流"
                                 "\n\n写入前先把整个地图备份为：\n"
                                     + path + ".bak\n\n要写入地图吗？");
    // The preview: the first changed block's page as diff --picture draws it.
    ASSERT_TRUE(preview);
    // One page of blocks, the page holding block 1, drawn at 4 pixels a block.
    EXPECT_EQ(preview->width, g::pageWidth);
    EXPECT_EQ(preview->height, g::pageHeight);
    // Pixel (1, 1) lies inside block 1's pixels 0..3.
    EXPECT_EQ(pixel(*preview, 1, 1), terrain::colour(river));                        // block 1, changed
    // x 13 falls in pixels 12..15, block 4, which is unchanged and so shown dimmed.
    EXPECT_EQ(pixel(*preview, 13, 1), pictures::dimmed(terrain::colour(original[codeOffset(4)]))); // block 4
    // x 8 is block 3, left of the page's second row of blocks; its outline colour depends on the
    // position.
    EXPECT_EQ(pixel(*preview, 8, 1), pictures::outlineColour(8, 1)); // block 3, beside block 2
    // y 5 is the second row of blocks on the page, and block 549 is row 2, column 3, beside block
    // 548 at column 2.
    EXPECT_EQ(pixel(*preview, 8, 5), pictures::outlineColour(8, 5)); // block 549, beside block 548
    EXPECT_FALSE(canvas.overlay);

    // Written, every byte, after a backup of the whole map.
    EXPECT_EQ(changes(), painted);
    // The backup is written before the map and holds it as opened.
    EXPECT_EQ(TempDir::read(path + ".bak"), original);
    EXPECT_TRUE(host.messages.empty());
    // The page redrawn from the file, the changed blocks on it marked green.
    EXPECT_EQ(canvas.pictures.back(), (RecordingCanvas::PictureDraw {7, 0, 0}));
    ASSERT_GE(canvas.rectangles.size(), 3u);
    // Block 100 is on another page, so only three markers are drawn: block 1 at x 0..3, block 2 at
    // x 4..7 on the first row, and block 548 at x 4..7, y 4..7, corners inclusive.
    const std::vector<RecordingCanvas::Rectangle> markers(canvas.rectangles.end() - 3, canvas.rectangles.end());
    EXPECT_EQ(markers, (std::vector<RecordingCanvas::Rectangle> {
                           {0, 0, 3, 3, green}, {4, 0, 7, 3, green}, {4, 4, 7, 7, green}}));
    ASSERT_EQ(history().size(), 1u);
    // One step covers all four blocks, listed in ascending order.
    EXPECT_EQ(history().nextUndo()->blocks(), (std::vector<std::int32_t> {1, 2, 100, 548}));
}

// The terrain report for the current block is rewritten after an import that changed it.
TEST_F(ImportAndPatch, TheCurrentBlocksReportIsRefreshed)
{
    // Pixel (32, 32) is row 2, column 2: 546 + 2 = 548, one of the painted blocks.
    ASSERT_TRUE(calculate("44", "32", "32")); // block 548
    editor.readTerrain();
    host.answers = {true};
    editor.importTerrainPicture(paintedPng());
    EXPECT_EQ(text(c::标签19), "当前地形:河流\r\r地形代码:01");
}

// A declined import shows the preview once, then restores the page without a redraw and writes
// nothing.
TEST_F(ImportAndPatch, AnImportDeclinedWritesNothingAndLeavesThePage)
{
    // (17000, 12000) is column 532, row 376, on a page other than block 1's, so the preview has to
    // leave and come back.
    ASSERT_TRUE(calculate("44", "17000", "12000")); // another page
    editor.locateCurrentBlock();
    const std::size_t drawn = drawings();
    host.answers = {false};
    editor.importTerrainPicture(paintedPng());
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(canvas.overlaysShown, 1);
    EXPECT_FALSE(canvas.overlay);
    // Same number of draw requests as before the question: nothing was redrawn.
    EXPECT_EQ(drawings(), drawn); // the page as it was, its marker too
    // The view is still on the page it showed before the question.
    EXPECT_EQ(editor.state().view.viewPageColumn, 5);
    EXPECT_TRUE(changes().empty());
    EXPECT_FALSE(exists(path + ".bak"));
    EXPECT_EQ(history().size(), 0u);
}

// Calls made while the question is open are ignored: no other map opens, no undo runs and no
// second import asks.
TEST_F(ImportAndPatch, NothingElseStartsWhileTheQuestionIsOpen)
{
    // Block 1 gets code 05 first, giving one history step before the import.
    writeCodeAt("0", "0", "05");
    const std::string other = dir.write("OTHER.MPC", original);
    host.whileAsking = [&] {
        // Queued before the question, as a second drop or a key would be.
        editor.openDroppedFile(other);
        editor.undoWrite();
        editor.importTerrainPicture(paintedPng());
    };
    host.answers = {true};
    // The picture is built from the current file so only the painted blocks differ; block 1 goes
    // from 05 to river.
    editor.importTerrainPicture(paintedPngOf(TempDir::read(path)));
    EXPECT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(editor.state().mapFile.mapFileName, path);
    ByteChanges both = painted;
    both[codeOffset(1)] = river;
    EXPECT_EQ(changes(), both);
    // The earlier write and the import; no step from the ignored undo or import.
    EXPECT_EQ(history().size(), 2u);
}

// Each refusal sends one message and leaves the map, its backups and the questions untouched.
TEST_F(ImportAndPatch, ARefusedPictureWritesNothingAndSaysWhy)
{
    // A wrong size, refused before a pixel is decoded.
    const std::string small = writePng("small.png", pictures::rasterize(std::vector<std::uint8_t>(100, 1), 10, 10, 1));
    editor.importTerrainPicture(small);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].starts_with("无法导入地形图 small.png，地图保持原样：\n地形图 " + small + " 是 10 × 10 个像素；它必须是 546 × 387"))
        << host.messages[0];

    // Blocks split evenly between two names, neither their own: import's
    // reasons, the first few and how many more.
    RgbImage split = paintedPicture(original, {});
    // In the first eight blocks of row 1, pixel columns 0..1 are desert and 2..3 river: 8 pixels
    // each, a tie between two codes, neither the block's own.
    for (int block = 0; block < 8; ++block) {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                setPixel(split, block * 4 + x, y, terrain::colour(x < 2 ? desert : river));
    }
    editor.importTerrainPicture(writePng("split.png", split));
    ASSERT_EQ(host.messages.size(), 2u);
    const std::string& reasons = host.messages[1];
    EXPECT_TRUE(reasons.starts_with("无法导入地形图 split.png，地图保持原样：\n地形图 ")) << reasons;
    // All eight tied blocks are refused.
    EXPECT_NE(reasons.find("有 8 个区块无法导入；"), std::string::npos) << reasons;
    EXPECT_NE(reasons.find("\n区块 1（第 1 行，第 1 列；图中 x 0～3，y 0～3）：像素平均分给了"),
              std::string::npos)
        << reasons;
    // With eight reasons and 4 more counted at the end, four are listed.
    EXPECT_TRUE(reasons.ends_with("\n……另有 4 条")) << reasons;

    // An unreadable file, and no map open.
    editor.importTerrainPicture(path + ".missing.png");
    ASSERT_EQ(host.messages.size(), 3u);
    EXPECT_TRUE(host.messages[2].starts_with("无法导入地形图 SANGO7.MPC.missing.png，地图保持原样：\n无法读取地形图 " + path + ".missing.png：文件不存在"));
    // With no map open the message names only the picture and says to open a map.
    editor.closeMapFile();
    editor.importTerrainPicture(paintedPng());
    ASSERT_EQ(host.messages.size(), 4u);
    EXPECT_EQ(host.messages[3], "无法导入地形图 painted.png：没有打开的地图文件。\n请先用“打开文件”打开地图。");

    // No refusal reached a question, the map or a backup.
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(changes().empty());
    EXPECT_FALSE(exists(path + ".bak"));
}

// Two off-palette pixels, both inside block 1, make the import ask about snapping to the nearest
// colour before anything else.
TEST_F(ImportAndPatch, StrayPixelsAloneAskForTheNearestColour)
{
    RgbImage soft = paintedPicture(original, {{1, river}});
    // Pixels (1, 1) and (2, 1) are in block 1, which the picture already paints as river.
    setPixel(soft, 1, 1, {60, 150, 230}); // near the river's blue
    setPixel(soft, 2, 1, {60, 150, 231});
    const std::string picture = writePng("soft.png", soft);

    // Declining the colour question ends the import with nothing written.
    host.answers = {false};
    editor.importTerrainPicture(picture);
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0], "导入地形图 soft.png：\n有 2 个像素不是任何地形的颜色（柔和的笔刷、平滑和缩放会画出这样的像素）。\n\n"
                                 "要让每个像素取最接近的地形颜色吗？");
    EXPECT_TRUE(changes().empty());

    // Yes to the nearest colour, then yes to the write: the third question in all is the write
    // question.
    host.answers = {true, true};
    editor.importTerrainPicture(picture);
    ASSERT_EQ(host.questions.size(), 3u);
    EXPECT_NE(host.questions[2].find("1 个区块的地形将改变"), std::string::npos) << host.questions[2];
    EXPECT_EQ(changes(), (ByteChanges {{codeOffset(1), river}}));
    EXPECT_TRUE(host.messages.empty());
}

// A JPEG's colours are approximate, so it asks about nearest colours even with no stray pixel
// counted by the test.
TEST_F(ImportAndPatch, AJpegIsReadByTheNearestColourOnceTheUserAgrees)
{
    const std::string jpeg = dir.write("painted.jpg", pictures::encodeImage(paintedPicture(original, {{1, river}}),
                                                                           pictures::ImageFormat::jpeg));
    host.answers = {false};
    editor.importTerrainPicture(jpeg);
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0], "导入地形图 painted.jpg：\n这是 JPEG 图片，它的颜色只是近似的，不能与地形颜色精确对应。\n\n"
                                 "要让每个像素取最接近的地形颜色吗？");
    EXPECT_TRUE(changes().empty());

    // One yes for the nearest-colour reading and one for the write, as with stray pixels.
    host.answers = {true, true};
    editor.importTerrainPicture(jpeg);
    ASSERT_EQ(host.questions.size(), 3u);
    EXPECT_TRUE(host.questions[2].starts_with("导入地形图 painted.jpg：\n1 个区块的地形将改变：\n1 道路 -> 河流\n（"))
        << host.questions[2];
    EXPECT_EQ(changes(), (ByteChanges {{codeOffset(1), river}}));
}

// A picture identical to the map's render gets a message and no question.
TEST_F(ImportAndPatch, APictureThatChangesNothingSaysSo)
{
    editor.importTerrainPicture(writePng("same.png", paintedPicture(original, {})));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "导入地形图 same.png 不改变任何区块的地形，地图保持原样。");
    EXPECT_TRUE(host.questions.empty());
}

// Blocks split evenly between their own terrain and a painted one keep
// theirs; the question counts them.
TEST_F(ImportAndPatch, BlocksSplitEvenlyWithTheirOwnTerrainKeepItAndAreCounted)
{
    RgbImage picture = paintedPicture(original, {{1, river}, {2, river}, {548, river}, {100, desert}});
    // Pixels 0..1 of each row of blocks 5 and 6 are desert, 2..3 their own terrain: 8 against 8.
    for (const int block : {5, 6}) { // 道路 and 丘陵, half painted desert
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 2; ++x)
                setPixel(picture, (block - 1) * 4 + x, y, terrain::colour(desert));
    }
    host.answers = {true};
    editor.importTerrainPicture(writePng("halves.png", picture));
    ASSERT_EQ(host.questions.size(), 1u);
    // The two tied blocks keep their codes, so the write is exactly painted, and the question
    // counts them in a note after the name pairs.
    EXPECT_NE(host.questions[0].find("\n1 干草原 -> 河流\n（2 个区块的像素在原有地形和涂上的地形之间平分，保留原有地形）"
                                     "\n\n写入前"),
              std::string::npos)
        << host.questions[0];
    EXPECT_EQ(changes(), painted);
}

// A change to the file during the question makes the import write nothing, not even a backup, and
// record no step.
TEST_F(ImportAndPatch, AFileChangedWhileAskingIsNotWritten)
{
    // Block 7's code is changed on disk while the user is being asked.
    host.whileAsking = [&] { changeOutside(codeOffset(7), 0x22); };
    host.answers = {true};
    editor.importTerrainPicture(paintedPng());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "没有导入：预览之后，地图文件已在 Quarnet 之外被改动，什么也没有写入。请再导入一次。");
    // Only the outside change is in the file.
    EXPECT_EQ(changes(), (ByteChanges {{codeOffset(7), 0x22}}));
    EXPECT_FALSE(exists(path + ".bak"));
    EXPECT_EQ(history().size(), 0u);
}

// With flushes failing the write is restored and the map ends as opened, with no history step.
TEST_F(ImportAndPatch, AFailedWriteIsRestoredAndNamed)
{
    files.failFlushes(true);
    host.answers = {true};
    editor.importTerrainPicture(paintedPng());
    // Turned off right after the import so that only it sees failing flushes.
    files.failFlushes(false);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].starts_with("没有导入：")) << host.messages[0];
    EXPECT_TRUE(changes().empty());
    EXPECT_EQ(history().size(), 0u);
}

// An import is one step: one undo reverts all its blocks, and the single write before it is a
// separate step.
TEST_F(ImportAndPatch, AWholeImportIsUndoneAndRedoneInOneStep)
{
    // Block 547 gets 05; it is then part of the map the picture is built from, so the import keeps
    // it.
    writeCodeAt("0", "32", "05"); // a single write first: block 547
    host.answers = {true};
    editor.importTerrainPicture(paintedPngOf(TempDir::read(path))); // painted after it
    ByteChanges both = painted;
    both[codeOffset(547)] = 0x05;
    EXPECT_EQ(changes(), both);
    ASSERT_EQ(history().size(), 2u);

    editor.undoWrite();
    EXPECT_EQ(changes(), (ByteChanges {{codeOffset(547), 0x05}}));
    // Through the safe write: a backup of its own, of the map before the undo.
    const std::vector<std::uint8_t> imported = [&] {
        std::vector<std::uint8_t> bytes = original;
        for (const auto& [offset, byte] : both)
            bytes[offset] = byte;
        return bytes;
    }();
    // The map as opened, kept by the first write; the import's own backup;
    // the undo's.
    EXPECT_EQ(TempDir::read(path + ".bak"), original);
    EXPECT_EQ(TempDir::read(path + ".2.bak"), imported);
    EXPECT_EQ(canvas.lastToast(), "已备份撤销前的地图：SANGO7.MPC.2.bak");
    // The blocks the undo put back are marked green.
    EXPECT_EQ(canvas.rectangles.back().colour, green);

    // Redo replays the whole import; two undos then take back the import and the single write, and
    // one redo brings back the single write alone.
    editor.redoWrite();
    EXPECT_EQ(changes(), both);
    editor.undoWrite();
    editor.undoWrite(); // the single write, on its own
    EXPECT_TRUE(changes().empty());
    editor.redoWrite();
    EXPECT_EQ(changes(), (ByteChanges {{codeOffset(547), 0x05}}));
    EXPECT_TRUE(host.messages.empty());
}

// An undo checks each byte it would restore against what Quarnet wrote; one mismatch refuses the
// whole step and keeps it undoable.
TEST_F(ImportAndPatch, AnUndoIsRefusedWholeWhenOneByteChangedOutside)
{
    host.answers = {true};
    editor.importTerrainPicture(paintedPng());
    // Block 548's code becomes 0x11 instead of the 01 written.
    changeOutside(codeOffset(548), 0x11);
    editor.undoWrite();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "没有撤销导入地形图 painted.png：它的 4 个字节中有 1 个已在 Quarnet 之外被改动："
                                "\n区块 548 的地形代码已被改为 11，不再是 Quarnet 写入的 01"
                                "\n什么也没有写入，这一步仍留在记录中。");
    ByteChanges now = painted;
    now[codeOffset(548)] = 0x11;
    EXPECT_EQ(changes(), now);
    // The refusal comes before any backup is written.
    EXPECT_FALSE(exists(path + ".1.bak"));
    EXPECT_EQ(history().undoable(), 1u);

    // Put back as Quarnet left it, the undo goes through.
    changeOutside(codeOffset(548), river);
    editor.undoWrite();
    EXPECT_TRUE(changes().empty());
    EXPECT_EQ(history().undoable(), 0u);
}

// Takes the bytes by value and sets each changed offset; every offset must lie inside bytes.
std::vector<std::uint8_t> patched(std::vector<std::uint8_t> bytes, const ByteChanges& changes)
{
    for (const auto& [offset, byte] : changes)
        bytes[offset] = byte;
    return bytes;
}

// A patch is previewed and asked about like an import; declined it writes nothing, confirmed it
// writes, backs up the map and is undone as one step.
TEST_F(ImportAndPatch, APatchConfirmedOrDeclined)
{
    // Offset 3 is in the file header, counted apart from the two block codes.
    const ByteChanges patchChanges {{3, 0x42}, {codeOffset(1), river}, {codeOffset(2), desert}};
    const patches::EncodedPatch bps =
        patches::makePatch(patches::PatchFormat::bps, original, patched(original, patchChanges), "test");
    const std::string patchPath = dir.write("roads.bps", bps.bytes);

    host.answers = {false};
    editor.applyPatch(patchPath);
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0], "应用补丁 roads.bps (BPS)：\n将改变 2 个区块的地形代码和 1 个其他字节"
                                 "（文件头 1 个，记录的其他字节 0 个，记录之后 0 个）。"
                                 "\n1 道路 -> 河流\n1 干草原 -> 沙漠"
                                 "\n\n写入前先把整个地图备份为：\n"
                                     + path + ".bak\n\n要写入地图吗？");
    // The preview overlay is shown during the declined question.
    EXPECT_EQ(canvas.overlaysShown, 1);
    EXPECT_TRUE(changes().empty());

    host.answers = {true};
    editor.applyPatch(patchPath);
    EXPECT_EQ(changes(), patchChanges);
    EXPECT_EQ(TempDir::read(path + ".bak"), original);
    editor.undoWrite();
    EXPECT_TRUE(changes().empty());
    EXPECT_TRUE(host.messages.empty());
}

// One kind of step: a single write, an import and a patch, undone and
// redone in any order on one path; the import, the first write, keeps the
// map as opened in its own backup and the single write after it keeps none.
TEST_F(ImportAndPatch, WritesImportsAndPatchesAreStepsOfOneKind)
{
    // One yes for the import's question and one for the patch's; the single write in between asks
    // nothing.
    host.answers = {true, true};
    editor.importTerrainPicture(paintedPng());
    EXPECT_EQ(TempDir::read(path + ".bak"), original);
    // Block 1093 (row 3, column 1) gets code 0x22.
    writeCodeAt("0", "64", "22"); // block 1093
    // The map as opened is already in .bak, so the single write adds no backup.
    EXPECT_FALSE(exists(path + ".1.bak"));
    const ByteChanges patchChanges {{3, 0x42}, {codeOffset(9), desert}};
    // The patch is made against the file as it is after the single write, so its source check
    // passes.
    const std::vector<std::uint8_t> beforePatch = TempDir::read(path);
    editor.applyPatch(dir.write(
        "p.bps", patches::makePatch(patches::PatchFormat::bps, beforePatch, patched(beforePatch, patchChanges), "")
                     .bytes));
    ASSERT_EQ(history().size(), 3u);

    ByteChanges imported = painted;
    ByteChanges written = imported;
    written[codeOffset(1093)] = 0x22;
    ByteChanges all = written;
    all.insert(patchChanges.begin(), patchChanges.end());
    EXPECT_EQ(changes(), all);
    editor.undoWrite();
    EXPECT_EQ(changes(), written);
    editor.undoWrite();
    EXPECT_EQ(changes(), imported);
    // Undoing the single write leaves block 1093 as the current block.
    EXPECT_EQ(text(c::当前区块序号编辑框), "1093");
    editor.undoWrite();
    EXPECT_TRUE(changes().empty());
    editor.redoWrite();
    editor.redoWrite();
    EXPECT_EQ(changes(), written);
    editor.redoWrite();
    EXPECT_EQ(changes(), all);
    EXPECT_TRUE(host.messages.empty());
}

// A BPS patch whose source bytes differ from the map is refused, with both CRCs named; an IPS
// record beyond the map is refused too.
TEST_F(ImportAndPatch, APatchForAnotherFileIsRefused)
{
    std::vector<std::uint8_t> other = original;
    // The patch is made from a copy differing in block 9, so its source CRC is not the map's.
    other[codeOffset(9)] = 0x22;
    const patches::EncodedPatch bps =
        patches::makePatch(patches::PatchFormat::bps, other, patched(other, {{codeOffset(1), river}}), "test");
    editor.applyPatch(dir.write("other.bps", bps.bytes));
    ASSERT_EQ(host.messages.size(), 1u);
    const std::string& message = host.messages[0];
    EXPECT_TRUE(message.starts_with("无法应用补丁 other.bps，地图保持原样：\n")) << message;
    EXPECT_NE(message.find("这个补丁是为另一个版本的文件制作的"), std::string::npos) << message;
    EXPECT_NE(message.find(patches::crcText(platform::crc32(other))), std::string::npos) << message;
    EXPECT_NE(message.find(patches::crcText(platform::crc32(original))), std::string::npos) << message;

    // An IPS record past the end.
    std::vector<std::uint8_t> ips {'P', 'A', 'T', 'C', 'H', 0x7F, 0xFF, 0xF0, 0x00, 0x01, 0x05, 'E', 'O', 'F'};
    editor.applyPatch(dir.write("past.ips", ips));
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_TRUE(host.messages[1].starts_with("无法应用补丁 past.ips，地图保持原样：\n")) << host.messages[1];
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(changes().empty());
    EXPECT_FALSE(exists(path + ".bak"));
}

// What a dropped file is comes from its contents, not its extension.
TEST_F(ImportAndPatch, ADroppedFileIsKnownByItsFirstBytes)
{
    const patches::EncodedPatch bps =
        patches::makePatch(patches::PatchFormat::bps, original, patched(original, {{codeOffset(5), river}}), "test");
    host.answers = {true};
    // BPS bytes under .dat are taken as a patch, asked about and applied.
    EXPECT_EQ(editor.openDroppedFile(dir.write("roads.dat", bps.bytes)), DroppedFile::patch);
    EXPECT_EQ(changes(), (ByteChanges {{codeOffset(5), river}}));

    // A PNG under another name is still a picture.
    const std::vector<std::uint8_t> png = TempDir::read(paintedPng());
    host.answers = {false};
    // The second question of the test, after the patch's, is the picture's, declined.
    EXPECT_EQ(editor.openDroppedFile(dir.write("painted.dat", png)), DroppedFile::terrainPicture);
    EXPECT_EQ(host.questions.size(), 2u);

    // Anything else is a map to open.
    const std::string other = dir.write("OTHER.MPC", original);
    // A file that is neither patch nor picture opens as the map, replacing the open one and
    // clearing the history of the patch step.
    EXPECT_EQ(editor.openDroppedFile(other), DroppedFile::map);
    EXPECT_EQ(editor.state().mapFile.mapFileName, other);
    EXPECT_EQ(history().size(), 0u);
}

TEST_F(ImportAndPatch, TheDialogsProposeAndFilter)
{
    // A nullopt answer is a cancelled dialog; both dialogs are still recorded.
    host.fileAnswers = {std::nullopt};
    editor.importTerrainPicture();
    host.fileAnswers = {std::nullopt};
    editor.applyPatch();
    ASSERT_EQ(host.fileDialogs.size(), 2u);
    EXPECT_EQ(host.fileDialogs[0].kind, FileKind::terrainPicture);
    // Before any picture is chosen, the dialog proposes the map's folder: path with the file name
    // cut off.
    EXPECT_EQ(host.fileDialogs[0].proposed, path.substr(0, path.size() - std::string("SANGO7.MPC").size())); // its folder
    EXPECT_FALSE(host.fileDialogs[0].save);
    EXPECT_EQ(host.fileDialogs[1].kind, FileKind::patch);

    // A picture chosen is proposed again.
    host.fileAnswers = {paintedPng()};
    editor.importTerrainPicture();
    editor.importTerrainPicture();
    EXPECT_EQ(host.fileDialogs.back().proposed, utf8FromPath(dir.path() / "painted.png"));

    const FileChoice pictures = fileChoice(FileKind::terrainPicture);
    EXPECT_EQ(pictures.title, "导入地形图");
    ASSERT_FALSE(pictures.filters.empty());
    EXPECT_EQ(std::vector<std::string_view>(pictures.filters[0].patterns.begin(), pictures.filters[0].patterns.end()),
              (std::vector<std::string_view> {"*.png", "*.bmp", "*.tga", "*.jpg", "*.jpeg"}));
    const FileChoice patchFiles = fileChoice(FileKind::patch);
    EXPECT_EQ(std::vector<std::string_view>(patchFiles.filters[0].patterns.begin(), patchFiles.filters[0].patterns.end()),
              (std::vector<std::string_view> {"*.ips", "*.bps"}));
}

// Export encodes the map's render at 4 pixels a block from offset 68 and reports the path and
// size.
TEST_F(ImportAndPatch, ExportWritesWhatRenderWrites)
{
    const std::string picture = utf8FromPath(dir.path() / "out.png");
    host.fileAnswers = {picture};
    editor.exportTerrainPicture();
    ASSERT_EQ(host.fileDialogs.size(), 1u);
    EXPECT_TRUE(host.fileDialogs[0].save);
    EXPECT_EQ(host.fileDialogs[0].kind, FileKind::terrainPictureSaved);
    EXPECT_EQ(host.fileDialogs[0].proposed, utf8FromPath(dir.path() / "SANGO7-terrain.png"));
    const RgbImage expected = pictures::rasterize(preview::mapCodes(original, 68), g::columns, g::rows, 4);
    // The exported file matches the encoding of that render byte for byte.
    EXPECT_EQ(TempDir::read(picture), pictures::encodeImage(expected, pictures::ImageFormat::png));
    // Where it went and its size, at the canvas's foot.
    EXPECT_EQ(canvas.lastToast(),
              "已导出地形图：" + picture + "（" + std::to_string(TempDir::read(picture).size()) + " 字节）");

    // Ctrl+E runs it too; a name of another type is refused.
    host.fileAnswers = {utf8FromPath(dir.path() / "out.gif")};
    // The key binding runs the same export; a .gif name is refused before any file is created.
    findKey('E', false)->run(editor);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].starts_with("无法导出地形图 out.gif")) << host.messages[0];
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "out.gif"));
    EXPECT_TRUE(changes().empty());
}

// Make patch asks for the original, proposing the newest backup, then for the patch's name; the
// result reproduces the current map from the original.
TEST_F(ImportAndPatch, MakePatchProposesTheNewestBackupAndWritesWhatPatchWrites)
{
    host.answers = {true};
    editor.importTerrainPicture(paintedPng()); // SANGO7.MPC.bak holds the original

    const std::string bpsPath = utf8FromPath(dir.path() / "made.bps");
    // The two dialogs' answers: the original first, then where the patch is saved.
    host.fileAnswers = {path + ".bak", bpsPath};
    editor.makePatch();
    ASSERT_EQ(host.fileDialogs.size(), 2u);
    EXPECT_EQ(host.fileDialogs[0].kind, FileKind::originalMap);
    EXPECT_EQ(host.fileDialogs[0].proposed, path + ".bak");
    EXPECT_EQ(host.fileDialogs[1].kind, FileKind::patchSaved);
    EXPECT_EQ(host.fileDialogs[1].proposed, utf8FromPath(dir.path() / "SANGO7.bps"));
    const std::vector<std::uint8_t> now = TempDir::read(path);
    const std::vector<std::uint8_t> made = TempDir::read(bpsPath);
    EXPECT_EQ(canvas.lastToast(), "已保存补丁：" + bpsPath + "（" + std::to_string(made.size()) + " 字节）");
    // The BPS carries a text naming the tool and the original's file name.
    EXPECT_EQ(made, patches::makePatch(patches::PatchFormat::bps, original, now,
                                       "tool: quarnet-terrain\nmap: SANGO7.MPC.bak\n")
                        .bytes);
    EXPECT_EQ(patches::applyPatch(made, original).target, now);

    const std::string ipsPath = utf8FromPath(dir.path() / "made.ips");
    // The .ips name makes an IPS patch, which also turns the original into the current map.
    host.fileAnswers = {path + ".bak", ipsPath};
    editor.makePatch();
    EXPECT_EQ(patches::applyPatch(TempDir::read(ipsPath), original).target, now);

    // The open map itself is no original.
    host.fileAnswers = {path, bpsPath};
    editor.makePatch();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].starts_with("无法制作补丁 made.bps")) << host.messages[0];
}

// Backups with equal file times are ordered by their number, and a later time beats any number.
TEST_F(ImportAndPatch, TheNewestBackupIsTheLastNumberedOfThoseWrittenInOneClockStep)
{
    // Windows gives file times in whole seconds: writes close together tie.
    const auto at = std::filesystem::last_write_time(pathFromUtf8(path));
    // All three backups get the map's own write time, so they tie.
    for (const char* suffix : {".bak", ".1.bak", ".2.bak"})
        std::filesystem::last_write_time(pathFromUtf8(dir.write(std::string("SANGO7.MPC") + suffix, original)), at);
    // No dialog answer is scripted, so the dialog is cancelled after it has been recorded.
    editor.makePatch(); // cancelled
    ASSERT_EQ(host.fileDialogs.size(), 1u);
    EXPECT_EQ(host.fileDialogs[0].proposed, path + ".2.bak");

    // One deleted by hand frees its name; written again there, it is the newest.
    std::filesystem::last_write_time(pathFromUtf8(path + ".bak"), at + std::chrono::seconds(1));
    editor.makePatch();
    ASSERT_EQ(host.fileDialogs.size(), 2u);
    EXPECT_EQ(host.fileDialogs[1].proposed, path + ".bak");
}

// The menu's order and when each item is enabled.
TEST_F(ImportAndPatch, TheWindowMenu)
{
    std::vector<std::string_view> texts;
    for (const MenuItem& item : windowMenu())
        texts.push_back(item.text);
    // Empty texts are separators: index 5 is undo, 6 redo, 3 make patch, 8 the terrain editor.
    EXPECT_EQ(texts, (std::vector<std::string_view> {"导入地形图…", "应用补丁…", "导出地形图…", "制作补丁…", "", "撤销", "重做", "", "地形编辑…"}));
    const auto enabled = [&](std::size_t i) { return windowMenu()[i].enabled(editor); };
    EXPECT_TRUE(enabled(0));
    // Undo is disabled until a write exists, and redo until an undo.
    EXPECT_FALSE(enabled(5));
    writeCodeAt("0", "0", "05");
    EXPECT_TRUE(enabled(5));
    EXPECT_FALSE(enabled(6));
    // Running the menu's undo reverts the write like undoWrite().
    windowMenu()[5].run(editor);
    EXPECT_TRUE(changes().empty());
    EXPECT_TRUE(enabled(6));
    // With the map closed, importing, making a patch and the terrain editor are disabled.
    editor.closeMapFile();
    EXPECT_FALSE(enabled(0));
    EXPECT_FALSE(enabled(3));
    EXPECT_FALSE(enabled(8)) << "the terrain editor needs a map";
}

} // namespace
} // namespace quarnet::testing
