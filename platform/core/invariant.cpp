/*
 * Reports the broken rule on stderr, flushed before abort ends the process.
 */
#include "invariant.h"

#include <cstdio>
#include <cstdlib>

namespace w16 {

void InvariantFailed(const char* what, const char* rule, const char* file, int line) noexcept {
    std::fprintf(stderr, "%s: invariant broken: %s (%s:%d)\n", what, rule, file, line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace w16
