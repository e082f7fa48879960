/*
 * Drives the terrain editor window, opened from the real main window, by sending mouse, wheel and
 * key events straight to its canvas. Each test starts from init, which writes a fresh map file
 * whose every block has code 0D, makes a new main window and opens that file, so the editor itself
 * is never open yet. openEditor must run before canvas() or core(), since both reach the editor
 * through the main window. The file on disk is compared with the bytes first written, so edits the
 * editor only holds show as no change until they are written.
 */
#include "WindowFixture.h"

#include "editor/terrain/TerrainEditor.h"
#include "mapfile/format/TerrainPalette.h"
#include "mapfile/pictures/ChangePicture.h"
#include "qt/TerrainCanvasWidget.h"
#include "qt/TerrainEditorWindow.h"
#include "support/MapFixtures.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

using namespace quarnet;
using namespace quarnet::testing;

// The terrain editor's Qt window over the real main window, driven with
// real mouse, wheel and key events.
class TerrainEditorWindowTest : public QObject {
    Q_OBJECT

private:
    WindowHarness harness_;
    // Replaced in each init, so every test gets its own directory and map file.
    std::unique_ptr<TempDir> dir_;
    // The bytes as first written; changes() diffs the file now on disk against them, so an empty
    // result means nothing reached the file.
    std::vector<std::uint8_t> original_;
    std::string path_;

    qt::MainWindow& window() { return harness_.window(); }
    ByteChanges changes() const { return changedBytes(original_, TempDir::read(path_)); }

    qt::TerrainEditorWindow& openEditor()
    {
        QTest::keyClick(&window(), Qt::Key_T, Qt::ControlModifier);
        qt::TerrainEditorWindow* editor = window().terrainEditorWindow();
        // qFatal stops the whole run here, so no later step goes on with a null editor.
        if (!editor)
            qFatal("the terrain editor did not open");
        return *editor;
    }
    qt::TerrainCanvasWidget& canvas() { return window().terrainEditorWindow()->canvas(); }
    const terrainedit::TerrainEditor& core() { return window().terrainEditorWindow()->editor(); }

    // The wheel turned by notches over a canvas pixel.
    void wheel(QPoint at, int notches)
    {
        // 120 is one wheel notch in Qt's angle delta, so each notch is one zoom step; there is no
        // pixel delta and the direction is not inverted.
        QWheelEvent event(at, canvas().mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&canvas(), &event);
    }
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The point is in canvas coordinates; the global position is mapped from it so both agree.
        QMouseEvent event(type, at, canvas().mapToGlobal(at), button, held, modifiers);
        QApplication::sendEvent(&canvas(), &event);
    }
    // Drags with the left button through the points.
    void drag(std::initializer_list<QPoint> points)
    {
        // The first point is read unchecked, so the list must not be empty. Each point, the first
        // included, also gets a move, so a one-point drag still sends press, move and release and
        // holds one block.
        const QPoint first = *points.begin();
        mouse(QEvent::MouseButtonPress, first, Qt::LeftButton, Qt::LeftButton);
        QPoint last = first;
        for (const QPoint point : points) {
            mouse(QEvent::MouseMove, point, Qt::NoButton, Qt::LeftButton);
            last = point;
        }
        mouse(QEvent::MouseButtonRelease, last, Qt::LeftButton, Qt::NoButton);
    }
    // Reads the canvas's surface image, not a grab of the widget.
    QColor shown(QPoint at) { return canvas().surface().pixelColor(at); }
    static QColor colourOf(Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

private slots:
    // Written once for the whole case and removed in cleanupTestCase.
    void initTestCase() { QVERIFY(writePagedPicture(picturePathBesideTests())); }
    void cleanupTestCase() { QFile::remove(picturePathBesideTests()); }

    void init()
    {
        dir_ = std::make_unique<TempDir>();
        // Every block gets code 0D, so a fill with 连续 unticked reaches every block not otherwise
        // changed.
        original_ = mapFileBytes([](std::size_t) { return std::uint8_t {0x0D}; });
        path_ = dir_->write("SANGO7.MPC", original_);
        harness_.make();
        // The answer must be queued before the click, because the click is what asks for the path.
        harness_.answerNextOpenDialog(QString::fromStdString(path_));
        click(window(), "打开文件按钮");
    }

    void opensFromCtrlTWithItsNamedControls()
    {
        qt::TerrainEditorWindow& editor = openEditor();
        QVERIFY(editor.isVisible());
        QCOMPARE(editor.objectName(), QStringLiteral("地形编辑窗口"));
        QCOMPARE(editor.windowTitle(), QStringLiteral("地形编辑"));
        for (const char* name : {"地形画布", "画笔按钮", "矩形按钮", "填充按钮", "连续勾选框", "笔刷大小框", "地形图例",
                                 "写入全部按钮", "放弃按钮", "地形编辑状态栏"})
            QVERIFY2(editor.findChild<QWidget*>(QString::fromUtf8(name)), name);
        auto* legend = editor.findChild<QListWidget*>(QStringLiteral("地形图例"));
        QCOMPARE(legend->count(), 17);
        QCOMPARE(legend->item(8)->text(), QStringLiteral("0C 浅海"));
        // No current block: the whole map, fitted.
        QCOMPARE(core().frame().scrollX(), 0);
        // With no current block the frame starts unscrolled and the whole map width fits inside
        // the canvas.
        QVERIFY(core().frame().mapWidth() <= canvas().width());
    }

    void theMenuItemIsGreyedWithoutAMap()
    {
        click(window(), "关闭文件按钮");
        QMenu& menu = window().windowMenu();
        // The terrain editor's item is the window menu's last action; greyed out, Ctrl+T also
        // opens nothing.
        QAction* item = menu.actions().constLast();
        QCOMPARE(item->text(), QStringLiteral("地形编辑…\tCtrl+T"));
        QVERIFY(!item->isEnabled());
        QTest::keyClick(&window(), Qt::Key_T, Qt::ControlModifier);
        QVERIFY(!window().terrainEditorWindow());
    }

    void paintsWithTheMouseZoomsWithTheWheelAndWrites()
    {
        qt::TerrainEditorWindow& editor = openEditor();
        editor.resize(900, 600);
        QApplication::processEvents();
        // Zoomed in at the corner to eight pixels a block.
        while (core().frame().zoom() < 8)
            wheel(QPoint(0, 0), 1);
        QCOMPARE(core().frame().zoom(), 8);
        QCOMPARE(core().frame().scrollX(), 0);

        // Key 3 chooses 草原; a fast drag from block 1 to block 5 of row 1.
        QTest::keyClick(&canvas(), Qt::Key_3);
        QCOMPARE(editor.findChild<QListWidget*>(QStringLiteral("地形图例"))->currentRow(), 2);
        // At eight pixels a block, x 4 lies in block 1 and x 36 in block 5 (36 / 8 = 4); with only
        // two points the stroke must still hold every block between them, five in all. Pixel (20,
        // 4) is in block 3; pixel (40, 4) is in block 6, which the stroke does not reach.
        drag({QPoint(4, 4), QPoint(36, 4)});
        QCOMPARE(core().held().heldCount(), std::size_t {5});
        QCOMPARE(shown(QPoint(20, 4)), colourOf(terrain::colour(0x03)));
        QCOMPARE(shown(QPoint(40, 4)), colourOf(pictures::outlineColour(40, 4)));
        QVERIFY(changes().empty());

        // A fill with 连续 unticked: every 深海 block.
        QTest::keyClick(&canvas(), Qt::Key_F);
        QVERIFY(editor.findChild<QPushButton*>(QStringLiteral("填充按钮"))->isChecked());
        auto* contiguous = editor.findChild<QCheckBox*>(QStringLiteral("连续勾选框"));
        contiguous->setChecked(false);
        QTest::keyClick(&canvas(), Qt::Key_1); // 河流
        // The fill asks one yes/no question before going ahead; the queued yes answers it.
        harness_.answers = {true}; // the fill of more than 50,000 blocks
        mouse(QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, QPoint(100, 100), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(harness_.questions.size(), std::size_t {1});
        // The count includes the five stroke blocks, since taking back the fill brings it back to
        // 5.
        QCOMPARE(core().held().heldCount(), std::size_t {211302});
        QCOMPARE(shown(QPoint(100, 100)), colourOf(terrain::colour(0x01)));
        // Ctrl+Z takes the fill back; the stroke stays.
        QTest::keyClick(&canvas(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(core().held().heldCount(), std::size_t {5});
        QCOMPARE(shown(QPoint(100, 100)), colourOf(terrain::colour(0x0D)));

        // Ctrl+S writes the held edits after a question answered yes; only the stroke's five
        // blocks reach the file, as 03, because the fill was taken back. Afterwards nothing is
        // held and the write-all button is disabled.
        harness_.answers = {true};
        QTest::keyClick(&canvas(), Qt::Key_S, Qt::ControlModifier);
        ByteChanges expected;
        for (std::size_t block = 1; block <= 5; ++block)
            expected[codeOffset(block)] = 0x03;
        QCOMPARE(changes(), expected);
        QVERIFY(core().held().empty());
        QVERIFY(!editor.findChild<QPushButton*>(QStringLiteral("写入全部按钮"))->isEnabled());
    }

    void panningWithTheMiddleButtonMovesTheScrollbars()
    {
        qt::TerrainEditorWindow& editor = openEditor();
        editor.resize(900, 600);
        QApplication::processEvents();
        while (core().frame().zoom() < 16)
            wheel(QPoint(200, 200), 1);
        const int before = core().frame().scrollX();
        mouse(QEvent::MouseButtonPress, QPoint(300, 200), Qt::MiddleButton, Qt::MiddleButton);
        mouse(QEvent::MouseMove, QPoint(200, 150), Qt::NoButton, Qt::MiddleButton);
        mouse(QEvent::MouseButtonRelease, QPoint(200, 150), Qt::MiddleButton, Qt::NoButton);
        // The pointer moved 100 pixels left, so the view scrolls 100 pixels right; only the
        // horizontal part is checked.
        QCOMPARE(core().frame().scrollX(), before + 100);
        auto* horizontal = editor.findChild<QScrollBar*>(QStringLiteral("地形横向滚动条"));
        QCOMPARE(horizontal->value(), before + 100);
        // The scrollbar drives the frame back as well as following it.
        horizontal->setValue(0);
        QCOMPARE(core().frame().scrollX(), 0);
        QVERIFY(core().held().empty());
    }

    void reopensWhereAndAsLargeAsItWas()
    {
        qt::TerrainEditorWindow& editor = openEditor();
        editor.setGeometry(120, 130, 820, 540);
        const QRect geometry = editor.geometry();
        // Closing only hides the window: openEditor brings back the same object at the same place
        // and size.
        editor.close();
        QVERIFY(!editor.isVisible());
        qt::TerrainEditorWindow& again = openEditor();
        QCOMPARE(&again, &editor);
        QVERIFY(again.isVisible());
        QCOMPARE(again.geometry(), geometry);
    }

    void quittingWithHeldEditsAsksAndCanBeCancelled()
    {
        openEditor();
        drag({QPoint(4, 4)});
        QCOMPARE(core().held().heldCount(), std::size_t {1});
        // Cancel keeps the main window open and ends nothing, so exitCode stays unset.
        harness_.heldEditsAnswers = {HeldEditsAnswer::cancel};
        QVERIFY(!window().close());
        QCOMPARE(harness_.heldEditsQuestions.size(), std::size_t {1});
        QVERIFY(window().isVisible());
        QVERIFY(!harness_.exitCode);

        // Discard lets the close go ahead: endProgram records 0, and the held block never reaches
        // the file.
        harness_.heldEditsAnswers = {HeldEditsAnswer::discard};
        QVERIFY(window().close());
        QCOMPARE(harness_.exitCode, 0);
        QVERIFY(changes().empty());
    }
};

QTEST_MAIN(TerrainEditorWindowTest)
#include "TerrainEditorWindowTest.moc"
