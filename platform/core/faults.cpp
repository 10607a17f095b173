/*
 * Counts every call of each faultable operation and fails only the one scheduled call.
 * W16FailNthCall arms a call number relative to the calls already made, and CallFails disarms it
 * as it fires, so each schedule fails a single call.
 */
#include "faults.h"

#include "w16test.h"

namespace w16 {
namespace {

struct OpState {
    unsigned long calls = 0;
    unsigned long failAt = 0;  // call number that fails; 0: none scheduled
};

OpState g_ops[W16_OP_COUNT];

}  // namespace

bool CallFails(int op) {
    if (op < 0 || op >= W16_OP_COUNT) return false;
    OpState& s = g_ops[op];
    ++s.calls;
    if (s.failAt != 0 && s.calls == s.failAt) {
        s.failAt = 0;
        return true;
    }
    return false;
}

}  // namespace w16

extern "C" {

void W16FailNthCall(int nOp, unsigned nCall) {
    if (nOp < 0 || nOp >= W16_OP_COUNT) return;
    w16::OpState& s = w16::g_ops[nOp];
    // nCall counts from now: with 5 calls made, nCall 2 fails the 7th call, and 0 cancels the
    // schedule.
    s.failAt = nCall == 0 ? 0 : s.calls + nCall;
}

void W16ClearFailures(void) {
    for (auto& s : w16::g_ops) s.failAt = 0;
}

unsigned long W16CallCount(int nOp) {
    return nOp >= 0 && nOp < W16_OP_COUNT ? w16::g_ops[nOp].calls : 0;
}

const char* W16OpName(int nOp) {
    static const char* const names[W16_OP_COUNT] = {
        "LocalAlloc", "LocalReAlloc", "DC",           "Bitmap",       "Brush",
        "Region",     "FindResource", "LoadResource", "LockResource", "Window"};
    return nOp >= 0 && nOp < W16_OP_COUNT ? names[nOp] : "?";
}

}  // extern "C"
