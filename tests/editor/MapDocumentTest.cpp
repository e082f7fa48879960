// The open map on its own: opening, closing, opening again after another
// program changed it, and keeping it as opened in its numbered backups, on
// real files, with no editor around it.

#include "editor/MapDocument.h"
#include "editor/PathNames.h"
#include "platform/NativeFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quarnet::testing {
namespace {

class MapDocumentAlone : public ::testing::Test {
protected:
    TempDir dir;
    platform::NativeFiles files;
    MapFileState state;
    MapDocument document {state, files};
    const std::vector<std::uint8_t> map = std::vector<std::uint8_t>(64, 0x03);
};

TEST_F(MapDocumentAlone, OpensClosesAndForgetsItsHistory)
{
    const std::string missing = utf8FromPath(dir.path() / "missing.MPC");
    EXPECT_FALSE(document.open(missing));
    EXPECT_FALSE(document.isOpen());
    EXPECT_EQ(document.path(), missing); // kept, as the dialog gave it
    EXPECT_EQ(state.mapFileLength, 0);

    const std::string path = dir.write("SANGO7.MPC", map);
    ASSERT_TRUE(document.open(path));
    EXPECT_TRUE(document.isOpen());
    EXPECT_EQ(state.mapFileLength, 64);
    std::uint8_t byte = 0;
    EXPECT_TRUE(document.readByte(63, byte));
    EXPECT_FALSE(document.readByte(64, byte));
    EXPECT_EQ(document.readWhole(), map);

    Change change;
    change.bytes.push_back({5, 0, 0x03, 0x07});
    document.recorded(change);
    EXPECT_NE(document.history().nextUndo(), nullptr);
    document.undone();
    EXPECT_EQ(document.history().nextUndo(), nullptr);
    EXPECT_NE(document.history().nextRedo(), nullptr);

    document.close();
    EXPECT_FALSE(document.isOpen());
    EXPECT_TRUE(document.path().empty());
    EXPECT_EQ(document.history().nextRedo(), nullptr);
    EXPECT_FALSE(document.readByte(0, byte));
}

TEST_F(MapDocumentAlone, OpenedAgainAfterAnotherProgramChangedIt)
{
    const std::string path = dir.write("SANGO7.MPC", map);
    ASSERT_TRUE(document.open(path));
    document.openedMapWasKept();
    dir.write("SANGO7.MPC", map);
    EXPECT_EQ(document.reopen(), MapDocument::Reopened::sameLength);
    EXPECT_FALSE(document.openedMapKept()); // the next write keeps it as it is now
    dir.write("SANGO7.MPC", std::vector<std::uint8_t>(80, 0x04));
    EXPECT_EQ(document.reopen(), MapDocument::Reopened::lengthChanged);
    EXPECT_EQ(state.mapFileLength, 80);
#ifndef _WIN32 // an open file can't be deleted there
    std::filesystem::remove(pathFromUtf8(path));
    EXPECT_EQ(document.reopen(), MapDocument::Reopened::gone);
    EXPECT_FALSE(document.isOpen());
#endif
}

TEST_F(MapDocumentAlone, KeepsTheMapAsOpenedOnceInTheNextNumberedBackup)
{
    const std::string path = dir.write("SANGO7.MPC", map);
    ASSERT_TRUE(document.open(path));
    EXPECT_EQ(document.nextBackupPath(), path + ".bak");
    EXPECT_EQ(document.newestBackupPath(), paths::folder(path)); // none yet: the map's folder

    const std::optional<edits::WriteResult> first = document.keepOpenedMap(map);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->written);
    EXPECT_EQ(first->backupPath, path + ".bak");
    EXPECT_TRUE(document.openedMapKept());
    EXPECT_EQ(TempDir::read(path + ".bak"), map);
    EXPECT_EQ(document.nextBackupPath(), path + ".1.bak");
    EXPECT_EQ(document.newestBackupPath(), path + ".bak");

    // Opened again holding the same bytes: the newest backup is the copy.
    ASSERT_TRUE(document.open(path));
    EXPECT_FALSE(document.keepOpenedMap(map));
    EXPECT_TRUE(document.openedMapKept());
    EXPECT_FALSE(std::filesystem::exists(pathFromUtf8(path + ".1.bak")));

    // Other bytes: another backup.
    std::vector<std::uint8_t> changed = map;
    changed[5] = 0x07;
    const std::optional<edits::WriteResult> second = document.keepOpenedMap(changed);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->backupPath, path + ".1.bak");
    EXPECT_EQ(TempDir::read(path + ".1.bak"), changed);
}

} // namespace
} // namespace quarnet::testing
