// A window shaped like a toolbar (one window word holding a header block of
// the local heap) on which the model operations run as the window
// procedure runs them, with helpers to build headers and watch repaints.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "model/model.h"
#include "w16test.h"

inline bool operator==(const TBBUTTON& a, const TBBUTTON& b) {
    return a.iBitmap == b.iBitmap && a.idCommand == b.idCommand && a.fsState == b.fsState &&
           a.fsStyle == b.fsStyle;
}
void PrintTo(const TBBUTTON& b, std::ostream* os);

inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
void PrintTo(const RECT& rc, std::ostream* os);

inline TBBUTTON Button(int16_t id, BYTE fsState = TBSTATE_ENABLED, BYTE fsStyle = TBSTYLE_BUTTON,
                       int16_t iBitmap = 0) {
    return TBBUTTON{iBitmap, id, fsState, fsStyle};
}

inline TBBUTTON Separator(int16_t iWidth, int16_t id = 0) {
    return TBBUTTON{iWidth, id, 0, TBSTYLE_SEP};
}

// What a window was asked to repaint since the last TakeRepaint.
struct Repaint {
    std::optional<RECT> rcUpdate;  // bounding box of the update region; none when empty
    bool fErase = false;           // whether painting it erases the background
};

class ModelTest : public ::testing::Test {
protected:
    static constexpr int kClientWidth = 400;
    static constexpr int kClientHeight = 27;

    void SetUp() override;
    void TearDown() override;

    // The header as the window procedure reads it: from window word 0.
    kextbar::TBHDR* Hdr() const;
    WORD HdrNear() const { return GetWindowWord(hwnd_, 0); }

    // Replaces the header with a fresh block that holds `records`, placed
    // directly rather than through InsertButtons.
    void SetRecords(const std::vector<TBBUTTON>& records);
    std::vector<TBBUTTON> Records() const;

    // Tracking pointers by record number; -1 stands for null.
    void SetTracking(int iCapture, int iHover);
    int RecordOf(w16::NearPtr<TBBUTTON> pButton) const;

    // Reports and clears what was invalidated since the last call.
    Repaint TakeRepaint();
    static RECT WholeClient() { return RECT{0, 0, kClientWidth, kClientHeight}; }

    HWND hwnd_ = 0;

private:
    int nBlocksBefore_ = 0;
};
