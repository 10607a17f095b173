// The allocation functions of this test program (operator new and delete,
// replaced for the whole program), which a test can make refuse memory the
// way a machine that has run out does: by throwing std::bad_alloc from
// wherever the platform allocates (a vector growing, a string, a new
// object...). Unarmed, they allocate as usual.
#pragma once

#include <cstddef>

namespace failing {

// Counts allocations from now on and refuses the nth, and with `andAfter`
// every one after it too, until Disarm.
void Arm(std::size_t nth, bool andAfter = false);

// Stops refusing; gives whether an allocation was refused since Arm.
bool Disarm();

}  // namespace failing
