// What the fuzz targets share: reading the input as a stream of numbers,
// a host around the toolbars (owner window, module, message pump), the
// invariants every toolbar keeps between messages, and the end-of-input
// check that nothing was left behind. A broken invariant stops the program
// with a message, which libFuzzer reports as a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kextbar.h"
#include "w16host.h"
#include "w16test.h"

namespace fuzz {

// Prints `what` and aborts when `ok` is false.
void Check(bool ok, const char* what);

// The input as a stream: every read past the end gives 0.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
    bool Empty() const { return p_ == end_; }
    size_t Left() const { return static_cast<size_t>(end_ - p_); }
    uint8_t U8() { return p_ < end_ ? *p_++ : 0; }
    uint16_t U16() { return static_cast<uint16_t>(U8() | (U8() << 8)); }
    uint32_t U32() { return U16() | (static_cast<uint32_t>(U16()) << 16); }
    // Up to n bytes, copied.
    std::vector<uint8_t> Bytes(size_t n);
    // The rest of the input.
    std::vector<uint8_t> Rest() { return Bytes(Left()); }

private:
    const uint8_t* p_;
    const uint8_t* end_;
};

// Dispatches what is queued, paints included, with a bound.
void Pump();

// Loads the library once, registers the owner class and notes the system
// colours; call first.
void StartHost();
// Puts the system colours back as StartHost found them, and makes the
// library forget the colours it saw, as at its load: every input starts
// from the same state.
void ResetColours();
// A visible top-level owner window whose procedure is `proc` (null: the
// default procedure).
HWND MakeOwner(WNDPROC proc);

// Live objects of the platform, to compare before and after one input.
struct LiveCounts {
    int gdiObjects, localBlocks, windows, loadedResources;
};
LiveCounts CountLive();
// Everything made for one input is gone again: the counts are back, no
// window holds the mouse, and the library's shared drawing objects are
// deleted (their reference counts at 0, or below 0 after a creation that
// failed while no toolbar held them).
void CheckNothingLeft(const LiveCounts& before);

// The invariants of a live toolbar between messages: window word 0 names a
// live block big enough for iNumButtons records, 0 <= iNumButtons <= 10919,
// the tracking pointers are null or on a record, the strip list is a live
// block of nBitmaps records, the owner is `owner`, and a toolbar holding
// the mouse capture tracks a press or a highlight.
void CheckToolbar(HWND toolbar, HWND owner);

}  // namespace fuzz
