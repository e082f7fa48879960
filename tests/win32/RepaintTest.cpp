// The controls' texts set within one batch paint together when the
// outermost batch ends: each changed control once, an unchanged one not at
// all; the texts themselves are there at once. Real system controls under
// wine; a paint is seen as the control's WM_PAINT, and its drawing as the
// colour question it asks its parent, which a label also asks when it draws
// a new text at once, outside WM_PAINT.

#include "Win32Fixture.h"

#include "WindowControls.h"
#include "support/NestedBatches.h"

#include <map>

using namespace quarnet;
using namespace quarnet::testing;

namespace {

std::map<HWND, int> paints;   // WM_PAINT per window
std::map<HWND, int> drawings; // WM_CTLCOLOR* per control

LRESULT CALLBACK countSentPaint(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (sent->message == WM_PAINT)
            ++paints[sent->hwnd];
        if (sent->message == WM_CTLCOLORSTATIC || sent->message == WM_CTLCOLOREDIT)
            ++drawings[reinterpret_cast<HWND>(sent->lParam)];
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK countQueuedPaint(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && wParam == PM_REMOVE && reinterpret_cast<const MSG*>(lParam)->message == WM_PAINT)
        ++paints[reinterpret_cast<const MSG*>(lParam)->hwnd];
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Every message waiting, then every pending paint, as the message loop does.
void repaint(HWND window)
{
    pumpMessages();
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    pumpMessages();
}

// A shown window with a label, two edit boxes and a hidden label, their
// paints counted from a full paint on. One window for all cases: destroying
// a shown window under wine without a window manager takes two seconds.
class RepaintTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        window = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE | SS_GRAYRECT, 40, 40,
                                 320, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        label = child(L"STATIC", SS_LEFT | WS_VISIBLE, 8);
        changed = child(L"EDIT", ES_CENTER | WS_VISIBLE, 40);
        unchanged = child(L"EDIT", ES_CENTER | WS_VISIBLE, 72);
        hidden = child(L"STATIC", SS_LEFT, 104);
    }

    static void TearDownTestSuite()
    {
        DestroyWindow(window);
        pumpMessages();
    }

    static HWND child(const wchar_t* kind, DWORD style, int top)
    {
        return CreateWindowExW(0, kind, L"", WS_CHILD | style, 8, top, 140, 24, window, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    }

    void SetUp() override
    {
        ASSERT_NE(window, nullptr);
        SetWindowTextW(label, L"标签");
        SetWindowTextW(changed, L"1");
        SetWindowTextW(unchanged, L"同");
        SetWindowTextW(hidden, L"");
        controls.add("label", {label, layout::ControlKind::Label});
        controls.add("changed", {changed, layout::ControlKind::EditBox});
        controls.add("unchanged", {unchanged, layout::ControlKind::EditBox});
        controls.add("hidden", {hidden, layout::ControlKind::Label});
        sent = SetWindowsHookExW(WH_CALLWNDPROC, countSentPaint, nullptr, GetCurrentThreadId());
        queued = SetWindowsHookExW(WH_GETMESSAGE, countQueuedPaint, nullptr, GetCurrentThreadId());
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        repaint(window);
        paints.clear();
        drawings.clear();
    }

    void TearDown() override
    {
        UnhookWindowsHookEx(sent);
        UnhookWindowsHookEx(queued);
    }

    static inline HWND window = nullptr;
    static inline HWND label = nullptr;
    static inline HWND changed = nullptr;
    static inline HWND unchanged = nullptr;
    static inline HWND hidden = nullptr;
    win32::WindowControls controls;
    HHOOK sent = nullptr;
    HHOOK queued = nullptr;
};

TEST_F(RepaintTest, BatchPaintsEachChangedTextOnceAtItsOuterEnd)
{
    setTextsInNestedBatches(controls, [&] {
        repaint(window); // the inner end paints nothing
        EXPECT_EQ(paints[label] + drawings[label], 0);
        EXPECT_EQ(paints[changed] + drawings[changed], 0);
        // Set at once, readable before any paint.
        EXPECT_EQ(controls.text("label"), "第一行\r\n第二行");
        EXPECT_EQ(controls.text("changed"), "2");
    });
    repaint(window);
    EXPECT_EQ(paints[label], 1);
    EXPECT_EQ(paints[changed], 1);
    EXPECT_EQ(paints[unchanged] + drawings[unchanged], 0);
    EXPECT_EQ(windowText(label), "第一行\r\n第二行");
    EXPECT_EQ(windowText(changed), "2");
    EXPECT_EQ(windowText(unchanged), "同");
    EXPECT_TRUE(IsWindowVisible(label));
    EXPECT_TRUE(IsWindowVisible(changed));
}

// A hidden control's text is set in a batch, and the control stays hidden.
TEST_F(RepaintTest, HiddenControlStaysHidden)
{
    {
        const Controls::Batch batch(controls);
        controls.setText("hidden", "隐");
        controls.setText("changed", "3");
    }
    repaint(window);
    EXPECT_EQ(windowText(hidden), "隐");
    EXPECT_FALSE(IsWindowVisible(hidden));
    EXPECT_EQ(paints[hidden], 0);
    EXPECT_EQ(paints[changed], 1);
}

// A batch that must show the window as it is, as before a dialog, paints
// what it has changed so far; the rest paints at its end.
TEST_F(RepaintTest, BatchPaintsSoFarBeforeADialog)
{
    {
        const Controls::Batch batch(controls);
        controls.setText("label", "一");
        controls.paintBatchSoFar();
        repaint(window);
        EXPECT_EQ(paints[label], 1);
        controls.setText("changed", "二");
        repaint(window);
        EXPECT_EQ(paints[changed] + drawings[changed], 0);
    }
    repaint(window);
    EXPECT_EQ(paints[label], 1);
    EXPECT_EQ(paints[changed], 1);
}

} // namespace
