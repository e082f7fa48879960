// The terrain editor over the real window and the demo map without its
// picture: from the canvas's mouse handler to the changed rectangles
// painted, at a view of 1600 x 1000 pixels; a fill of the map's largest
// region; and writing 100,000 held blocks beside `quarnet-terrain apply` of
// the same edit list, both through the same files, backup included.

#include "BenchmarkMain.h"

#include "cli/Program.h"
#include "editor/terrain/BlockShapes.h"
#include "editor/terrain/TerrainEditor.h"
#include "mapfile/format/MapGeometry.h"
#include "mapfile/format/TerrainPalette.h"
#include "mapfile/format/TerrainTable.h"
#include "qt/TerrainCanvasWidget.h"
#include "qt/TerrainEditorWindow.h"

#include <QDir>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

namespace {

using quarnet::bench::BenchWindow;
using quarnet::bench::bench;
namespace te = quarnet::terrainedit;
namespace g = quarnet::geometry;

// The editor opened from the window menu, its canvas 1600 x 1000.
quarnet::qt::TerrainEditorWindow& editorWindow()
{
    BenchWindow& w = bench();
    if (!w.window->terrainEditorWindow()) {
        w.window->windowMenu().actions().constLast()->trigger();
        auto* editor = w.window->terrainEditorWindow();
        editor->canvas().setFixedSize(1600, 1000);
        editor->resize(1900, 1150);
        BenchWindow::repaint();
    }
    return *w.window->terrainEditorWindow();
}
quarnet::qt::TerrainCanvasWidget& canvas()
{
    return editorWindow().canvas();
}
const te::TerrainEditor& core()
{
    return editorWindow().editor();
}

void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, canvas().mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&canvas(), &event);
}
void key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, code, modifiers);
    QApplication::sendEvent(&canvas(), &event);
}
void wheel(QPoint at, int notches)
{
    QWheelEvent event(at, canvas().mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&canvas(), &event);
}
void zoomTo(int zoom)
{
    key(Qt::Key_0);
    while (core().frame().zoom() < zoom)
        wheel(QPoint(800, 500), 1);
}
void dropHeld()
{
    while (!core().held().empty())
        key(Qt::Key_Z, Qt::ControlModifier);
    BenchWindow::repaint();
}

// A brush of 15 blocks at 32 pixels a block, one block a step, painted.
void BrushStep15At32(benchmark::State& state)
{
    zoomTo(32);
    key(Qt::Key_B);
    key(Qt::Key_3);
    auto* width = editorWindow().findChild<QComboBox*>(QStringLiteral("笔刷大小框"));
    width->setCurrentIndex(width->count() - 1);
    emit width->activated(width->count() - 1);
    mouse(QEvent::MouseButtonPress, QPoint(400, 500), Qt::LeftButton, Qt::LeftButton);
    BenchWindow::repaint();
    int step = 0;
    for (auto _ : state) {
        // To and fro over 25 blocks, so it stays in view.
        const int x = 400 + 32 * std::abs(step % 50 - 25);
        ++step;
        mouse(QEvent::MouseMove, QPoint(x, 500), Qt::NoButton, Qt::LeftButton);
        BenchWindow::repaint();
    }
    mouse(QEvent::MouseButtonRelease, QPoint(400, 500), Qt::LeftButton, Qt::NoButton);
    dropHeld();
}
BENCHMARK(BrushStep15At32)->Unit(benchmark::kMicrosecond);

// A pan by the middle button, 40 pixels a frame, at 8 pixels a block.
void PanFrame(benchmark::State& state)
{
    zoomTo(8);
    mouse(QEvent::MouseButtonPress, QPoint(800, 500), Qt::MiddleButton, Qt::MiddleButton);
    int step = 0;
    for (auto _ : state) {
        const int x = 800 + 40 * (step % 2 == 0 ? 1 : -1);
        ++step;
        mouse(QEvent::MouseMove, QPoint(x, 500 + (step % 2) * 40), Qt::NoButton, Qt::MiddleButton);
        BenchWindow::repaint();
    }
    mouse(QEvent::MouseButtonRelease, QPoint(800, 500), Qt::MiddleButton, Qt::NoButton);
}
BENCHMARK(PanFrame)->Unit(benchmark::kMicrosecond);

// A zoom by one wheel notch, in and out in turn, at 4 and 8 pixels a block.
void ZoomFrame(benchmark::State& state)
{
    zoomTo(4);
    int step = 0;
    for (auto _ : state) {
        wheel(QPoint(700, 450), step++ % 2 == 0 ? 1 : -1);
        BenchWindow::repaint();
    }
}
BENCHMARK(ZoomFrame)->Unit(benchmark::kMicrosecond);

// The first block of the map's largest 4-connected region of one name, and
// that name's place in the legend.
std::int32_t largestRegionStart(std::size_t& size, std::int8_t& kind)
{
    const QByteArray bytes = [] {
        QFile file(bench().mapPath);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    const auto names = quarnet::terrain::nameColours();
    std::vector<std::int8_t> kinds(static_cast<std::size_t>(g::blockCount), static_cast<std::int8_t>(names.size()));
    for (std::int32_t block = 1; block <= g::blockCount; ++block) {
        const qsizetype at = 68 + static_cast<qsizetype>(block - 1) * 8;
        const auto name = quarnet::terrain::name(at < bytes.size() ? static_cast<std::uint8_t>(bytes[at]) : 0);
        for (std::size_t i = 0; name && i < names.size(); ++i)
            if (names[i].name == *name)
                kinds[static_cast<std::size_t>(block - 1)] = static_cast<std::int8_t>(i);
    }
    std::vector<bool> seen(kinds.size(), false);
    std::int32_t best = 1;
    size = 0;
    for (std::int32_t block = 1; block <= g::blockCount; ++block) {
        if (seen[static_cast<std::size_t>(block - 1)])
            continue;
        const std::vector<std::int32_t> region = te::fillBlocks(kinds, g::columns, block, true);
        for (const std::int32_t b : region)
            seen[static_cast<std::size_t>(b - 1)] = true;
        if (region.size() > size) {
            size = region.size();
            best = block;
        }
    }
    kind = kinds[static_cast<std::size_t>(best - 1)];
    return best;
}

// A fill of the largest region, its question answered Yes, drawn; the undo
// after it is not timed.
void FillLargestRegion(benchmark::State& state)
{
    std::size_t size = 0;
    std::int8_t kind = 0;
    const std::int32_t start = largestRegionStart(size, kind);
    key(Qt::Key_0); // the whole map, 2 pixels a block
    key(Qt::Key_F);
    key(kind == 0 ? Qt::Key_2 : Qt::Key_1); // a name the region doesn't have
    bench().answerYes = true;
    const int zoom = core().frame().zoom();
    const QPoint at(((start - 1) % g::columns) * zoom, ((start - 1) / g::columns) * zoom);
    bool filled = true;
    for (auto _ : state) {
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        BenchWindow::repaint();
        state.PauseTiming();
        filled = filled && core().held().heldCount() == size;
        dropHeld();
        state.ResumeTiming();
    }
    bench().answerYes = false;
    if (!filled)
        state.SkipWithError("the fill did not take the largest region");
    state.counters["blocks"] = static_cast<double>(size);
}
BENCHMARK(FillLargestRegion)->Unit(benchmark::kMicrosecond);

// The map as the benchmark found it, in place, and no backups.
void restoreMap(const QByteArray& original)
{
    QFile file(bench().mapPath);
    file.open(QIODevice::ReadWrite);
    file.write(original);
    file.close();
    const QFileInfo map(bench().mapPath);
    for (const QString& name : map.dir().entryList({map.fileName() + QStringLiteral("*.bak")}))
        QFile::remove(map.dir().filePath(name));
}

QByteArray originalMap()
{
    QFile file(bench().mapPath);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// 500 x 200 blocks held with a rectangle of 雪山, which the demo map barely has.
void holdRectangle()
{
    key(Qt::Key_0);
    key(Qt::Key_R);
    editorWindow().findChild<QListWidget*>(QStringLiteral("地形图例"))->setCurrentRow(15);
    const int zoom = core().frame().zoom();
    mouse(QEvent::MouseButtonPress, QPoint(0, 0), Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, QPoint(499 * zoom, 199 * zoom), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, QPoint(499 * zoom, 199 * zoom), Qt::LeftButton, Qt::NoButton);
    BenchWindow::repaint();
}

// Ctrl+S with 100,000 held blocks and its Yes: one change, backup included.
// Arg 1: the files flush as they do for the user; 0: flushes do nothing,
// which leaves the program's own part.
void WriteHeld100k(benchmark::State& state)
{
    bench().files.flushes = state.range(0) != 0;
    const QByteArray original = originalMap();
    bench().answerYes = true;
    std::size_t edits = 0;
    bool written = true;
    for (auto _ : state) {
        state.PauseTiming();
        restoreMap(original);
        BenchWindow::repaint(); // the window takes the outside change
        holdRectangle();
        state.ResumeTiming();
        key(Qt::Key_S, Qt::ControlModifier);
        BenchWindow::repaint();
        state.PauseTiming();
        written = written && core().held().empty();
        const quarnet::Change* step = bench().window->editor().state().mapFile.history.nextUndo();
        edits = step ? step->bytes.size() : 0;
        state.ResumeTiming();
    }
    bench().answerYes = false;
    restoreMap(original);
    bench().files.flushes = true;
    if (!written)
        state.SkipWithError("not written");
    state.counters["edits"] = static_cast<double>(edits);
}
BENCHMARK(WriteHeld100k)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(1)->Arg(0);

// quarnet-terrain apply of the same edits, in process through the same files.
void ApplySameEdits(benchmark::State& state)
{
    bench().files.flushes = state.range(0) != 0;
    const QByteArray original = originalMap();
    // The rectangle's blocks that don't show 雪山 yet, as its write changes them.
    std::vector<std::int32_t> blocks;
    for (std::int32_t row = 1; row <= 200; ++row)
        for (std::int32_t column = 1; column <= 500; ++column) {
            const std::int32_t block = (row - 1) * g::columns + column;
            const auto name = quarnet::terrain::name(static_cast<std::uint8_t>(original[68 + (block - 1) * 8]));
            if (!name || *name != "雪山")
                blocks.push_back(block);
        }
    const std::string list = QDir(QFileInfo(bench().mapPath).dir()).filePath(QStringLiteral("edits.csv")).toStdString();
    {
        std::ofstream out(list);
        for (const std::int32_t block : blocks)
            out << block << ",18\n";
    }
    const std::vector<std::string> arguments {"apply", bench().mapPath.toStdString(), list};
    std::string failure;
    for (auto _ : state) {
        state.PauseTiming();
        restoreMap(original);
        state.ResumeTiming();
        std::ostringstream out, err;
        if (quarnet::cli::runProgram(arguments, bench().files, out, err, quarnet::texts::Language::english) != 0)
            failure = err.str();
    }
    restoreMap(original);
    bench().files.flushes = true;
    if (!failure.empty())
        state.SkipWithError(failure.c_str());
    std::remove(list.c_str());
    state.counters["edits"] = static_cast<double>(blocks.size());
}
BENCHMARK(ApplySameEdits)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(1)->Arg(0);

} // namespace

int main(int argc, char* argv[])
{
    return quarnet::bench::runBenchmarks(argc, argv);
}
