// Peak memory of the real window with no map picture and the demo map open,
// without the terrain editor (STROKES 0) or with it open on the whole map
// at 1600 x 1000 pixels after STROKES brush strokes of 15 blocks. Prints
// "strokes N peak-kib KIB"; bench/run-all.sh sets the two runs side by side.
//   quarnet-bench-terrain-editor-memory STROKES

#include "BenchWindow.h"

#include "qt/TerrainCanvasWidget.h"
#include "qt/TerrainEditorWindow.h"

#include <QComboBox>
#include <QMenu>
#include <QMouseEvent>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int strokes = argc > 1 ? std::atoi(argv[1]) : 0;
    quarnet::bench::BenchWindow w;
    if (strokes > 0) {
        w.window->windowMenu().actions().constLast()->trigger();
        auto* editor = w.window->terrainEditorWindow();
        auto& canvas = editor->canvas();
        canvas.setFixedSize(1600, 1000);
        editor->resize(1900, 1150);
        quarnet::bench::BenchWindow::repaint();
        auto* width = editor->findChild<QComboBox*>(QStringLiteral("笔刷大小框"));
        width->setCurrentIndex(width->count() - 1);
        emit width->activated(width->count() - 1);
        const auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent event(type, at, canvas.mapToGlobal(at), button, held, Qt::NoModifier);
            QApplication::sendEvent(&canvas, &event);
        };
        for (int i = 0; i < strokes; ++i) {
            // Strokes of 40 pixels all over the map, each in another name.
            const QPoint from((i * 97) % 1050, (i * 61) % 740);
            const QPoint to = from + QPoint(40, 20);
            QKeyEvent name(QEvent::KeyPress, Qt::Key_1 + i % 9, Qt::NoModifier);
            QApplication::sendEvent(&canvas, &name);
            mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
            mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
            mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
            quarnet::bench::BenchWindow::repaint();
        }
        std::printf("held %zu\n", editor->editor().held().heldCount());
    }
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("strokes %d peak-kib %ld\n", strokes, usage.ru_maxrss);
    return 0;
}
