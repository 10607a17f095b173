// A host for toolbar tests: an owner window whose procedure records what
// the toolbar tells it, a module with a 16-colour glyph strip, the mouse
// driven through the platform's input injection and a message pump, and
// the screen's pixels with the colours the button looks should give them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "kextbar.h"
#include "row_layout.h"
#include "w16host.h"
#include "w16test.h"

// What the owner saw, in order; the toolbar's own paints are interleaved
// as two pseudo-messages: painted at once (UpdateWindow, a sent WM_PAINT)
// or later (a WM_PAINT from the message loop).
struct Event {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};
bool operator==(const Event& a, const Event& b);
void PrintTo(const Event& e, std::ostream* os);

constexpr UINT kPaintNow = 0x7F00;
constexpr UINT kPaintLater = 0x7F01;

constexpr WORD kToolbarId = 100;

Event BeginDrag(int16_t idCommand);
Event EndDrag(int16_t idCommand);
Event Command(int16_t idCommand);
Event MenuSelect(int16_t idCommand);
Event PaintNow();
Event PaintLater();

// Glyph strip resource kStripId of the test module: kStripGlyphs glyphs of
// 16 x 15 light grey pixels with a red square of kInk x kInk pixels at
// (kInkAt, kInkAt) in each glyph. Red maps to no system colour.
constexpr WORD kStripId = 7;
constexpr int kStripGlyphs = 4;
constexpr int kInkAt = 6;
constexpr int kInk = 4;
constexpr COLORREF kRed = RGB(255, 0, 0);

TBBUTTON Button(int16_t iBitmap, int16_t idCommand, BYTE fsState = TBSTATE_ENABLED,
                BYTE fsStyle = TBSTYLE_BUTTON);
TBBUTTON Separator(int16_t iWidth);

// How a button should look, from the painting rules.
enum class Look { Flat, Raised, Sunken, Checked, Disabled };

class ToolbarTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A toolbar of the owner, with the test strip and these records.
    HWND MakeToolbar(const std::vector<TBBUTTON>& buttons);

    // Dispatches every queued message, paints included.
    void Pump();
    // Mouse events at a point of the toolbar's client area, each followed
    // by a pump. Every press comes a second after the last one, so that no
    // two presses make a double click unless a test asks for one.
    void Move(int x, int y);
    void Down(int x, int y);
    void Up(int x, int y);
    void Click(int x, int y);
    void AdvanceClock(DWORD dwMilliseconds);

    // Left edge of a button in the toolbar's client area (its row starts at
    // y = 2) and a point inside it.
    static int ButtonX(int iSlot) {
        return testsupport::kRowLeft + testsupport::kButtonStep * iSlot;
    }
    static int CentreX(int iSlot) { return ButtonX(iSlot) + 11; }
    static constexpr int kRowY = testsupport::kRowTop;
    static constexpr int kCentreY = 12;

    COLORREF Pixel(int x, int y) const;  // toolbar client coordinates
    // Checks the button whose rectangle starts at (x, kRowY).
    void ExpectLook(int x, Look look) const;

    BYTE State(int16_t idCommand) const;
    std::vector<Event> TakeEvents();

    HWND owner = 0;
    HWND toolbar = 0;
    HINSTANCE hModule = 0;
    std::vector<Event> events;
    // Runs inside the owner's procedure for every WM_COMMAND and
    // WM_MENUSELECT, after the event is recorded.
    std::function<void(const Event&)> onNotify;
    // What the owner answers to the messages it records.
    LRESULT ownerResult = 0;
    // WM_ERASEBKGND messages the toolbar received.
    int erases = 0;

private:
    static LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static void Hook(void* self, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, int depth);
    void Inject(int kind, int x, int y);

    int hookId_ = 0;
    int gdiObjects_ = 0;
    int localBlocks_ = 0;
    int windows_ = 0;
    DWORD clock_ = 100000;
};
