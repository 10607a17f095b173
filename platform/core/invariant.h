// Checks of the rules a structure keeps between operations. They are
// compiled in only where KEXTBAR_CHECK_INVARIANTS is defined (the sanitizer
// build), and a broken rule stops the program at once, naming the rule, so
// that the operation that broke it is still on the stack.
#pragma once

namespace w16 {

// Writes "<what>: invariant broken: <rule> (file:line)" to stderr and aborts.
[[noreturn]] void InvariantFailed(const char* what, const char* rule, const char* file,
                                  int line) noexcept;

}  // namespace w16

// `broken` names the first broken rule, or is nullptr when all hold; it is
// not evaluated at all unless the checks are compiled in.
#ifdef KEXTBAR_CHECK_INVARIANTS
#define W16_CHECK_INVARIANT(what, broken)                                      \
    do {                                                                       \
        if (const char* w16BrokenRule = (broken))                              \
            ::w16::InvariantFailed((what), w16BrokenRule, __FILE__, __LINE__); \
    } while (0)
#else
#define W16_CHECK_INVARIANT(what, broken) ((void)0)
#endif
