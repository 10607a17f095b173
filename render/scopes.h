// Pairs of platform calls that must match, as scope objects: the second call
// of the pair runs when the scope ends, on every path out of it, so drawing
// code can return early and still read top to bottom. Each scope makes
// exactly the calls the open-coded pair would, in the same order.
#pragma once

#include "win16.h"

namespace kextbar {

// BeginPaint on construction, EndPaint at the end, whatever BeginPaint gave.
class PaintScope {
public:
    explicit PaintScope(HWND hWnd) : hWnd_(hWnd), hdc_(BeginPaint(hWnd, &ps_)) {}
    ~PaintScope() { EndPaint(hWnd_, &ps_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

    // The context to paint in; 0 when BeginPaint had none.
    HDC Dc() const { return hdc_; }

private:
    HWND hWnd_;
    PAINTSTRUCT ps_;
    HDC hdc_;
};

// Holds what a selection displaced from hdc and selects it back at the
// end; a failed selection (0) has nothing to put back.
//     const RestoreSelection brush(hdc, SelectObject(hdc, hbr));
//     if (!brush) return;
class RestoreSelection {
public:
    RestoreSelection(HDC hdc, HGDIOBJ hgdiobjOld) : hdc_(hdc), hgdiobjOld_(hgdiobjOld) {}
    ~RestoreSelection() {
        if (hgdiobjOld_) SelectObject(hdc_, hgdiobjOld_);
    }
    RestoreSelection(const RestoreSelection&) = delete;
    RestoreSelection& operator=(const RestoreSelection&) = delete;

    explicit operator bool() const { return hgdiobjOld_ != 0; }

private:
    HDC hdc_;
    HGDIOBJ hgdiobjOld_;
};

// A GDI object or a memory context that the scope made, deleted at its end
// (nothing when making it failed and gave 0):
//     const OwnedObject brush(CreateSolidBrush(rgb));
//     const OwnedDC mem(CreateCompatibleDC(hdc));
template <class Handle, BOOL (*Delete)(Handle)>
class Owned {
public:
    explicit Owned(Handle h) : h_(h) {}
    ~Owned() {
        if (h_) Delete(h_);
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

    Handle Get() const { return h_; }

private:
    Handle h_;
};

using OwnedObject = Owned<HGDIOBJ, DeleteObject>;
using OwnedDC = Owned<HDC, DeleteDC>;

// The screen's context from GetDC(NULL), given back with ReleaseDC(NULL, ...)
// at the end, also when GetDC failed and returned 0.
class ScreenDC {
public:
    ScreenDC() : hdc_(GetDC(0)) {}
    ~ScreenDC() { ReleaseDC(0, hdc_); }
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;

    HDC Get() const { return hdc_; }

private:
    HDC hdc_;
};

}  // namespace kextbar
