/*
 * Filters events for the main window and each control passed to watch. A Ctrl or Ctrl+Shift letter
 * key is looked up in the key table and run against the MapEditor inside a Controls::Batch, unless
 * the focus is in a writable line edit. A drag whose data names a map is accepted, and the drop
 * hands the path to the openDropped callback. Any event not taken goes on to QObject's filter.
 */
#include "WindowInputFilter.h"

#include "OpeningFromOutside.h"
#include "editor/Controls.h"
#include "editor/EventTable.h"

#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>

namespace quarnet::qt {

namespace {

// An edit box that takes typing keeps Ctrl+Z and its kin for its own text,
// also keys it does not use itself, which would otherwise reach the window.
bool focusTypesText()
{
    const auto* edit = qobject_cast<const QLineEdit*>(QApplication::focusWidget());
    // A read-only edit box does not count, so the table's keys still work there.
    return edit && !edit->isReadOnly();
}

const KeyBinding* bindingOf(const QKeyEvent& key)
{
    // Only these four modifiers are kept, so others such as the keypad flag do not block a match.
    const Qt::KeyboardModifiers held =
        key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool shift = held == (Qt::ControlModifier | Qt::ShiftModifier);
    // Exactly Ctrl, or Ctrl with Shift, is required. Ctrl+Alt+S gives nullptr.
    if (held != Qt::ControlModifier && !shift)
        return nullptr;
    if (key.key() < Qt::Key_A || key.key() > Qt::Key_Z)
        return nullptr;
    // Qt's letter keys are consecutive, so Key_S becomes 'S'.
    return findKey(static_cast<char>('A' + (key.key() - Qt::Key_A)), shift);
}

} // namespace

WindowInputFilter::WindowInputFilter(MapEditor& editor, Controls& controls,
                                     std::function<void(const QString& path)> openDropped, QObject* parent)
    : QObject(parent), editor_(editor), controls_(controls), openDropped_(std::move(openDropped))
{
}

void WindowInputFilter::watch(QObject* widget)
{
    widget->installEventFilter(this);
}

bool WindowInputFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const KeyBinding* binding = bindingOf(*static_cast<QKeyEvent*>(event));
        if (!binding || focusTypesText())
            break;
        // The batch lives until the return, around the key's whole handler.
        const Controls::Batch batch(controls_);
        binding->run(editor_);
        // Returning true keeps the key from the focused widget.
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Taken before an edit box would take the file's name as text.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Drags that name no map fall through to the widget under them.
        if (!drag->mimeData() || !droppedMapPath(*drag->mimeData()))
            break;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const std::optional<QString> path = drop->mimeData() ? droppedMapPath(*drop->mimeData()) : std::nullopt;
        if (!path)
            break;
        drop->acceptProposedAction();
        // The callback runs only after the drop has been accepted.
        openDropped_(*path);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quarnet::qt
