// No C++ exception leaves the platform through its C entry points. The only
// exceptions the platform's own code can meet are a lack of memory
// (std::bad_alloc, or std::length_error from a container asked to grow
// past its limit); each entry point that can allocate runs its work through
// NoThrow, which turns them into the call's documented failure result. The
// work is written so that a failure leaves the state as it was: objects are
// complete before they get a handle, and a change is built aside before it
// replaces the old state.
#pragma once

#include <new>
#include <stdexcept>

namespace w16 {

// body(), or `failure` when body runs out of memory. Any other exception
// would be a bug: it ends the program here rather than crossing into C.
template <class R, class F>
R NoThrow(R failure, F&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return failure;
    } catch (const std::length_error&) {
        return failure;
    }
}

// For calls without a result, and for work done at best (a repaint after a
// change that already stands): a lack of memory leaves the rest undone.
template <class F>
void NoThrow(F&& body) noexcept {
    try {
        body();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
}

}  // namespace w16
