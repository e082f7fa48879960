// Faults of the world around an open map file: it is deleted, replaced,
// made read-only, or its path is very long; the process dies right after a
// write. The program keeps working, its controls tell the truth, and no byte
// of the map file is lost.

#include "support/EditorFixture.h"

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quarnet::testing {
namespace {

namespace c = control;

class FileFaults : public EditorFixture {
protected:
    void SetUp() override
    {
        editor.setUp();
        original = mapFileBytes([](std::size_t) { return std::uint8_t {0x03}; });
        path = dir.write("SANGO7.MPC", original);
        open(path);
        ASSERT_TRUE(editor.isMapFileOpen());
        ASSERT_TRUE(calculate("44", "0", "0"));
    }

    Rgb lastMarker() const { return canvas.rectangles.empty() ? Rgb {1, 2, 3} : canvas.rectangles.back().colour; }

    std::vector<std::uint8_t> original;
    std::string path;
};

TEST_F(FileFaults, DeletedWhileOpen)
{
    std::filesystem::remove(pathFromUtf8(path));
    // The open file lives on until it is closed: reads and writes still work
    // on it, and nothing recreates the path.
    editor.writeTerrainCode();
    EXPECT_EQ(lastMarker(), (Rgb {0, 255, 0}));
    EXPECT_EQ(text(c::标签19), "当前地形:高山\r\r地形代码:07");
    EXPECT_FALSE(std::filesystem::exists(pathFromUtf8(path)));
    // Opening it again fails, and says so.
    open(path);
    EXPECT_FALSE(editor.isMapFileOpen());
    EXPECT_EQ(text(c::编辑框1), "无法打开文件:" + path);
    editor.writeTerrainCode();
    EXPECT_EQ(lastMarker(), (Rgb {255, 0, 0}));
    EXPECT_FALSE(std::filesystem::exists(pathFromUtf8(path)));
}

TEST_F(FileFaults, ReplacedWhileOpen)
{
    // Another program saves a new file over the path (write and rename, as
    // editors do). Writes go to the file that was opened, never into the new
    // one; opening again shows the new one.
    const std::vector<std::uint8_t> replacement(100, 0x09);
    const std::string other = dir.write("new.MPC", replacement);
    std::filesystem::rename(pathFromUtf8(other), pathFromUtf8(path));
    editor.writeTerrainCode();
    EXPECT_EQ(TempDir::read(path), replacement);
    open(path);
    EXPECT_EQ(text(c::编辑框1), "当前已打开的文件:" + path + " | 文件长度:100字节");
}

TEST_F(FileFaults, MadeReadOnlyWhileOpen)
{
    std::filesystem::permissions(pathFromUtf8(path), std::filesystem::perms::owner_read);
    // The file was opened for writing: the write stands, and is reported so.
    editor.writeTerrainCode();
    EXPECT_EQ(lastMarker(), (Rgb {0, 255, 0}));
    EXPECT_EQ(TempDir::read(path)[68], 0x07);
    std::filesystem::permissions(pathFromUtf8(path), std::filesystem::perms::owner_all);
}

TEST_F(FileFaults, TruncatedToNothingWhileOpen)
{
    std::filesystem::resize_file(pathFromUtf8(path), 0);
    editor.writeTerrainCode();
    EXPECT_EQ(lastMarker(), (Rgb {255, 0, 0}));
    EXPECT_EQ(std::filesystem::file_size(pathFromUtf8(path)), 0u);
    // No byte to read: code 00, and the name of the last code read stays.
    EXPECT_EQ(text(c::标签19), "当前地形:草原\r\r地形代码:00");
}

TEST_F(FileFaults, ByteIsInTheFileWhenTheProcessDiesRightAfterGreen)
{
    editor.closeMapFile();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A fresh program state in the child: open, calculate, write, die.
        MemoryControls childControls;
        RecordingCanvas childCanvas;
        ScriptedHost childHost;
        platform::NativeFiles childFiles;
        MapEditor childEditor(childControls, childCanvas, childHost, childFiles);
        childEditor.setUp();
        childHost.nextAnswer = path;
        childEditor.openMapFile();
        childControls.texts[std::string(c::起始像素点X编辑框)] = "32";
        childControls.texts[std::string(c::起始像素点Y编辑框)] = "0";
        childEditor.calculateStartBlock();
        childEditor.writeTerrainCode();
        const bool green = !childCanvas.rectangles.empty() && childCanvas.rectangles.back().colour == Rgb {0, 255, 0};
        if (!green)
            ::_exit(1);
        ::raise(SIGKILL);
        ::_exit(2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child did not see green";
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    const std::vector<std::uint8_t> now = TempDir::read(path);
    ASSERT_EQ(now.size(), original.size());
    EXPECT_EQ(now[68 + 8], 0x07);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < now.size(); ++i)
        differing += now[i] != original[i];
    EXPECT_EQ(differing, 1u);
}

// Every path of the window menu that reads or writes a file, failing where
// the disk or the share fails: the failure is told in the window's words,
// the map is as it was, and a file that was there before stays whole.
class FileFaultsOfTheMenu : public FileFaults {
protected:
    using Operation = platform::FaultInjectingFiles::Operation;

    std::string lastMessage() const { return host.messages.empty() ? std::string() : host.messages.back(); }
    bool has(const std::string& message, const std::string& part) const
    {
        return message.find(part) != std::string::npos;
    }
    // The map and a file that was there before are untouched, and nothing
    // half-written is left beside it.
    void expectNothingLost(const std::string& kept, const std::vector<std::uint8_t>& bytes) const
    {
        EXPECT_EQ(TempDir::read(path), original);
        EXPECT_EQ(TempDir::read(kept), bytes);
        EXPECT_FALSE(std::filesystem::exists(pathFromUtf8(kept + ".new")));
    }
};

TEST_F(FileFaultsOfTheMenu, APictureOrAPatchThatCantBeRead)
{
    const std::string picture = dir.write("painted.png", std::vector<std::uint8_t>(64, 0x11));
    for (const Operation failing : {Operation::open, Operation::read}) {
        files.failOnce(failing);
        editor.importTerrainPicture(picture);
        EXPECT_EQ(lastMessage(), "无法导入地形图 painted.png，地图保持原样：\n无法读取地形图 " + picture + "：无法打开读取");
    }
    const std::string patch = dir.write("roads.bps", std::vector<std::uint8_t>(64, 0x22));
    files.failOnce(Operation::read);
    editor.applyPatch(patch);
    EXPECT_EQ(lastMessage(), "无法应用补丁 roads.bps，地图保持原样：\n无法读取补丁 " + patch + "：无法打开读取");
    EXPECT_EQ(host.messages.size(), 3u);
    EXPECT_TRUE(host.questions.empty());
    EXPECT_EQ(TempDir::read(path), original);
    EXPECT_FALSE(std::filesystem::exists(pathFromUtf8(path + ".bak")));
}

TEST_F(FileFaultsOfTheMenu, ADroppedFileThatCantBeRead)
{
    // Unreadable, its first bytes tell nothing: its name still makes it a
    // patch, whose reading fails and says so.
    const std::string patch = dir.write("roads.ips", std::vector<std::uint8_t>(64, 0x22));
    files.failOpens(true);
    EXPECT_EQ(editor.openDroppedFile(patch), DroppedFile::patch);
    files.failOpens(false);
    EXPECT_EQ(lastMessage(), "无法应用补丁 roads.ips，地图保持原样：\n无法读取补丁 " + patch + "：无法打开读取");
    EXPECT_TRUE(editor.isMapFileOpen());
    EXPECT_EQ(TempDir::read(path), original);
}

TEST_F(FileFaultsOfTheMenu, AnExportThatCantBeWrittenKeepsTheFileThatWasThere)
{
    const std::vector<std::uint8_t> before(10, 0x55);
    const std::string picture = dir.write("out.png", before);
    const std::string refused = "无法导出地形图 out.png，地图保持原样：\n无法写入输出文件 " + picture + "：";
    const std::pair<Operation, std::string> faults[] = {{Operation::create, "无法创建"},
                                                        {Operation::append, "写入失败（磁盘满了？）"},
                                                        {Operation::flush, "写入失败（磁盘满了？）"},
                                                        {Operation::rename, "无法创建"}};
    for (const auto& [failing, fault] : faults) {
        files.failOnce(failing);
        host.fileAnswers = {picture};
        editor.exportTerrainPicture();
        EXPECT_EQ(lastMessage(), refused + fault);
        expectNothingLost(picture, before);
    }
    EXPECT_EQ(host.messages.size(), 4u);
    // Without a fault it is replaced whole.
    host.fileAnswers = {picture};
    editor.exportTerrainPicture();
    EXPECT_EQ(host.messages.size(), 4u);
    EXPECT_NE(TempDir::read(picture), before);
    EXPECT_FALSE(std::filesystem::exists(pathFromUtf8(picture + ".new")));
}

TEST_F(FileFaultsOfTheMenu, APatchThatCantBeMadeKeepsTheFileThatWasThere)
{
    std::vector<std::uint8_t> originalMap = original;
    originalMap[68] = 0x05;
    const std::string originalPath = dir.write("ORIGINAL.MPC", originalMap);
    const std::vector<std::uint8_t> before(10, 0x66);
    const std::string patch = dir.write("made.bps", before);

    // Either input unreadable.
    files.failOnce(Operation::open);
    host.fileAnswers = {originalPath, patch};
    editor.makePatch();
    EXPECT_TRUE(has(lastMessage(), "无法读取原地图 " + originalPath + "：无法打开读取")) << lastMessage();
    files.failOnce(Operation::open, 2);
    host.fileAnswers = {originalPath, patch};
    editor.makePatch();
    EXPECT_TRUE(has(lastMessage(), "无法读取修改后的地图 " + path + "：无法打开读取")) << lastMessage();
    files.failOnce(Operation::read);
    host.fileAnswers = {originalPath, patch};
    editor.makePatch();
    EXPECT_EQ(host.messages.size(), 3u);
    expectNothingLost(patch, before);

    // The patch not written.
    files.failOnce(Operation::append);
    host.fileAnswers = {originalPath, patch};
    editor.makePatch();
    EXPECT_EQ(lastMessage(), "无法制作补丁 made.bps，地图保持原样：\n无法写入输出文件 " + patch + "：写入失败（磁盘满了？）");
    expectNothingLost(patch, before);
    EXPECT_EQ(TempDir::read(originalPath), originalMap);
}

TEST_F(FileFaultsOfTheMenu, ABackupThatCantBeReadIsNotTakenForTheMapAsOpened)
{
    // The first write keeps the map as opened; opened again, the newest
    // backup is the copy, unless it can't be read: then another is made.
    editor.writeTerrainCode();
    const std::vector<std::uint8_t> written = TempDir::read(path);
    editor.closeMapFile();
    open(path);
    ASSERT_TRUE(calculate("44", "32", "0"));
    files.failOnce(Operation::open);
    editor.writeTerrainCode();
    EXPECT_EQ(TempDir::read(path + ".bak"), original);
    EXPECT_EQ(TempDir::read(path + ".1.bak"), written);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(EditorFixture, VeryLongPaths)
{
    // A path of about 1000 bytes, with a 255-byte name, opens normally.
    std::filesystem::path folder = dir.path();
    for (int i = 0; i < 6; ++i)
        folder /= std::string(120, static_cast<char>('a' + i));
    std::filesystem::create_directories(folder);
    const auto file = folder / (std::string(251, 'm') + ".MPC");
    { std::ofstream(file, std::ios::binary) << "abc"; }
    open(utf8FromPath(file));
    EXPECT_TRUE(editor.isMapFileOpen());
    EXPECT_EQ(text(c::编辑框1), "当前已打开的文件:" + utf8FromPath(file) + " | 文件长度:3字节");

    // Beyond what the system takes: a failed open, said so, nothing created.
    const std::string tooLong = utf8FromPath(dir.path()) + "/" + std::string(5000, 'x');
    open(tooLong);
    EXPECT_FALSE(editor.isMapFileOpen());
    EXPECT_EQ(text(c::编辑框1), "无法打开文件:" + tooLong);
}

} // namespace
} // namespace quarnet::testing
