/*
 * Maps the model's UTF-8 control names to window handles and kinds, and reads and writes texts,
 * list items, selections and item colours through Win32 messages, converting to UTF-16 only here.
 * Each public call first resolves the name with lookUp, and does nothing or returns an empty or
 * neutral value when the name is unknown or the kind does not fit. Inside a batch, setText records
 * each changed visible control in held_ through holdPainting. batchClosed then restores redraw,
 * invalidates each held control and empties the list. Item colours are kept per list box handle
 * for itemColours to hand back.
 */
#include "WindowControls.h"

#include "platform/WindowsText.h"

#include <algorithm>

namespace quarnet::win32 {

namespace {

using layout::ControlKind;

std::wstring windowText(HWND hwnd)
{
    // The extra slot is for the terminating null. Resizing to the copied count drops that null and
    // any slack if the text shrank between the two calls. An empty text gives a buffer of 1 and an
    // empty result.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace

void WindowControls::add(std::string_view name, Control control)
{
    // Adding a name again replaces the earlier control.
    controls_.insert_or_assign(std::string(name), control);
}

const WindowControls::Control* WindowControls::lookUp(std::string_view name) const
{
    // Looks up a string_view without building a std::string, because the map's hash and equality
    // are transparent.
    const auto found = controls_.find(name);
    return found == controls_.end() ? nullptr : &found->second;
}

HWND WindowControls::find(std::string_view name) const
{
    const Control* control = lookUp(name);
    return control ? control->hwnd : nullptr;
}

std::wstring WindowControls::labelText(std::string_view utf8)
{
    const std::wstring wide = platform::utf8ToWide(utf8);
    std::wstring shown;
    shown.reserve(wide.size() + 8);
    // For example, "a\rb\nc\r\nd" becomes "a\r\nb\r\nc\r\nd": a CR LF pair stays one break, while
    // a lone CR or LF is widened to a pair.
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const wchar_t c = wide[i];
        if (c == L'\r' && i + 1 < wide.size() && wide[i + 1] == L'\n') {
            shown += L"\r\n";
            ++i;
        } else if (c == L'\r' || c == L'\n') {
            shown += L"\r\n";
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string WindowControls::text(std::string_view name) const
{
    const Control* control = lookUp(name);
    if (!control || (control->kind != ControlKind::EditBox && control->kind != ControlKind::Label))
        return {};
    return platform::wideToUtf8(windowText(control->hwnd));
}

void WindowControls::setText(std::string_view name, const std::string& text)
{
    const Control* control = lookUp(name);
    if (!control || (control->kind != ControlKind::EditBox && control->kind != ControlKind::Label))
        return;
    // Only a label's text has its breaks rewritten; an edit box gets the plain conversion.
    const std::wstring shown = control->kind == ControlKind::Label ? labelText(text) : platform::utf8ToWide(text);
    // A text that is already shown is left alone: rewriting it would only
    // cost a repaint.
    if (windowText(control->hwnd) == shown)
        return;
    // Painting is held before the text is set, so that a label with redraw off does not draw the
    // new text at once. Outside a batch nothing is held and the window paints as usual.
    const bool held = inBatch() && holdPainting(*control);
    SetWindowTextW(control->hwnd, shown.c_str());
    // An edit box only invalidates itself, as the batch's end does again.
    if (held && control->kind == ControlKind::EditBox)
        ValidateRect(control->hwnd, nullptr);
}

bool WindowControls::holdPainting(const Control& control)
{
    const auto same = [&control](const Control& held) { return held.hwnd == control.hwnd; };
    // A control already held in this batch is not added again, so batchClosed invalidates it once.
    if (std::ranges::any_of(held_, same))
        return true;
    // A hidden control paints nothing anyway, and redraw on would show it.
    if (!IsWindowVisible(control.hwnd))
        return false;
    // A label draws a new text at once unless its redraw is off.
    if (control.kind == ControlKind::Label)
        SendMessageW(control.hwnd, WM_SETREDRAW, FALSE, 0);
    held_.push_back(control);
    return true;
}

void WindowControls::batchClosed()
{
    // Each changed control on its own: one invalidation of their union in
    // the window would repaint the window and the frames beneath them too.
    for (const Control& control : held_) {
        // Only labels had redraw turned off in holdPainting, so only they get it turned back on.
        if (control.kind == ControlKind::Label)
            SendMessageW(control.hwnd, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(control.hwnd, nullptr, TRUE);
    }
    held_.clear();
}

void WindowControls::setItems(std::string_view name, std::span<const std::string> texts, std::span<const int> values)
{
    const Control* control = lookUp(name);
    if (!control || (control->kind != ControlKind::ComboBox && control->kind != ControlKind::ListBox))
        return;
    const bool combo = control->kind == ControlKind::ComboBox;
    SendMessageW(control->hwnd, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::wstring text = platform::utf8ToWide(texts[i]);
        // The returned index is used for the item data, because a sorted list may place the string
        // somewhere other than position i. Items beyond the end of values get no data set.
        const LRESULT index = SendMessageW(control->hwnd, combo ? CB_ADDSTRING : LB_ADDSTRING, 0,
                                           reinterpret_cast<LPARAM>(text.c_str()));
        if (i < values.size())
            SendMessageW(control->hwnd, combo ? CB_SETITEMDATA : LB_SETITEMDATA, static_cast<WPARAM>(index),
                         values[i]);
    }
    // Nothing selected.
    SendMessageW(control->hwnd, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

int WindowControls::selectedIndex(std::string_view name) const
{
    const Control* control = lookUp(name);
    if (!control)
        return -1;
    LRESULT index = -1;
    if (control->kind == ControlKind::ComboBox)
        index = SendMessageW(control->hwnd, CB_GETCURSEL, 0, 0);
    else if (control->kind == ControlKind::ListBox)
        index = SendMessageW(control->hwnd, LB_GETCURSEL, 0, 0);
    // A negative result from a combo box or list box, as when nothing is selected, is reported as
    // -1. Any other kind of control also gives -1.
    return index < 0 ? -1 : static_cast<int>(index);
}

void WindowControls::setSelectedIndex(std::string_view name, int index)
{
    const Control* control = lookUp(name);
    if (!control)
        return;
    // -1 selects none in both; neither message tells the window.
    if (control->kind == ControlKind::ComboBox)
        SendMessageW(control->hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    else if (control->kind == ControlKind::ListBox)
        SendMessageW(control->hwnd, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

std::string WindowControls::itemText(std::string_view name, int index) const
{
    const Control* control = lookUp(name);
    // The index is checked against the item count before its text length is asked for.
    if (!control || control->kind != ControlKind::ComboBox || index < 0
        || index >= SendMessageW(control->hwnd, CB_GETCOUNT, 0, 0))
        return {};
    const LRESULT length = SendMessageW(control->hwnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(control->hwnd, CB_GETLBTEXT, static_cast<WPARAM>(index),
                                        reinterpret_cast<LPARAM>(text.data()));
    // A negative copy result leaves an empty string.
    text.resize(copied < 0 ? 0 : static_cast<std::size_t>(copied));
    return platform::wideToUtf8(text);
}

int WindowControls::itemValue(std::string_view name, int index) const
{
    const Control* control = lookUp(name);
    // Only list boxes answer. An unknown name, a wrong kind or an index out of range gives 0, the
    // same as a stored 0.
    if (!control || control->kind != ControlKind::ListBox || index < 0
        || index >= SendMessageW(control->hwnd, LB_GETCOUNT, 0, 0))
        return 0;
    return static_cast<int>(SendMessageW(control->hwnd, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

void WindowControls::setItemColours(std::string_view name, std::span<const Rgb> colours)
{
    const Control* control = lookUp(name);
    if (!control || control->kind != ControlKind::ListBox)
        return;
    // Creates the entry on first use and replaces any earlier colours. The invalidation makes the
    // list box repaint with the new colours.
    itemColours_[control->hwnd].assign(colours.begin(), colours.end());
    InvalidateRect(control->hwnd, nullptr, TRUE);
}

const std::vector<Rgb>& WindowControls::itemColours(HWND list) const
{
    // A static empty vector keeps the returned reference valid for handles that have no colours.
    static const std::vector<Rgb> none;
    const auto found = itemColours_.find(list);
    return found == itemColours_.end() ? none : found->second;
}

} // namespace quarnet::win32
