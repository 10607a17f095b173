// Shared set-up of the window-manager tests: two window classes whose
// procedure defers to a per-test handler, a message recorder, screen
// reads, and a check that every test leaves no window or GDI object.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "w16host.h"
#include "w16test.h"
#include "win16.h"

namespace usertest {

constexpr HINSTANCE kInstance = 0x0F00;
constexpr const char* kDblClass = "UserTestDbl";      // CS_DBLCLKS, COLOR_WINDOW background
constexpr const char* kPlainClass = "UserTestPlain";  // no CS_DBLCLKS, COLOR_BTNFACE
constexpr int kExtraBytes = 6;

struct Message {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    int depth;
    bool operator==(const Message& o) const {
        return hwnd == o.hwnd && msg == o.msg && wParam == o.wParam && lParam == o.lParam;
    }
};

// Logs every message that reaches a window procedure.
class Recorder {
public:
    Recorder();
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    const std::vector<Message>& Log() const { return log_; }
    // Message numbers that reached hwnd, in order.
    std::vector<UINT> To(HWND hwnd) const;
    // Every message with this number, in order.
    std::vector<Message> Of(UINT msg) const;
    void Clear() { log_.clear(); }

private:
    static void Hook(void* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, int depth);
    std::vector<Message> log_;
    int id_ = 0;
};

// The answer of a handler; std::nullopt passes the message to DefWindowProc.
using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

class UserTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND MakeTop(int x, int y, int cx, int cy, DWORD style = WS_VISIBLE,
                 const char* cls = kDblClass);
    HWND MakeChild(HWND parent, int x, int y, int cx, int cy, DWORD style = WS_VISIBLE, WORD id = 1,
                   const char* cls = kDblClass);
    // Dispatches messages until the queue and all painting are done.
    void Pump();
    // Empties the queue without dispatching.
    void Drain();

    static COLORREF Pixel(int x, int y);
    // Fills a rectangle of the screen, outside any window's painting.
    static void FillScreen(const RECT& r, COLORREF color);

    Handler handler;

private:
    int gdiBefore_ = 0;
    std::vector<HWND> made_;
};

}  // namespace usertest
