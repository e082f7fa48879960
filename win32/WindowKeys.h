#pragma once

#include <windows.h>

namespace quarnet {
class Controls;
class MapEditor;
}

namespace quarnet::win32 {

// What the keys' handlers run on: the editor, and the controls whose texts
// a handler changes, painted together after it.
struct KeyTarget {
    MapEditor* editor = nullptr;
    Controls* controls = nullptr;
};

// Runs the key table's handler for a key pressed with Ctrl in a window of
// the main window, unless that window is an edit box the user can type into,
// which keeps the key for its own text. True when a handler ran.
bool runWindowKey(const KeyTarget& target, HWND focus, WPARAM virtualKey);

// Has a control of the main window hand the key table's keys to
// runWindowKey; target outlives the control.
void watchWindowKeys(HWND control, const KeyTarget& target);

} // namespace quarnet::win32
