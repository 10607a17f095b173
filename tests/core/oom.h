// Running the platform's C entry points out of memory: a driver that
// refuses each allocation of a call in turn, and a fixture that checks
// that every test leaves no window, GDI object, local block or loaded
// resource behind.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>

#include "failing_new.h"
#include "w16test.h"
#include "win16.h"

namespace oom {

// Calls step(nth) for nth = 1, 2, 3... for as long as it reports that its
// nth allocation was refused, so that every allocation the call makes is
// refused once (a step arms failing::Arm(nth) around the call alone and
// leaves the platform as it found it). Gives the number of runs that were
// refused one.
template <class Step>
std::size_t EachAllocation(Step&& step) {
    constexpr std::size_t kMost = 10000;
    std::size_t nth = 1;
    while (step(nth)) {
        if (++nth > kMost) {
            ADD_FAILURE() << "the call never completes";
            break;
        }
    }
    return nth - 1;
}

// The live objects the test counts.
struct Counts {
    int windows, gdiObjects, localBlocks, loadedResources;

    static Counts Now() {
        return {W16CountWindows(), W16CountGdiObjects(), W16CountLocalBlocks(),
                W16CountLoadedResources()};
    }
    bool operator==(const Counts& o) const {
        return windows == o.windows && gdiObjects == o.gdiObjects && localBlocks == o.localBlocks &&
               loadedResources == o.loadedResources;
    }
};

void PrintTo(const Counts& c, std::ostream* os);

// A window class "OomWindow" of instance kInstance whose procedure is
// DefWindowProc, white backgrounds.
constexpr HINSTANCE kInstance = 0x0E00;
constexpr char kClass[] = "OomWindow";

class OutOfMemory : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A shown top-level window with nothing left to paint.
    HWND Top(int x, int y, int cx, int cy);

private:
    Counts start_{};
};

}  // namespace oom
