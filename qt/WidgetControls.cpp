/*
 * Carries out the Controls interface over widgets held in a name-keyed hash given at construction.
 * find converts the UTF-8 name and looks it up, giving nullptr for an unknown name. Since
 * qobject_cast of null is null, every method then does nothing or returns empty, -1 or 0. Each
 * method chooses its action by casting the widget: QLineEdit and QLabel for texts, QComboBox and
 * QListWidget for items and selection.
 */
#include "WidgetControls.h"

#include "SwatchItemDelegate.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace quarnet::qt {

namespace {

QString fromUtf8(std::string_view text)
{
    // The size is passed explicitly, because a string_view need not end in a nul.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toUtf8(const QString& text)
{
    // QString::toStdString encodes as UTF-8.
    return text.toStdString();
}

} // namespace

QWidget* WidgetControls::find(std::string_view control) const
{
    return widgets_.value(fromUtf8(control), nullptr);
}

QString WidgetControls::labelText(const std::string& text)
{
    QString shown = fromUtf8(text);
    // The CRLF pairs must be replaced first. Doing lone CRs first would turn "a\r\nb" into two
    // line feeds instead of "a\nb".
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

std::string WidgetControls::text(std::string_view control) const
{
    QWidget* widget = find(control);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return toUtf8(edit->text());
    if (auto* label = qobject_cast<QLabel*>(widget))
        return toUtf8(label->text());
    // Any other widget type, or an unknown name, gives an empty string.
    return {};
}

void WidgetControls::setText(std::string_view control, const std::string& text)
{
    // A text that is already shown is left alone: rewriting it would only
    // cost a repaint.
    QWidget* widget = find(control);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        const QString shown = fromUtf8(text);
        if (edit->text() != shown) {
            edit->setText(shown);
            edit->setCursorPosition(0); // a long text shows its beginning
        }
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        // The comparison uses the converted text, so a caption that differs only in its line
        // endings is not set again.
        const QString shown = labelText(text);
        if (label->text() != shown)
            label->setText(shown);
    }
}

void WidgetControls::setItems(std::string_view control, std::span<const std::string> texts,
                              std::span<const int> values)
{
    QWidget* widget = find(control);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        combo->clear();
        for (std::size_t i = 0; i < texts.size(); ++i)
            combo->addItem(fromUtf8(texts[i]), i < values.size() ? values[i] : 0);
        // After a refill, the combo box has no current item until one is set.
        combo->setCurrentIndex(-1);
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        list->clear();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            auto* item = new QListWidgetItem(fromUtf8(texts[i]), list);
            // The value is stored under Qt::UserRole, where itemValue reads it.
            item->setData(Qt::UserRole, i < values.size() ? values[i] : 0);
        }
    }
}

int WidgetControls::selectedIndex(std::string_view control) const
{
    QWidget* widget = find(control);
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentIndex();
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        const QList<QListWidgetItem*> selected = list->selectedItems();
        // A list reports its first selected item, not its current item. It gives -1 when nothing
        // is selected.
        return selected.isEmpty() ? -1 : list->row(selected.first());
    }
    return -1;
}

void WidgetControls::setSelectedIndex(std::string_view control, int index)
{
    QWidget* widget = find(control);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        combo->setCurrentIndex(index);
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        list->clearSelection();
        // An out-of-range index gives a null item, so the list ends with nothing selected.
        if (QListWidgetItem* item = list->item(index))
            item->setSelected(true);
    }
}

std::string WidgetControls::itemText(std::string_view control, int index) const
{
    // Only combo boxes give item texts, with a range check. A list gives an empty string.
    if (auto* combo = qobject_cast<QComboBox*>(find(control))) {
        if (index >= 0 && index < combo->count())
            return toUtf8(combo->itemText(index));
    }
    return {};
}

int WidgetControls::itemValue(std::string_view control, int index) const
{
    // Only lists give item values. A combo box gives 0.
    if (auto* list = qobject_cast<QListWidget*>(find(control))) {
        if (QListWidgetItem* item = list->item(index))
            return item->data(Qt::UserRole).toInt();
    }
    return 0;
}

void WidgetControls::setItemColours(std::string_view control, std::span<const Rgb> colours)
{
    auto* list = qobject_cast<QListWidget*>(find(control));
    if (!list)
        return;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        // Rows past the end of colours have their colour cleared. With 5 rows and 3 colours, rows
        // 3 and 4 lose any earlier swatch.
        if (static_cast<std::size_t>(row) >= colours.size()) {
            item->setData(SwatchItemDelegate::colourRole, QVariant());
            continue;
        }
        const Rgb c = colours[static_cast<std::size_t>(row)];
        item->setData(SwatchItemDelegate::colourRole, QColor(c.red, c.green, c.blue));
    }
}

} // namespace quarnet::qt
