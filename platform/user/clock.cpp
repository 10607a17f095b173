// The platform clock: a monotonic real clock in milliseconds, or, once a
// host or a test has set the time, exactly the time set.
#include <chrono>

#include "messages.h"
#include "w16host.h"

namespace w16 {
namespace user {
namespace {

bool g_manual = false;
DWORD g_manualTime = 0;
DWORD g_lastMessageTime = 0;

}  // namespace

DWORD Now() {
    if (g_manual) return g_manualTime;
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point start = Clock::now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    return static_cast<DWORD>(ms.count());
}

void SetMessageTime(DWORD time) { g_lastMessageTime = time; }

}  // namespace user
}  // namespace w16

extern "C" {

void W16SetTime(DWORD dwMilliseconds) {
    w16::user::g_manual = true;
    w16::user::g_manualTime = dwMilliseconds;
}

DWORD WINAPI GetTickCount(void) { return w16::user::Now(); }

LONG WINAPI GetMessageTime(void) { return static_cast<LONG>(w16::user::g_lastMessageTime); }

}  // extern "C"
