/*
 * Checks undo and redo of the main window's writes, driven by keys delivered wherever the focus
 * is, as a user would press them. init makes and activates a new window, writes a fresh map where
 * block n has code n % 34 + 1, and opens it. writeAt leaves the focus on the write button, so the
 * key helpers that follow reach a control that passes the keys on. Each write and undo reaches the
 * file at once, so changes() shows the history's effect on disk, while undoable() reads the number
 * of entries the history holds.
 */
#include "WindowFixture.h"

#include "mapfile/format/TerrainTable.h"
#include "support/MapFixtures.h"

#include <QApplication>
#include <QFile>

using namespace quarnet;
using namespace quarnet::testing;

// Undo and redo of writes with the keys, through the real widgets.
class UndoRedoTest : public QObject {
    Q_OBJECT

private:
    WindowHarness harness_;
    // Replaced in each init, so each test has its own file.
    std::unique_ptr<TempDir> dir_;
    std::vector<std::uint8_t> original_;
    std::string path_;

    qt::MainWindow& window() { return harness_.window(); }
    ByteChanges changes() const { return changedBytes(original_, TempDir::read(path_)); }

    void openMap()
    {
        harness_.answerNextOpenDialog(QString::fromStdString(path_));
        click(window(), "打开文件按钮");
    }

    // Calculates the block at a map pixel and writes a code to it with the
    // write button, which then has the focus.
    void writeAt(const char* x, const char* y, const char* code)
    {
        harness_.calculate(x, y);
        setTextOf(window(), "修改数据编辑框", QString::fromLatin1(code));
        auto* write = findControl<QAbstractButton>(window(), "写入按钮");
        // The write button gets the focus first, so later keys do not go to the edit box, which
        // would keep Ctrl+Z for its own text.
        write->setFocus();
        QTest::mouseClick(write, Qt::LeftButton);
    }

    // A key pressed where the focus is, as the keyboard delivers it.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        // The key goes to whatever widget has the focus; that needs the active window, which init
        // waits for.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    static void undo() { press(Qt::Key_Z, Qt::ControlModifier); }

    void focus(const char* name)
    {
        QWidget* control = findControl<QWidget>(window(), name);
        control->setFocus();
        // Confirms the focus really moved, so the key that follows is tested on this control.
        QCOMPARE(QApplication::focusWidget(), control);
    }

    QColor markerPixel()
    {
        const MapView& v = window().editor().state().view;
        // The current block's top-left corner on the canvas, which lies on the marker's outline:
        // green after a write or undo that went through, red after one that was refused.
        return canvasPixel(window(), v.viewBlockXMin - v.viewLeft, v.viewBlockYMin - v.viewTop);
    }

    void changeOutside(std::size_t offset, char byte) const
    {
        // Writes one byte straight into the file, past the window, as another program would.
        QFile file(QString::fromStdString(path_));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(qint64(offset)));
        QVERIFY(file.putChar(byte));
    }

    std::size_t undoable() { return window().editor().state().mapFile.history.undoable(); }

private slots:
    void initTestCase() { QVERIFY(writePagedPicture(picturePathBesideTests())); }
    void cleanupTestCase()
    {
        harness_.reset();
        QFile::remove(picturePathBesideTests());
    }

    void init()
    {
        harness_.make();
        QApplication::setActiveWindow(&window());
        // Without an active window the focus widget would be null and key clicks would reach
        // nothing.
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        dir_ = std::make_unique<TempDir>();
        // Codes run from 1 to 34 and change from one block to the next, so each write shows as a
        // changed byte.
        original_ = mapFileBytes([](std::size_t block) { return static_cast<std::uint8_t>(block % 34 + 1); });
        path_ = dir_->write("SANGO7.MPC", original_);
        openMap();
    }

    void writeWriteUndoUndoRedo()
    {
        writeAt("64", "32", "0A");   // block 549
        writeAt("100", "200", "1F"); // block 3280
        QCOMPARE(changes(), (ByteChanges {{codeOffset(549), 0x0A}, {codeOffset(3280), 0x1F}}));

        // Moves the view to another page, so the undo must bring back block 3280's page, its
        // fields and its marker.
        harness_.calculate("17243", "3643"); // another page
        undo();
        QCOMPARE(changes(), (ByteChanges {{codeOffset(549), 0x0A}}));
        QCOMPARE(textOf(window(), "当前区块序号编辑框"), QStringLiteral("3280"));
        QCOMPARE(textOf(window(), "当前区块位址编辑框"), QStringLiteral("66BC"));
        // The code block 3280 had before the write: 3280 % 34 = 16, plus 1 gives 17.
        const QString code = QString::fromStdString(terrain::formatCode(3280 % 34 + 1));
        QCOMPARE(textOf(window(), "修改数据编辑框"), code);
        QVERIFY(textOf(window(), "标签19").endsWith(QStringLiteral("地形代码:") + code));
        QCOMPARE(window().editor().state().view.viewPageColumn, 0);
        // near allows for the picture's JPEG colours, which come back within a few steps.
        QVERIFY(near(canvasPixel(window(), 300, 200), pageColour(0, 0)));
        QCOMPARE(markerPixel(), QColor(0, 255, 0));

        undo();
        QVERIFY(changes().empty());
        QCOMPARE(textOf(window(), "当前区块序号编辑框"), QStringLiteral("549"));
        undo(); // nothing left: nothing happens
        QVERIFY(changes().empty());

        // Ctrl+Y and Ctrl+Shift+Z both redo, one entry each.
        press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(changes(), (ByteChanges {{codeOffset(549), 0x0A}}));
        QCOMPARE(textOf(window(), "标签19"), QStringLiteral("当前地形:丘陵\n\n地形代码:0A"));
        press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(changes(), (ByteChanges {{codeOffset(549), 0x0A}, {codeOffset(3280), 0x1F}}));
        QVERIFY(harness_.messages.empty());
    }

    void keysActWhereverTheFocusIsButInAnEditBox()
    {
        writeAt("0", "0", "05");

        // An edit box the user types into keeps all three keys for its text.
        focus("起始像素点X编辑框");
        // The typed text is what Ctrl+Z takes back here, leaving the box at 0; Ctrl+Y and
        // Ctrl+Shift+Z then stay with the box too, so the file keeps its one write.
        QTest::keyClicks(QApplication::focusWidget(), "12");
        undo();
        QCOMPARE(textOf(window(), "起始像素点X编辑框"), QStringLiteral("0"));
        press(Qt::Key_Y, Qt::ControlModifier);
        press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(changes(), (ByteChanges {{codeOffset(1), 0x05}}));

        // A result box, which is read-only, and the legend pass them on.
        focus("当前区块序号编辑框");
        undo();
        QVERIFY(changes().empty());
        focus("列表框1");
        press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(changes(), (ByteChanges {{codeOffset(1), 0x05}}));
        focus("城池选择组合框");
        undo();
        QVERIFY(changes().empty());
        // Ctrl+Z with the combo box focused undoes the write without choosing any entry.
        QCOMPARE(findControl<QComboBox>(window(), "城池选择组合框")->currentIndex(), -1);

        // Other letters with Ctrl and Ctrl+Alt+Z run nothing.
        press(Qt::Key_Y, Qt::ControlModifier | Qt::AltModifier);
        press(Qt::Key_X, Qt::ControlModifier);
        QVERIFY(changes().empty());
    }

    void aWriteAfterAnUndoDropsTheRedo()
    {
        writeAt("0", "0", "05");
        // At 32 pixels a block, x 0, 32 and 64 are blocks 1, 2 and 3; the new write to block 3
        // after undoing block 2 leaves Ctrl+Y nothing to redo.
        writeAt("32", "0", "06");
        undo();
        writeAt("64", "0", "07");
        press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(changes(), (ByteChanges {{codeOffset(1), 0x05}, {codeOffset(3), 0x07}}));
    }

    void refusedFlushDuringAnUndoIsRedAndKeepsTheEntry()
    {
        writeAt("0", "0", "05");
        // A refused flush turns the marker red and keeps the entry; with flushes allowed again,
        // the same undo goes through.
        harness_.files.failFlushes(true);
        undo();
        QCOMPARE(markerPixel(), QColor(255, 0, 0));
        QCOMPARE(undoable(), std::size_t {1});
        harness_.files.failFlushes(false);
        undo();
        QCOMPARE(markerPixel(), QColor(0, 255, 0));
        QVERIFY(changes().empty());
        QCOMPARE(undoable(), std::size_t {0});
        QVERIFY(harness_.messages.empty());
    }

    void aByteChangedByAnotherProgramIsLeftAlone()
    {
        writeAt("64", "32", "0A"); // block 549
        // The byte no longer holds what the write left, so the undo leaves it at 11, explains so
        // in one message and keeps the entry.
        changeOutside(codeOffset(549), 0x11);
        undo();
        QCOMPARE(harness_.messages.size(), std::size_t {1});
        QVERIFY(harness_.messages[0].startsWith(QStringLiteral("区块 549 的地形代码已在 Quarnet 之外被改为 11")));
        QCOMPARE(changes(), (ByteChanges {{codeOffset(549), 0x11}}));
        QCOMPARE(undoable(), std::size_t {1});
    }

    void closingClearsTheHistory()
    {
        writeAt("0", "0", "05");
        // Closing drops the history: with no file Ctrl+Z does nothing, and after reopening there
        // is still nothing to undo, so block 1 keeps 05.
        click(window(), "关闭文件按钮");
        focus("写入按钮");
        undo(); // no file open: nothing
        openMap();
        undo(); // another opening: nothing to undo
        QCOMPARE(changes(), (ByteChanges {{codeOffset(1), 0x05}}));
        QVERIFY(harness_.messages.empty());
    }
};

QTEST_MAIN(UndoRedoTest)
#include "UndoRedoTest.moc"
