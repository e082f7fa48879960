/*
 * Builds the terrain editor's window over a TerrainEditor core: tool buttons, a brush-width box,
 * two check boxes, a legend list, the canvas with its scrollbars and a status label. Each user
 * action goes to the core and is mostly followed by refresh, which reads the core's whole state
 * back into every control and has the canvas copy its changed pixels. While refresh runs,
 * refreshing_ is set, so the signals the controls emit as they are set are not sent back to the
 * core. Key events reach takeKey from the window itself and, through the event filter, from every
 * child. The core's changed callback refreshes too, and hides the window once the core is no
 * longer open.
 */
#include "TerrainEditorWindow.h"

#include "TerrainCanvasWidget.h"
#include "editor/WindowTexts.h"
#include "mapfile/format/TerrainPalette.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace quarnet::qt {

namespace {

using terrainedit::EditorKey;

QString caption(texts::Text text)
{
    return QString::fromStdString(windowText(texts::message(text)));
}

// Returns the same pointer so that creating, naming and storing a widget stay one expression.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromUtf8(name));
    return widget;
}

// The Ctrl branch is tried first. With Ctrl held, only Z, Y and S give a key, so Ctrl+B or Ctrl+1
// give nothing. Ctrl+Shift+Z and Ctrl+Y both give redo.
std::optional<EditorKey> editorKey(const QKeyEvent& event)
{
    const bool ctrl = event.modifiers() & Qt::ControlModifier;
    const int key = event.key();
    if (ctrl) {
        switch (key) {
        case Qt::Key_Z:
            return event.modifiers() & Qt::ShiftModifier ? EditorKey::redo : EditorKey::undo;
        case Qt::Key_Y:
            return EditorKey::redo;
        case Qt::Key_S:
            return EditorKey::write;
        default:
            return std::nullopt;
        }
    }
    // Digits map onto consecutive enum values from chooseName1, so Key_4 gives chooseName1 + 3.
    // This needs the nine values to stay contiguous. Key_0 is outside the range and falls through
    // to fitWholeMap.
    if (key >= Qt::Key_1 && key <= Qt::Key_9)
        return static_cast<EditorKey>(static_cast<int>(EditorKey::chooseName1) + (key - Qt::Key_1));
    switch (key) {
    // Plus and Equal both zoom in, so the key that carries + works with or without Shift.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return EditorKey::zoomIn;
    case Qt::Key_Minus:
        return EditorKey::zoomOut;
    case Qt::Key_0:
        return EditorKey::fitWholeMap;
    case Qt::Key_B:
        return EditorKey::brushTool;
    case Qt::Key_R:
        return EditorKey::rectangleTool;
    case Qt::Key_F:
        return EditorKey::fillTool;
    case Qt::Key_Left:
        return EditorKey::left;
    case Qt::Key_Right:
        return EditorKey::right;
    case Qt::Key_Up:
        return EditorKey::up;
    case Qt::Key_Down:
        return EditorKey::down;
    case Qt::Key_Escape:
        return EditorKey::escape;
    default:
        return std::nullopt;
    }
}

} // namespace

TerrainEditorWindow::TerrainEditorWindow(terrainedit::TerrainEditor& editor, QWidget* parent)
    : QWidget(parent, Qt::Window), editor_(editor)
{
    using texts::Text;
    setObjectName(QStringLiteral("地形编辑窗口"));
    setWindowTitle(caption(Text::titleTerrainEdit));

    brush_ = named(new QPushButton(caption(Text::captionBrush), this), "画笔按钮");
    rectangle_ = named(new QPushButton(caption(Text::captionRectangle), this), "矩形按钮");
    fill_ = named(new QPushButton(caption(Text::captionFill), this), "填充按钮");
    auto* tools = new QButtonGroup(this);
    // The group is exclusive, so checking one tool unchecks the others. refresh still sets all
    // three from the core's tool.
    for (QPushButton* button : {brush_, rectangle_, fill_}) {
        button->setCheckable(true);
        tools->addButton(button);
    }
    brushWidth_ = named(new QComboBox(this), "笔刷大小框");
    // Each width is stored as item data, so refresh can find it with findData and the activated
    // handler can read it back.
    for (const std::int32_t width : terrainedit::brushWidths)
        brushWidth_->addItem(QString::number(width), width);
    round_ = named(new QCheckBox(caption(Text::captionRoundBrush), this), "圆形笔刷勾选框");
    contiguous_ = named(new QCheckBox(caption(Text::captionContiguous), this), "连续勾选框");
    auto* fit = named(new QPushButton(caption(Text::captionFitWholeMap), this), "整张地图按钮");
    writeAll_ = named(new QPushButton(caption(Text::captionWriteAll), this), "写入全部按钮");
    discard_ = named(new QPushButton(caption(Text::captionDiscard), this), "放弃按钮");

    legend_ = named(new QListWidget(this), "地形图例");
    // Legend row i stands for NameIndex i in both directions (refresh sets the current row from
    // chosenName, and the row handler casts the row back), so the list must keep the order of
    // nameColours.
    const auto names = terrain::nameColours();
    for (std::size_t i = 0; i < names.size(); ++i) {
        QPixmap swatch(14, 14);
        const Rgb colour = names[i].colour;
        swatch.fill(QColor(colour.red, colour.green, colour.blue));
        legend_->addItem(new QListWidgetItem(
            QIcon(swatch), QString::fromStdString(terrainedit::TerrainEditor::legendText(static_cast<terrainedit::NameIndex>(i)))));
    }
    legend_->setFixedWidth(130);

    canvas_ = named(new TerrainCanvasWidget(editor_, this), "地形画布");
    horizontal_ = named(new QScrollBar(Qt::Horizontal, this), "地形横向滚动条");
    vertical_ = named(new QScrollBar(Qt::Vertical, this), "地形纵向滚动条");
    status_ = named(new QLabel(this), "地形编辑状态栏");
    status_->setTextInteractionFlags(Qt::NoTextInteraction);

    auto* toolRow = new QHBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*> {brush_, rectangle_, fill_, brushWidth_, round_, contiguous_, fit})
        toolRow->addWidget(widget);
    // The stretch pushes the write and discard buttons to the right end of the row.
    toolRow->addStretch();
    toolRow->addWidget(writeAll_);
    toolRow->addWidget(discard_);
    // The canvas sits at (0, 0), with the vertical bar to its right and the horizontal bar below
    // it. Zero spacing keeps the bars flush with the canvas.
    auto* view = new QGridLayout;
    view->setSpacing(0);
    view->addWidget(canvas_, 0, 0);
    view->addWidget(vertical_, 0, 1);
    view->addWidget(horizontal_, 1, 0);
    auto* middle = new QHBoxLayout;
    middle->addWidget(legend_);
    middle->addLayout(view, 1);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(toolRow);
    whole->addLayout(middle, 1);
    whole->addWidget(status_);
    resize(1000, 700);

    connect(brush_, &QPushButton::clicked, this, [this] { editor_.chooseTool(terrainedit::Tool::brush); refresh(); });
    connect(rectangle_, &QPushButton::clicked, this, [this] { editor_.chooseTool(terrainedit::Tool::rectangle); refresh(); });
    connect(fill_, &QPushButton::clicked, this, [this] { editor_.chooseTool(terrainedit::Tool::fill); refresh(); });
    // activated fires only on a user's choice, not on the setCurrentIndex in refresh, so no
    // refreshing_ guard is needed here.
    connect(brushWidth_, &QComboBox::activated, this, [this] {
        editor_.setBrushWidth(brushWidth_->currentData().toInt());
        refresh();
    });
    // toggled also fires when refresh calls setChecked. The guard keeps that echo from reaching
    // the core.
    connect(round_, &QCheckBox::toggled, this, [this](bool on) {
        if (!refreshing_)
            editor_.setBrushShape(on ? terrainedit::BrushShape::round : terrainedit::BrushShape::square);
    });
    connect(contiguous_, &QCheckBox::toggled, this, [this](bool on) {
        if (!refreshing_)
            editor_.setContiguous(on);
    });
    connect(fit, &QPushButton::clicked, this, [this] { editor_.fitWholeMap(); refresh(); });
    connect(writeAll_, &QPushButton::clicked, this, [this] { editor_.writeAll(); refresh(); });
    connect(discard_, &QPushButton::clicked, this, [this] { editor_.discardAll(); refresh(); });
    connect(legend_, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when no row is current, which has no NameIndex.
        if (!refreshing_ && row >= 0)
            editor_.chooseName(static_cast<terrainedit::NameIndex>(row));
    });
    // One handler serves both bars and sends both values. During refresh, setRange and setValue
    // emit valueChanged. refresh sets the horizontal bar before the vertical one, so without the
    // guard the core would be scrolled to a new x with the old y.
    const auto scrolled = [this] {
        if (refreshing_)
            return;
        editor_.scrollTo(horizontal_->value(), vertical_->value());
        refresh();
    };
    connect(horizontal_, &QScrollBar::valueChanged, this, scrolled);
    connect(vertical_, &QScrollBar::valueChanged, this, scrolled);
    // The canvas emits handled after passing a mouse or wheel event to the core, so the controls
    // follow its new state.
    connect(canvas_, &TerrainCanvasWidget::handled, this, &TerrainEditorWindow::refresh);
    // Keys typed anywhere in the window reach the core, the digits and
    // arrows too, which the lists and boxes would keep otherwise.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    // The callback is set only after every widget exists, because refresh touches all of them. The
    // window is hidden, not destroyed, once the core reports it is closed.
    editor_.changed = [this] {
        refresh();
        if (!editor_.isOpen())
            hide();
    };
    refresh();
}

void TerrainEditorWindow::refresh()
{
    refreshing_ = true;
    brush_->setChecked(editor_.tool() == terrainedit::Tool::brush);
    rectangle_->setChecked(editor_.tool() == terrainedit::Tool::rectangle);
    fill_->setChecked(editor_.tool() == terrainedit::Tool::fill);
    // findData returns -1 if the core's width is not in brushWidths, which leaves the box with no
    // current item.
    brushWidth_->setCurrentIndex(brushWidth_->findData(editor_.brushWidth()));
    round_->setChecked(editor_.brushShape() == terrainedit::BrushShape::round);
    contiguous_->setChecked(editor_.contiguous());
    legend_->setCurrentRow(editor_.chosenName());
    // Write-all and discard are enabled only while the core holds something.
    const bool held = !editor_.held().empty();
    writeAll_->setEnabled(held);
    discard_->setEnabled(held);
    const terrainedit::ViewFrame& frame = editor_.frame();
    horizontal_->setRange(0, frame.maxScrollX());
    // The page step is at least 1, so an empty frame still gives the bar a valid step.
    horizontal_->setPageStep(std::max(frame.width(), 1));
    horizontal_->setSingleStep(terrainedit::TerrainEditor::arrowStep);
    // The value is set after the range, so Qt clamps it to the new bounds.
    horizontal_->setValue(frame.scrollX());
    vertical_->setRange(0, frame.maxScrollY());
    vertical_->setPageStep(std::max(frame.height(), 1));
    vertical_->setSingleStep(terrainedit::TerrainEditor::arrowStep);
    vertical_->setValue(frame.scrollY());
    status_->setText(QString::fromStdString(editor_.statusText()));
    // The canvas copies last, after all the controls show the same state.
    canvas_->copyChanged();
    refreshing_ = false;
}

void TerrainEditorWindow::closeEvent(QCloseEvent* event)
{
    // The core learns of the close first. Accepting the event lets Qt hide the window.
    editor_.windowClosed();
    event->accept();
}

bool TerrainEditorWindow::takeKey(QKeyEvent* event)
{
    // Space is forwarded on both press and release, with auto-repeats ignored, so the core sees
    // only whether it is held down.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        editor_.setSpaceHeld(event->type() == QEvent::KeyPress);
        return true;
    }
    // Other keys count only on press. Their releases, and any key editorKey does not map, return
    // false so the widget handles them as usual. For example, pressing Ctrl+Shift+Z sends redo and
    // then refreshes.
    if (event->type() != QEvent::KeyPress)
        return false;
    const std::optional<EditorKey> key = editorKey(*event);
    if (!key)
        return false;
    editor_.keyPressed(*key);
    refresh();
    return true;
}

void TerrainEditorWindow::keyPressEvent(QKeyEvent* event)
{
    if (!takeKey(event))
        QWidget::keyPressEvent(event);
}

void TerrainEditorWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (!takeKey(event))
        QWidget::keyReleaseEvent(event);
}

bool TerrainEditorWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed on every child, so a list or box sees a mapped key only if takeKey
    // returns false. Unmapped keys still reach it.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        return takeKey(static_cast<QKeyEvent*>(event));
    // Accepting the override makes Qt deliver the key as a KeyPress to the filter, instead of
    // treating it as a shortcut.
    if (event->type() == QEvent::ShortcutOverride) {
        // Ctrl+Z and the like are the editor's, not a box's.
        if (editorKey(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quarnet::qt
