/*
 * Builds the main window from the layout's control table and carries traffic both ways. Control
 * and menu events go to the MapEditor, each inside a Controls::Batch, and the editor's Host
 * requests (files, questions, messages, the terrain window, file watching, ending) come back here.
 * The constructor's order matters: the decode starts, the controls are made, the canvas takes the
 * decode, WidgetControls wraps the finished widget map, then the file watch, the editor, the
 * events, the input filter, the editor's set-up and any map named. Each Surroundings callback that
 * is set takes the place of the matching modal dialog.
 */
#include "MainWindow.h"

#include "AppIcon.h"
#include "FileDialogs.h"
#include "ImageReaderDecoder.h"
#include "InputValidators.h"
#include "MapCanvasWidget.h"
#include "MapFileWatch.h"
#include "SwatchItemDelegate.h"
#include "TerrainEditorWindow.h"
#include "WidgetControls.h"
#include "WindowFont.h"
#include "WindowInputFilter.h"
#include "layout/ControlTable.h"
#include "editor/EventTable.h"
#include "editor/WindowTexts.h"
#include "platform/ExecutableDirectory.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace quarnet::qt {

namespace {

using layout::ControlEntry;
using layout::ControlKind;

// Makes one widget from a table entry, chosen by its kind and shaped by its trait bits, with
// parent as owner. It returns null for FileDialog entries, which createControls skips before
// calling this, and for any kind the switch does not list.
QWidget* createControl(const ControlEntry& entry, QWidget* parent, DecodeHooks* decodeHooks)
{
    // Worked out once for every kind, though only labels, edit boxes and buttons use it.
    const QString text = WidgetControls::labelText(entry.text);
    switch (entry.kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(text, parent);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap((entry.traits & layout::Wrapping) != 0);
        // Bordered is tested first, so a label that is both bordered and wrapping is centred in
        // its box.
        if (entry.traits & layout::Bordered) {
            label->setFrameShape(QFrame::Box);
            label->setAlignment(Qt::AlignCenter);
        } else if (entry.traits & layout::Wrapping) {
            // Their lines fill them to within a pixel, so centred or not
            // looks the same; from the top, a caption's final line break
            // does not push its first line up out of sight.
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        } else {
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        return label;
    }
    case ControlKind::EditBox: {
        auto* edit = new QLineEdit(text, parent);
        edit->setReadOnly((entry.traits & layout::ReadOnly) != 0);
        // Without LeftAligned the text is centred both ways.
        edit->setAlignment((entry.traits & layout::LeftAligned) ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        // Limits apply to typing only: validators, not setMaxLength, which
        // would also cut a text the program sets.
        if (entry.traits & layout::HexEntry)
            edit->setValidator(new HexEntryValidator(edit));
        // When both entry traits are set, this second setValidator replaces the hex one, so pixel
        // entry rules.
        if (entry.traits & layout::PixelEntry)
            edit->setValidator(new PixelEntryValidator(edit));
        return edit;
    }
    case ControlKind::Button:
        return new QPushButton(text, parent);
    case ControlKind::ComboBox:
        return new QComboBox(parent);
    case ControlKind::ListBox: {
        auto* list = new QListWidget(parent);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        // The delegate is parented to the list, which owns it from here on.
        list->setItemDelegate(new SwatchItemDelegate(list));
        return list;
    }
    case ControlKind::Canvas:
        // Only the MapCanvas trait makes a real canvas. Its surface takes the entry's width and
        // height, which createControls also gives the widget as its geometry, so the two match.
        if (entry.traits & layout::MapCanvas)
            return new MapCanvasWidget(QSize(entry.geometry.width, entry.geometry.height), parent,
                                       decodeHooks);
        return new QWidget(parent);
    case ControlKind::Frame: {
        auto* frame = new QFrame(parent);
        frame->setFrameShape((entry.traits & layout::HorizontalLine) ? QFrame::HLine : QFrame::Box);
        frame->setFrameShadow(QFrame::Sunken);
        return frame;
    }
    case ControlKind::FileDialog:
        // No widget here: createControls records the entry and its text as the first proposed
        // path.
        return nullptr; // made when first needed: see openDialog()
    }
    return nullptr;
}

} // namespace

namespace {

// A question box placed by a function of its final size, once it has one
// and before it appears.
class PlacedMessageBox final : public QMessageBox {
public:
    // NoButton leaves the box without buttons; the caller adds its own before exec().
    PlacedMessageBox(const QString& title, const QString& text, QWidget* parent, std::function<QPoint(QSize)> place)
        : QMessageBox(QMessageBox::Question, title, text, QMessageBox::NoButton, parent), place_(std::move(place))
    {
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        // Placing after the base showEvent means size() is the laid-out size, so the place
        // function can keep the whole box on screen.
        QMessageBox::showEvent(event);
        move(place_(size()));
    }

private:
    std::function<QPoint(QSize)> place_;
};

} // namespace

MainWindow::MainWindow(platform::Files& files, Surroundings surroundings, const QString& mapPath, QWidget* parent)
    : QWidget(parent), files_(files), surroundings_(std::move(surroundings))
{
    // From here on endProgram is never empty, which endProgram() relies on.
    if (!surroundings_.endProgram)
        surroundings_.endProgram = [](int code) { QCoreApplication::exit(code); };
    setWindowTitle(QString::fromUtf8(layout::windowTitle));
    setWindowIcon(appIcon());
    setFont(windowFont());
    setFixedSize(layout::clientSize.width, layout::clientSize.height);
    move(layout::windowPosition.left, layout::windowPosition.top);

    // The picture's first page decodes on the second core while the
    // controls are made.
    auto decode = std::make_unique<PictureDecode>(
        MapEditor::mapPicturePath(platform::executableDirectory(), mapPath.toStdString()),
        std::make_unique<ImageReaderDecoder>(), surroundings_.decodeHooks);
    // Must run before the next line: canvas_ is found by name only once every control exists.
    createControls();
    canvas_->pictures().useDecode(std::move(decode));
    // Needs the complete widget map, so it comes after createControls and before anything that
    // uses controls_.
    controls_ = std::make_unique<WidgetControls>(widgets_);
    Host& host = *this;
    // The watch exists before the editor can ask for one.
    fileWatch_ = new MapFileWatch(
        [this](const std::string& path) {
            // Like every editor call made from an event in this file, it runs with a
            // Controls::Batch held for the call.
            const Controls::Batch batch(*controls_);
            editor_->mapFileChangedOutside(path);
        },
        this);
    // The editor keeps references to controls_, canvas_, this window as Host and files_, all of
    // which live as long as the window.
    editor_ = std::make_unique<MapEditor>(*controls_, *canvas_, host, files_);
    // The bound handlers capture the editor pointer, so editor_ must exist first.
    connectEvents();
    // Keys and dropped files, anywhere on the window.
    setAcceptDrops(true);
    auto* input = new WindowInputFilter(*editor_, *controls_, [this](const QString& path) { openDroppedFile(path); }, this);
    input->watch(this);
    // Each control is watched as well, because key and drop events go to the child that has them
    // before the window.
    for (QWidget* control : std::as_const(widgets_))
        input->watch(control);

    // The creation-completed event: the lists' items, default texts,
    // directory, picture.
    editor_->setUp(mapPath.toStdString());
    // The dialog starts at the demo map the empty canvas names.
    if (!editor_->state().demoMapPath.empty())
        proposedPath_ = QString::fromStdString(editor_->state().demoMapPath);
    // The last non-empty of the table's text, the demo map path and mapPath becomes proposedPath_,
    // since openMapFile sets it too.
    if (!mapPath.isEmpty())
        openMapFile(mapPath);
}

MainWindow::~MainWindow() = default;

// Walks the table in order, so a control's parent, looked up by name among those already made, has
// to come earlier in the table. Entries without a parent go on the window itself.
void MainWindow::createControls()
{
    for (const layout::ControlEntry& entry : layout::controlTable()) {
        if (entry.kind == layout::ControlKind::FileDialog) {
            openDialogEntry_ = &entry;
            proposedPath_ = QString::fromUtf8(entry.text);
            continue;
        }
        QWidget* parent = entry.parent ? widgets_.value(QString::fromUtf8(entry.parent)) : this;
        QWidget* control = createControl(entry, parent, surroundings_.decodeHooks);
        control->setObjectName(QString::fromUtf8(entry.name));
        control->setGeometry(entry.geometry.left, entry.geometry.top, entry.geometry.width, entry.geometry.height);
        // Keyed by object name; QHash::insert replaces an earlier control of the same name.
        widgets_.insert(control->objectName(), control);
    }
    // qobject_cast gives null unless the named entry was made with the MapCanvas trait.
    canvas_ = qobject_cast<MapCanvasWidget*>(widgets_.value(QString::fromUtf8(layout::mapCanvas().name)));
}

void MainWindow::connectEvents()
{
    MapEditor* editor = editor_.get();
    for (const EventBinding& binding : eventTable()) {
        // The binding's name is built from its data and size, so it need not end in a zero.
        QWidget* widget = widgets_.value(QString::fromUtf8(binding.control.data(), qsizetype(binding.control.size())));
        // Copies the handler, so each connection keeps its own copy and the table entry is not
        // needed later.
        const auto run = [this, editor, handler = binding.run](int x, int y) {
            const Controls::Batch batch(*controls_);
            handler(*editor, x, y);
        };
        switch (binding.event) {
        case ControlEvent::Clicked:
            // Clicks, choices and double clicks have no position, so the handler always gets 0, 0.
            connect(qobject_cast<QPushButton*>(widget), &QPushButton::clicked, this, [run] { run(0, 0); });
            break;
        case ControlEvent::ItemChosen:
            connect(qobject_cast<QComboBox*>(widget), &QComboBox::activated, this, [run] { run(0, 0); });
            break;
        case ControlEvent::ChoiceAbandoned:
            // Qt's box changes its item only on a choice: browsing its list
            // leaves nothing to put back.
            break;
        case ControlEvent::ItemDoubleClicked:
            connect(qobject_cast<QListWidget*>(widget), &QListWidget::itemDoubleClicked, this, [run] { run(0, 0); });
            break;
        case ControlEvent::MouseMoved:
            // Canvas moves and right presses pass their canvas pixel x and y straight through.
            connect(qobject_cast<MapCanvasWidget*>(widget), &MapCanvasWidget::mouseMoved, this, run);
            break;
        case ControlEvent::RightButtonPressed:
            connect(qobject_cast<MapCanvasWidget*>(widget), &MapCanvasWidget::rightButtonPressed, this, run);
            break;
        }
    }
}

// The dialog is built once and reused, and its settings stay the same. Each call selects
// proposedPath_ again, so the dialog shows whatever was proposed last.
QFileDialog& MainWindow::openDialog()
{
    // Building a file dialog takes longer than all the rest of the window:
    // it is made on first use, not at start-up.
    if (!openDialog_) {
        openDialog_ = new QFileDialog(this);
        openDialog_->setObjectName(QString::fromUtf8(openDialogEntry_->name));
        openDialog_->setWindowTitle(QString());
        openDialog_->setFileMode(QFileDialog::ExistingFile);
        openDialog_->setAcceptMode(QFileDialog::AcceptOpen);
    }
    openDialog_->selectFile(proposedPath_);
    return *openDialog_;
}

void MainWindow::openMapFile(const QString& path)
{
    // Set before the editor opens the file, whether or not the open succeeds.
    proposedPath_ = path;
    const Controls::Batch batch(*controls_);
    editor_->openMapFile(path.toStdString());
}

void MainWindow::openDroppedFile(const QString& path)
{
    QMetaObject::invokeMethod(
        this,
        [this, path] {
            const Controls::Batch batch(*controls_);
            // Only a file taken as the map changes the proposed path. A picture import or a patch
            // leaves it as it was.
            if (editor_->openDroppedFile(path.toStdString()) == DroppedFile::map)
                proposedPath_ = path;
        },
        Qt::QueuedConnection);
}

// Built on the first call. Every call then sets each item's enabled state from the editor as it is
// now.
QMenu& MainWindow::windowMenu()
{
    if (!menu_) {
        menu_ = new QMenu(this);
        menu_->setObjectName(QStringLiteral("windowMenu"));
        // Empty texts become separators, which QMenu also lists as actions, so the second loop's
        // index steps through actions() in the same order as this list.
        for (const MenuItem& item : quarnet::windowMenu()) {
            if (item.text.empty()) {
                menu_->addSeparator();
                continue;
            }
            QString text = QString::fromUtf8(item.text.data(), qsizetype(item.text.size()));
            // After a tab, the key shows in the menu's key column; the key
            // itself is the window's, so it works with the menu closed.
            if (!item.keyText.empty())
                text += QLatin1Char('\t') + QString::fromUtf8(item.keyText.data(), qsizetype(item.keyText.size()));
            QAction* action = menu_->addAction(text);
            connect(action, &QAction::triggered, this, [this, run = item.run] {
                const Controls::Batch batch(*controls_);
                run(*editor_);
            });
        }
    }
    // Enabled as things are now.
    const QList<QAction*> actions = menu_->actions();
    qsizetype at = 0;
    for (const MenuItem& item : quarnet::windowMenu()) {
        QAction* action = actions.at(at++);
        if (!item.text.empty())
            action->setEnabled(!item.enabled || item.enabled(*editor_));
    }
    return *menu_;
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // On the background only: a control's own right click (the canvas's
    // block pick, an edit box's menu) stays its own.
    if (event->reason() == QContextMenuEvent::Mouse && childAt(event->pos())) {
        event->ignore();
        return;
    }
    windowMenu().popup(event->globalPos());
    event->accept();
}

std::optional<std::string> MainWindow::askMapFilePath()
{
    // askFile, askYesNo and showMessage make this call before asking as well;
    // askWriteDiscardCancel does not.
    controls_->paintBatchSoFar();
    std::optional<QString> chosen;
    if (surroundings_.answerOpenDialog) {
        chosen = surroundings_.answerOpenDialog();
    } else {
        QFileDialog& dialog = openDialog();
        // An accepted dialog with no selected file counts as a cancel. On Windows the separators
        // turn native, so C:/maps/a.map comes back as C:\maps\a.map.
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    }
    if (!chosen)
        return std::nullopt;
    // Only this dialog remembers its answer; askFile leaves proposedPath_ alone.
    proposedPath_ = *chosen; // proposed again next time
    return chosen->toStdString();
}

std::optional<std::string> MainWindow::askFileToOpen(FileKind kind, const std::string& proposedPath)
{
    return askFile(kind, proposedPath, false);
}

std::optional<std::string> MainWindow::askFileToSave(FileKind kind, const std::string& proposedPath)
{
    return askFile(kind, proposedPath, true);
}

// Shared by the open and save requests. save is handed to chooseFile, while a test's
// answerFileDialog gets only the kind and the proposed path.
std::optional<std::string> MainWindow::askFile(FileKind kind, const std::string& proposedPath, bool save)
{
    const QString proposed = QString::fromStdString(proposedPath);
    controls_->paintBatchSoFar();
    const std::optional<QString> chosen = surroundings_.answerFileDialog ? surroundings_.answerFileDialog(kind, proposed)
                                                                         : chooseFile(this, kind, proposed, save);
    if (!chosen)
        return std::nullopt;
    return chosen->toStdString();
}

bool MainWindow::askYesNo(const std::string& utf8Text)
{
    const QString text = QString::fromStdString(utf8Text);
    controls_->paintBatchSoFar();
    if (surroundings_.answerQuestion)
        return surroundings_.answerQuestion(text);
    // Beside the map canvas, which shows the preview, rather than over it.
    const auto beside = [this](QSize size) {
        const QRect window = frameGeometry();
        const QRect screen = this->screen()->availableGeometry();
        const int canvasLeft = canvas_->mapToGlobal(QPoint(0, 0)).x();
        // The box sits 8 pixels left of the canvas, clamped to the screen. For example, canvas
        // left 300 and box width 250 give 42; canvas left 200 gives -58, which is clamped to the
        // screen's left edge. std::max keeps the clamp's upper bound from falling below its lower
        // one when the box is wider than the screen.
        const int x = std::clamp(canvasLeft - size.width() - 8, screen.left(), std::max(screen.left(), screen.right() - size.width()));
        // Level with the window's top, pulled up only as far as needed for the box's bottom to
        // stay on screen.
        const int y = std::clamp(window.top(), screen.top(), std::max(screen.top(), screen.bottom() - size.height()));
        return QPoint(x, y);
    };
    PlacedMessageBox box(windowTitle(), text, this, beside);
    // The buttons' own keys, Y and N, answer too.
    QPushButton* yes = box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.exec();
    // Any close other than the Yes button, including No, counts as No.
    return box.clickedButton() == yes;
}

// The three captions come from the program's text table. Escape picks Cancel, and any close that
// is neither Write nor Discard also returns cancel.
HeldEditsAnswer MainWindow::askWriteDiscardCancel(const std::string& utf8Text)
{
    const QString text = QString::fromStdString(utf8Text);
    if (surroundings_.answerHeldEdits)
        return surroundings_.answerHeldEdits(text);
    QMessageBox box(QMessageBox::Question, windowTitle(), text, QMessageBox::NoButton, this);
    const auto button = [&](texts::Text caption, QMessageBox::ButtonRole role) {
        return box.addButton(QString::fromStdString(windowText(texts::message(caption))), role);
    };
    QPushButton* write = button(texts::Text::answerWrite, QMessageBox::AcceptRole);
    QPushButton* discard = button(texts::Text::answerDiscard, QMessageBox::DestructiveRole);
    QPushButton* cancel = button(texts::Text::answerCancel, QMessageBox::RejectRole);
    box.setDefaultButton(write);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == write)
        return HeldEditsAnswer::write;
    if (box.clickedButton() == discard)
        return HeldEditsAnswer::discard;
    return HeldEditsAnswer::cancel;
}

void MainWindow::showTerrainEditor(terrainedit::TerrainEditor& editor)
{
    // Made once: hidden on close, it keeps its place and size for the run.
    if (!terrainWindow_)
        terrainWindow_ = new TerrainEditorWindow(editor, this);
    terrainWindow_->show();
    terrainWindow_->raise();
    terrainWindow_->activateWindow();
    terrainWindow_->refresh();
}

void MainWindow::watchMapFile(const std::string& utf8Path)
{
    // The callback given to this watch in the constructor is what calls mapFileChangedOutside.
    fileWatch_->watch(QString::fromStdString(utf8Path));
}

void MainWindow::ownWriteStarting()
{
    fileWatch_->ownWriteStarting();
}

void MainWindow::ownWriteDone()
{
    fileWatch_->ownWriteDone();
}

void MainWindow::showMessage(const std::string& utf8Text)
{
    const QString text = QString::fromStdString(utf8Text);
    controls_->paintBatchSoFar();
    if (surroundings_.showMessage)
        surroundings_.showMessage(text);
    else
        QMessageBox::warning(this, windowTitle(), text);
}

void MainWindow::endProgram(int exitCode)
{
    // The constructor always fills this callback, so it is never empty here.
    surroundings_.endProgram(exitCode);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // closeAndExit can ask questions, so the close is accepted only if the editor reports that it
    // has ended.
    editor_->closeAndExit();
    // Held terrain edits kept (取消) keep the program open.
    if (editor_->hasEnded())
        event->accept();
    else
        event->ignore();
}

} // namespace quarnet::qt
