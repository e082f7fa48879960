/*
 * Qt Test suite that drives the map editor's main window through a WindowHarness: each test builds
 * a window, types start pixels or clicks buttons, then reads back the texts of named controls, the
 * editor state and pixels of the canvas. initTestCase writes a paged picture beside the tests
 * once, and cleanupTestCase removes it. Tests that need the picture missing or broken rename it
 * away, build the window, and rename it back before checking, so later tests still find it. The
 * expected numbers follow a grid of 546 × 387 blocks of 32 pixels, drawn on a canvas at 1/8 scale
 * with 384 × 240 picture pixels per page.
 */
#include "WindowFixture.h"

#include "editor/ControlNames.h"
#include "mapfile/format/TerrainPalette.h"
#include "platform/ExecutableDirectory.h"
#include "platform/NativeFiles.h"
#include "support/TempDir.h"

#include <QBuffer>
#include <QFileDialog>
#include <QFrame>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

using namespace quarnet;
using namespace quarnet::testing;

// Each private slot is one test; Qt Test calls a slot ending in _data first to fill the rows that
// the slot of the same name then runs once per row.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // Shared by every test, so window creation, scripted dialog answers, recorded messages, the
    // exit code and native file lookups all go through this one object.
    WindowHarness harness_;

    // Returns the window the harness makes; tests take it by reference and never own or delete it.
    qt::MainWindow& makeWindow() { return harness_.make(); }
    // Passes the start pixel X and Y texts to the harness, which runs the start-block calculation
    // through the window, as the tests that follow rely on.
    void calculate(const char* x, const char* y) { harness_.calculate(x, y); }

private slots:
    // Fails the whole run early if the picture beside the tests cannot be written, since the
    // start-up and page checks compare canvas pixels with its page colours.
    void initTestCase()
    {
        QVERIFY(writePagedPicture(picturePathBesideTests()));
    }

    // The harness is reset before the picture is removed, so the file is deleted only once no
    // window built by the harness is still around.
    void cleanupTestCase()
    {
        harness_.reset();
        QFile::remove(picturePathBesideTests());
    }

    // One row per control, tagged with its object name; the tag is read back in controls() through
    // QTest::currentDataTag(), so names must stay unique.
    void controls_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("parentName");
        QTest::addColumn<QString>("text");

        struct Row {
            const char* name;
            const char* className;
            QRect geometry;
            const char* parent;
            const char* text;
        };
        // The controls as they stand right after start-up.
        const Row rows[] = {
            {"标签1", "QLabel", {16, 16, 72, 24}, "", "起始偏移位址   (16进制)"},
            {"起始位址编辑框", "QLineEdit", {96, 16, 80, 24}, "", "44"},
            {"标签2", "QLabel", {208, 16, 96, 24}, "", "起始像素点 X：Y\n(17471：12383)"},
            {"起始像素点X编辑框", "QLineEdit", {304, 16, 64, 24}, "", ""},
            {"起始像素点Y编辑框", "QLineEdit", {368, 16, 64, 24}, "", ""},
            {"标签6", "QLabel", {440, 16, 48, 24}, "", "偏移长度"},
            {"偏移长度编辑框", "QLineEdit", {496, 16, 128, 24}, "", ""},
            {"起始区块位置计算按钮", "QPushButton", {632, 16, 104, 24}, "", "起始区块位置计算"},
            {"标签3", "QLabel", {16, 56, 72, 16}, "", "起始区块序号"},
            {"起始区块序号编辑框", "QLineEdit", {96, 48, 80, 24}, "", ""},
            {"标签4", "QLabel", {208, 56, 88, 16}, "", "起始区块行列号"},
            {"起始区块行号编辑框", "QLineEdit", {304, 48, 64, 24}, "", ""},
            {"起始区块列号编辑框", "QLineEdit", {368, 48, 64, 24}, "", ""},
            {"标签5", "QLabel", {440, 56, 48, 16}, "", "像素范围"},
            {"像素范围X编辑框1", "QLineEdit", {496, 48, 120, 24}, "", ""},
            {"像素范围Y编辑框1", "QLineEdit", {616, 48, 120, 24}, "", ""},
            {"标签7", "QLabel", {16, 80, 80, 24}, "", "起始区块位址    (16进制)"},
            {"起始区块位址编辑框", "QLineEdit", {96, 80, 80, 24}, "", ""},
            {"标签8", "QLabel", {208, 80, 96, 24}, "", "起始区块偏移长度"},
            {"起始区块偏移长度编辑框", "QLineEdit", {304, 80, 88, 24}, "", ""},
            {"标签21", "QLabel", {432, 88, 64, 24}, "", "城池及座标"},
            {"城池选择组合框", "QComboBox", {496, 88, 240, 20}, "", ""},
            {"外形框1", "QFrame", {0, 120, 752, 16}, "", ""},
            {"标签9", "QLabel", {16, 144, 72, 16}, "", "当前区块序号"},
            {"当前区块序号编辑框", "QLineEdit", {96, 136, 104, 24}, "", ""},
            {"标签10", "QLabel", {224, 136, 72, 24}, "", "当前区块位址   (16进制)"},
            {"当前区块位址编辑框", "QLineEdit", {304, 136, 104, 24}, "", ""},
            {"列表框1", "QListWidget", {416, 136, 88, 88}, "", ""},
            {"画板2", "QWidget", {512, 144, 16, 84}, "", ""},
            {"标签11", "QLabel", {536, 144, 88, 16}, "", "当前区块偏移量"},
            {"当前区块偏移编辑框", "QLineEdit", {632, 136, 104, 24}, "", ""},
            {"标签12", "QLabel", {16, 168, 72, 24}, "", "当前区块行号"},
            {"当前区块行号编辑框", "QLineEdit", {96, 168, 104, 24}, "", ""},
            {"标签16", "QLabel", {224, 168, 72, 24}, "", "步长"},
            {"步长编辑框", "QLineEdit", {304, 168, 104, 24}, "", "1"},
            {"标签14", "QLabel", {536, 168, 96, 24}, "", "当前像素范围 X"},
            {"当前区块像素范围X编辑框", "QLineEdit", {632, 168, 104, 24}, "", ""},
            {"标签13", "QLabel", {16, 200, 80, 24}, "", "当前区块列号"},
            {"当前区块列号编辑框", "QLineEdit", {96, 200, 104, 24}, "", ""},
            {"标签17", "QLabel", {224, 200, 72, 24}, "", "修改地形代码 (16进制2位)"},
            {"修改数据编辑框", "QLineEdit", {304, 200, 104, 24}, "", " 07"},
            {"标签15", "QLabel", {536, 200, 96, 24}, "", "当前像素范围 Y"},
            {"当前区块像素范围Y编辑框", "QLineEdit", {632, 200, 104, 24}, "", ""},
            {"外形框2", "QFrame", {16, 240, 136, 240}, "", ""},
            {"标签18", "QLabel", {24, 247, 120, 230}, "",
             "说明:\n\n游戏大地图地形分横向\n\n546个区块纵向387个区\n\n块共计546*387=211302\n\n个区块。\n\n"
             "大地图分辨率为：\n\n17472*12384\n\n每个区块面积为：\n\n32*32像素\n\n本地图为原图1/8大小"},
            {"左上按钮", "QPushButton", {160, 240, 64, 40}, "", "左上"},
            {"上移按钮", "QPushButton", {224, 240, 64, 40}, "", "上移"},
            {"右上按钮", "QPushButton", {288, 240, 64, 40}, "", "右上"},
            {"左移按钮", "QPushButton", {160, 280, 64, 40}, "", "左移"},
            {"写入按钮", "QPushButton", {224, 280, 64, 40}, "", "写入"},
            {"右移按钮", "QPushButton", {288, 280, 64, 40}, "", "右移"},
            {"左下按钮", "QPushButton", {160, 320, 64, 40}, "", "左下"},
            {"下移按钮", "QPushButton", {224, 320, 64, 40}, "", "下移"},
            {"右下按钮", "QPushButton", {288, 320, 64, 40}, "", "右下"},
            {"打开文件按钮", "QPushButton", {160, 368, 80, 32}, "", "打开文件"},
            {"关闭文件按钮", "QPushButton", {160, 408, 80, 32}, "", "关闭文件"},
            {"关闭退出按钮", "QPushButton", {160, 448, 80, 32}, "", "关闭退出"},
            {"外形框4", "QFrame", {248, 368, 104, 48}, "", ""},
            {"标签19", "QLabel", {4, 5, 95, 37}, "外形框4", "当前地形:\n\n地形代码:\n"},
            {"定位按钮", "QPushButton", {264, 424, 72, 32}, "", "图片定位"},
            {"标签20", "QLabel", {248, 459, 104, 22}, "", "座标:"},
            {"打开文件通用对话框", "QFileDialog", {}, "", ""},
            {"外形框3", "QFrame", {359, 239, 386, 242}, "", ""},
            {"画板1", "quarnet::qt::MapCanvasWidget", {1, 1, 384, 240}, "外形框3", ""},
            {"编辑框1", "QLineEdit", {2, 486, 747, 24}, "", "<directory line>"},
        };
        // Keeps the table at exactly 65 controls; adding or dropping a row breaks the build until
        // this count is changed too.
        static_assert(std::size(rows) == 65);
        for (const Row& row : rows)
            QTest::newRow(row.name) << QString::fromUtf8(row.className) << row.geometry
                                    << QString::fromUtf8(row.parent) << QString::fromUtf8(row.text);
    }

    // Checks one control by name: its class, its single occurrence, its geometry, its parent's
    // object name, that it is visible and enabled, and its starting text for line edits, labels
    // and buttons.
    void controls()
    {
        QFETCH(QString, className);
        QFETCH(QRect, geometry);
        QFETCH(QString, parentName);
        QFETCH(QString, text);
        qt::MainWindow& window = makeWindow();
        const QString name = QString::fromUtf8(QTest::currentDataTag());
        // The file dialog is not a visible child at start-up; openDialog() creates it, after which
        // its name, hidden state, empty title, catch-all filter and proposed file name SANGO7.MPC
        // are checked.
        if (className == QLatin1String("QFileDialog")) {
            // Made when first needed, never shown by itself.
            QVERIFY(!window.findChild<QFileDialog*>(name));
            QFileDialog& dialog = window.openDialog();
            QCOMPARE(dialog.objectName(), name);
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.windowTitle(), QString());
            QCOMPARE(dialog.nameFilters(), QStringList {QStringLiteral("All Files (*)")});
            QCOMPARE(QFileInfo(dialog.selectedFiles().value(0)).fileName(), QStringLiteral("SANGO7.MPC"));
            return;
        }
        QWidget* widget = window.findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
        QCOMPARE(window.findChildren<QWidget*>(name).size(), 1);
        QCOMPARE(widget->geometry(), geometry);
        // An empty expected parent name matches a parent without an object name, while 外形框3 and
        // 外形框4 are the named frames that hold the canvas and the terrain label.
        QCOMPARE(widget->parentWidget()->objectName(), parentName);
        QVERIFY(widget->isVisible());
        QVERIFY(widget->isEnabled());
        // The status line starts with the program's directory, which differs per machine, so its
        // text is compared in startUp instead.
        if (text == QLatin1String("<directory line>"))
            return; // checked by startUp
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            QCOMPARE(edit->text(), text);
        else if (auto* label = qobject_cast<QLabel*>(widget))
            QCOMPARE(label->text(), text);
        else if (auto* button = qobject_cast<QPushButton*>(widget))
            QCOMPARE(button->text(), text);
    }

    // Checks the title, a fixed size (equal minimum and maximum), and that the icon yields square
    // pixmaps at 16, 32 and 48.
    void windowItself()
    {
        const qt::MainWindow& window = makeWindow();
        QCOMPARE(window.windowTitle(), QStringLiteral("Quarnet --- By Velloran"));
        QCOMPARE(window.minimumSize(), window.maximumSize()); // the client area never changes size
        const QIcon icon = window.windowIcon();
        for (const int size : {16, 32, 48})
            QCOMPARE(icon.pixmap(size).size(), QSize(size, size));
    }

    // Right after start-up the view shows page (0, 0): picture columns 0 to 383 and rows 0 to 239,
    // which is the 384 × 240 canvas. Two canvas corners are matched against that page's colour.
    void startUp()
    {
        const qt::MainWindow& window = makeWindow();
        QCOMPARE(textOf(window, "编辑框1"),
                 QStringLiteral("当前程序所在目录： ") + QString::fromStdString(platform::executableDirectory()));
        QCOMPARE(textOf(window, "修改数据编辑框"), QStringLiteral(" 07"));
        const MapView& v = window.editor().state().view;
        QCOMPARE(v.viewLeft, 0);
        QCOMPARE(v.viewRight, 383);
        QCOMPARE(v.viewTop, 0);
        QCOMPARE(v.viewBottom, 239);
        // A non-zero handle means the picture beside the tests was loaded;
        // missingPictureIsHarmless expects 0 when it is absent.
        QVERIFY(v.mapPicture != 0);
        QVERIFY(near(canvasPixel(window, 0, 0), pageColour(0, 0)));
        QVERIFY(near(canvasPixel(window, 378, 234), pageColour(0, 0)));

        auto* cities = findControl<QComboBox>(window, "城池选择组合框");
        // The combo box holds 103 cities with none selected (index -1); each entry carries a
        // padded number, a name and padded block coordinates.
        QCOMPARE(cities->count(), 103);
        QCOMPARE(cities->currentIndex(), -1);
        QCOMPARE(cities->itemText(0), QStringLiteral("001.西凉  (00519,00351)"));
        auto* legend = findControl<QListWidget>(window, "列表框1");
        QCOMPARE(legend->count(), 34);
        QVERIFY(legend->selectedItems().isEmpty());
        QCOMPARE(legend->item(0)->text(), QStringLiteral("01 河流"));
        QCOMPARE(legend->item(28)->text(), QStringLiteral("1D 残雪"));
        // Item i shows the terrain code i + 1 in hex, so item 28 reads 1D and stores 29, and item
        // 33 reads 22 (34).
        QCOMPARE(legend->item(28)->data(Qt::UserRole).toInt(), 29);
        QCOMPARE(legend->item(33)->text(), QStringLiteral("22 深海"));
    }

    // With no picture the view handle stays 0 and the canvas keeps its plain background even after
    // a calculation, while the block numbers are still computed as usual.
    void missingPictureIsHarmless()
    {
        QVERIFY(QFile::rename(picturePathBesideTests(), picturePathBesideTests() + ".away"));
        const qt::MainWindow& window = makeWindow();
        QVERIFY(QFile::rename(picturePathBesideTests() + ".away", picturePathBesideTests()));
        QCOMPARE(window.editor().state().view.mapPicture, 0);
        QCOMPARE(textOf(window, "起始位址编辑框"), QStringLiteral("44"));
        const Rgb background = terrain::canvasBackground;
        QCOMPARE(canvasPixel(window, 10, 10), QColor(background.red, background.green, background.blue));
        // 17471 / 32 gives column 546 and 12383 / 32 gives row 387, the last block: (387 − 1) ×
        // 546 + 546 = 211302.
        calculate("17471", "12383");
        QCOMPARE(textOf(window, "当前区块序号编辑框"), QStringLiteral("211302"));
        QCOMPARE(canvasPixel(window, 10, 10), QColor(background.red, background.green, background.blue));
        // No message and no window of its own: the main window is all that shows.
        QVERIFY(harness_.messages.empty());
        // Collects the visible top-level windows to prove that no message box or dialog was opened
        // by the failed load.
        QList<const QWidget*> shown;
        for (const QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible())
                shown.append(widget);
        QCOMPARE(shown, QList<const QWidget*> {&window});
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Four bad picture contents: empty, plain text, a JPEG cut to a third, and a JPEG whose frame
    // header claims an oversized image.
    void brokenPicturesAreHarmless_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a JPEG") << QByteArray("this is not a picture at all");
        QByteArray truncated;
        {
            QImage image(64, 64, QImage::Format_RGB32);
            image.fill(Qt::red);
            QBuffer buffer(&truncated);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "JPEG");
        }
        // Takes a copy before truncating, so the huge-dimension case starts from a complete JPEG.
        QByteArray huge = truncated;
        truncated.truncate(truncated.size() / 3);
        QTest::newRow("truncated JPEG") << truncated;
        // A JPEG whose header claims 65000 x 65000 pixels.
        const qsizetype frame = huge.indexOf(QByteArray("\xFF\xC0", 2));
        QVERIFY(frame > 0);
        // Writes FD E8 (65000) into both the height at offset 5 and the width at offset 7 from the
        // marker.
        for (const int at : {5, 7}) { // height, then width, big-endian
            huge[frame + at] = char(0xFD);
            huge[frame + at + 1] = char(0xE8);
        }
        QTest::newRow("huge dimensions") << huge;
    }

    // Puts the bad content in place of the picture, builds the window, then restores the good
    // picture; the window must still calculate and show no modal dialog.
    void brokenPicturesAreHarmless()
    {
        QFETCH(QByteArray, content);
        const QString path = picturePathBesideTests();
        QVERIFY(QFile::rename(path, path + ".away"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        const qt::MainWindow& window = makeWindow();
        // The bad file is removed before the good one is renamed back, because the rename would
        // fail with the target path still present.
        QFile::remove(path);
        QVERIFY(QFile::rename(path + ".away", path));
        // 100 / 32 gives column 4 and row 4, so the index is (4 − 1) × 546 + 4 = 1642.
        calculate("100", "100");
        QCOMPARE(textOf(window, "当前区块序号编辑框"), QStringLiteral("1642"));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Each row names a line edit, the keys typed into it, and the text expected afterwards; e.g.
    // "12a-34567" into the X box keeps digits only, capped at five, giving "12345".
    void typingLimits_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("address upper case, 8 at most") << "起始位址编辑框" << "abcdefghij" << "ABCDEFGH";
        QTest::newRow("address takes any character") << "起始位址编辑框" << "4g -" << "4G -";
        QTest::newRow("X digits only, 5 at most") << "起始像素点X编辑框" << "12a-34567" << "12345";
        QTest::newRow("Y digits only") << "起始像素点Y编辑框" << "+9 9" << "99";
        QTest::newRow("read-only offset box") << "偏移长度编辑框" << "123" << "";
        QTest::newRow("read-only code box") << "修改数据编辑框" << "05" << " 07";
        QTest::newRow("step box is free") << "步长编辑框" << "2.9x" << "2.9x";
        QTest::newRow("status line is free") << "编辑框1" << "a b!" << "a b!";
    }

    // Editable boxes are cleared first so their start text does not mix with the typed keys;
    // read-only boxes keep theirs, which is how " 07" survives the typing of "05".
    void typingLimits()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        const qt::MainWindow& window = makeWindow();
        auto* edit = window.findChild<QLineEdit*>(box);
        // Clearing a read-only box would change its text and hide whether typing was refused.
        if (!edit->isReadOnly())
            edit->clear();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), shown);
    }

    // Limits apply only to keys typed by the user: text set by the program may exceed the length
    // cap, keep lower case, or carry a sign.
    void programTextsAreShownWhole()
    {
        const qt::MainWindow& window = makeWindow();
        // Longer than the typing limit, and with lower case: shown as set.
        setTextOf(window, "起始位址编辑框", QStringLiteral("123456789"));
        QCOMPARE(textOf(window, "起始位址编辑框"), QStringLiteral("123456789"));
        setTextOf(window, "起始像素点X编辑框", QStringLiteral("-17472"));
        QCOMPARE(textOf(window, "起始像素点X编辑框"), QStringLiteral("-17472"));
    }

    // Start address 44 hex is offset 68; the last block 211302 sits at 68 + (211302 − 1) × 8 =
    // 1690476, hex 19CB6C, and its pixel ranges run from (546 − 1) × 32 = 17440 and (387 − 1) × 32
    // = 12352.
    void calculateThroughTheWindow()
    {
        const qt::MainWindow& window = makeWindow();
        calculate("17471", "12383");
        // Without an open map file the terrain label reports that no file is open and that the
        // code is empty.
        const std::pair<const char*, const char*> expected[] = {
            {"偏移长度编辑框", "68"},          {"起始区块行号编辑框", "387"},
            {"起始区块列号编辑框", "546"},     {"起始区块序号编辑框", "211302"},
            {"像素范围X编辑框1", "17440～17471"}, {"像素范围Y编辑框1", "12352～12383"},
            {"起始区块偏移长度编辑框", "1690476"}, {"起始区块位址编辑框", "19CB6C"},
            {"当前区块序号编辑框", "211302"},   {"当前区块行号编辑框", "387"},
            {"当前区块列号编辑框", "546"},     {"当前区块位址编辑框", "19CB6C"},
            {"当前区块偏移编辑框", "1690476"}, {"当前区块像素范围X编辑框", "17440～17471"},
            {"当前区块像素范围Y编辑框", "12352～12383"},
            {"标签19", "当前地形:文件未打开！\n地形代码:(空)！"},
        };
        for (const auto& [name, text] : expected)
            QCOMPARE(textOf(window, name), QString::fromUtf8(text));
    }

    // Opens a map file, reads a block, closes it, reopens it, then cancels a further open, which
    // leaves no file open and the same closed message as the close button.
    void openCloseAndCancel()
    {
        qt::MainWindow& window = makeWindow();
        TempDir dir;
        // Every byte of the generated file is 3, so any block reads terrain code 03; the name has
        // a space and Chinese text to check that such paths open. Its length, 1690484, is the last
        // block's offset plus 8.
        const std::string path = dir.write("地图 SANGO7.MPC", mapFileBytes([](std::size_t) { return std::uint8_t {3}; }));
        harness_.answerNextOpenDialog(QString::fromStdString(path));
        click(window, "打开文件按钮");
        QCOMPARE(textOf(window, "编辑框1"),
                 QStringLiteral("当前已打开的文件:") + QString::fromStdString(path) + QStringLiteral(" | 文件长度:1690484字节"));
        // Block 1 at offset 68 is read from the open file, so the label now names the terrain for
        // code 03.
        calculate("0", "0");
        QCOMPARE(textOf(window, "标签19"), QStringLiteral("当前地形:草原\n\n地形代码:03"));

        // Closing changes only the status line; the terrain label keeps the last block read.
        click(window, "关闭文件按钮");
        QCOMPARE(textOf(window, "编辑框1"), QStringLiteral("打开文件已关闭，当前没有打开的文件"));
        QCOMPARE(textOf(window, "标签19"), QStringLiteral("当前地形:草原\n\n地形代码:03"));

        harness_.answerNextOpenDialog(QString::fromStdString(path));
        click(window, "打开文件按钮");
        QVERIFY(window.editor().isMapFileOpen());
        // A cancelled dialog still closes the file opened before, as the next two checks show.
        harness_.answerNextOpenDialog(std::nullopt); // cancelled
        click(window, "打开文件按钮");
        QVERIFY(!window.editor().isMapFileOpen());
        QCOMPARE(textOf(window, "编辑框1"), QStringLiteral("打开文件已关闭，当前没有打开的文件"));
        // The dialog proposes the path chosen last.
        QFileDialog& dialog = window.openDialog();
        QVERIFY(!dialog.selectedFiles().isEmpty());
        QCOMPARE(QFileInfo(dialog.selectedFiles().constFirst()).fileName(), QStringLiteral("地图 SANGO7.MPC"));
    }

    // The exit button must close the open map file, release the picture and report exit code 0
    // through the harness.
    void exitButtonClosesFileAndEndsWithZero()
    {
        qt::MainWindow& window = makeWindow();
        TempDir dir;
        harness_.answerNextOpenDialog(QString::fromStdString(dir.write("SANGO7.MPC", {1, 2, 3})));
        click(window, "打开文件按钮");
        const platform::FileNumber number = window.editor().state().mapFile.mapFileNumber;
        QVERIFY(number != 0);
        click(window, "关闭退出按钮");
        QCOMPARE(harness_.exitCode, std::optional<int>(0));
        // The harness's native file layer returns -1 as the length of a number that is no longer
        // open.
        QCOMPARE(harness_.native.length(number), std::int64_t {-1}); // closed
        QCOMPARE(window.editor().state().view.mapPicture, 0); // released
    }

    // Closing through the window's close() must end the same way as the exit button: code 0 and
    // the file number closed.
    void closingByTitleBarEndsTheSameWay()
    {
        qt::MainWindow& window = makeWindow();
        TempDir dir;
        harness_.answerNextOpenDialog(QString::fromStdString(dir.write("SANGO7.MPC", {1})));
        click(window, "打开文件按钮");
        const platform::FileNumber number = window.editor().state().mapFile.mapFileNumber;
        QVERIFY(window.close());
        QCOMPARE(harness_.exitCode, std::optional<int>(0));
        QCOMPARE(harness_.native.length(number), std::int64_t {-1});
    }

    // The last block lies at picture pixel 17471 / 8 = 2183 and 12383 / 8 = 1547, on page column
    // 2183 / 384 = 5 and page row 1547 / 240 = 6.
    void lastBlockPageAndMarker()
    {
        qt::MainWindow& window = makeWindow();
        calculate("17471", "12383");
        const MapView& v = window.editor().state().view;
        // Page column 5 spans picture x 5 × 384 = 1920 to 2303, and page row 6 spans y 6 × 240 =
        // 1440 to 1679.
        QCOMPARE(v.viewLeft, 1920);
        QCOMPARE(v.viewRight, 2303);
        QCOMPARE(v.viewTop, 1440);
        QCOMPARE(v.viewBottom, 1679);
        // The picture covers the canvas only up to x 263 and y 107; beyond it
        // the earlier page stays.
        QVERIFY(near(canvasPixel(window, 5, 5), pageColour(5, 6)));
        // The picture is 17472 / 8 = 2184 wide and 12384 / 8 = 1548 high, so on this page it fills
        // canvas x 0 to 263 and y 0 to 107; the other two pixels are past that edge.
        QVERIFY(near(canvasPixel(window, 258, 102), pageColour(5, 6)));
        QVERIFY(near(canvasPixel(window, 270, 5), pageColour(0, 0)));
        QVERIFY(near(canvasPixel(window, 5, 114), pageColour(0, 0)));

        // Locate outlines the current block: x 17440 / 8 − 1920 = 260 to 263, y 12352 / 8 − 1440 =
        // 104 to 107, and the loops check one pixel beyond each side stays unmarked.
        click(window, "定位按钮");
        const QImage canvas = window.canvas().grab().toImage();
        // Exactly the block's 4 x 4 picture pixels: an outline in white.
        for (int y = 103; y <= 108; ++y)
            for (int x = 259; x <= 264; ++x) {
                // Only the border of the 4 × 4 square is white; its inner 2 × 2 pixels keep the
                // picture colour.
                const bool outline = x >= 260 && x <= 263 && y >= 104 && y <= 107
                                     && (x == 260 || x == 263 || y == 104 || y == 107);
                QCOMPARE(canvas.pixelColor(x, y) == QColor(Qt::white), outline);
            }
    }

    // Canvas positions map to map pixels at 8 per canvas pixel plus the page's origin; a right
    // click also fills the start pixel boxes and calculates, while a left click changes nothing.
    void mouseCoordinatesAndRightClickPick()
    {
        qt::MainWindow& window = makeWindow();
        QWidget& canvas = window.canvas();
        const auto move = [&canvas](int x, int y) {
            QMouseEvent event(QEvent::MouseMove, QPointF(x, y), canvas.mapToGlobal(QPointF(x, y)), Qt::NoButton,
                              Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&canvas, &event);
        };
        move(0, 0);
        QCOMPARE(textOf(window, "标签20"), QStringLiteral("座标:0,0"));
        move(100, 50);
        // On page (0, 0), canvas (100, 50) is map pixel (800, 400).
        QCOMPARE(textOf(window, "标签20"), QStringLiteral("座标:800,400"));

        // 6224 / 8 = 778 lies on page column 778 / 384 = 2, and 2080 / 8 = 260 on page row 260 /
        // 240 = 1.
        calculate("6224", "2080"); // page (2, 1)
        QVERIFY(near(canvasPixel(window, 5, 5), pageColour(2, 1)));
        move(100, 50);
        // 2 × 384 × 8 + 800 = 6944 and 1 × 240 × 8 + 400 = 2320.
        QCOMPARE(textOf(window, "标签20"), QStringLiteral("座标:6944,2320"));

        setTextOf(window, "起始像素点X编辑框", QString());
        // Canvas (10, 20) on page (2, 1) is map pixel (6144 + 80, 1920 + 160) = (6224, 2080),
        // written back into the emptied X box.
        QTest::mouseClick(&canvas, Qt::RightButton, {}, QPoint(10, 20));
        QCOMPARE(textOf(window, "起始像素点X编辑框"), QStringLiteral("6224"));
        QCOMPARE(textOf(window, "起始像素点Y编辑框"), QStringLiteral("2080"));
        // 6224 / 32 = 194 gives column 195 and 2080 / 32 = 65 gives row 66: 65 × 546 + 195 =
        // 35685.
        QCOMPARE(textOf(window, "当前区块序号编辑框"), QStringLiteral("35685")); // row 66, column 195
        QCOMPARE(textOf(window, "标签20"), QStringLiteral("座标:6944,2320")); // untouched by the pick

        // A left click does nothing.
        setTextOf(window, "起始像素点X编辑框", QStringLiteral("1"));
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(textOf(window, "起始像素点X编辑框"), QStringLiteral("1"));
    }

    // On page (5, 0) canvas x 263 is map x 15360 + 2104 = 17464, still inside column 546; x 264
    // gives 17472, one past the last pixel, so the box shows it but no block is calculated.
    void rightClickBeyondThePictureIsRefused()
    {
        qt::MainWindow& window = makeWindow();
        calculate("17471", "0"); // page (5, 0)
        QTest::mouseClick(&window.canvas(), Qt::RightButton, {}, QPoint(263, 0));
        // 17464 / 32 = 545, so column 546, whose pixel range starts at 17440.
        QCOMPARE(textOf(window, "起始像素点X编辑框"), QStringLiteral("17464"));
        QCOMPARE(textOf(window, "当前区块列号编辑框"), QStringLiteral("546"));
        QCOMPARE(textOf(window, "当前区块像素范围X编辑框"), QStringLiteral("17440～17471"));
        calculate("0", "0");
        calculate("17471", "0");
        setTextOf(window, "当前区块列号编辑框", QStringLiteral("unchanged"));
        // A sentinel in the column box proves the refused click leaves the block fields as they
        // were.
        QTest::mouseClick(&window.canvas(), Qt::RightButton, {}, QPoint(264, 0));
        QCOMPARE(textOf(window, "起始像素点X编辑框"), QStringLiteral("17472"));
        QCOMPARE(textOf(window, "当前区块列号编辑框"), QStringLiteral("unchanged"));
    }

    // Locate does nothing before any calculation, marks blocks on the current page without
    // redrawing, and redraws first when the current block has moved to another page.
    void locateMarksAndRedrawsOnAnotherPage()
    {
        qt::MainWindow& window = makeWindow();
        click(window, "定位按钮"); // before any calculation: nothing
        QVERIFY(near(canvasPixel(window, 1, 1), pageColour(0, 0)));

        calculate("0", "0");
        click(window, "定位按钮");
        click(window, "右移按钮");
        click(window, "定位按钮");
        // Two white markers on one page.
        QCOMPARE(canvasPixel(window, 0, 0), QColor(Qt::white));
        QCOMPARE(canvasPixel(window, 4, 0), QColor(Qt::white));
        // A calculation redraws the page and removes both.
        click(window, "起始区块位置计算按钮");
        QVERIFY(near(canvasPixel(window, 0, 0), pageColour(0, 0)));
        QVERIFY(near(canvasPixel(window, 4, 0), pageColour(0, 0)));

        // A step onto the next page: Locate redraws there, then marks.
        calculate("3040", "0"); // column 96, the last of page column 0
        click(window, "右移按钮");
        QVERIFY(near(canvasPixel(window, 1, 1), pageColour(0, 0))); // moves never touch the view
        // The marker for column 97 lands at canvas x 0 after the redraw of page column 1, which
        // starts at picture x 384.
        click(window, "定位按钮");
        QCOMPARE(window.editor().state().view.viewLeft, 384);
        QCOMPARE(canvasPixel(window, 0, 0), QColor(Qt::white));
        QVERIFY(near(canvasPixel(window, 10, 10), pageColour(1, 0)));
    }
};

// Generates main(), which creates the QApplication the widgets need and runs every test slot of
// MainWindowTest.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
