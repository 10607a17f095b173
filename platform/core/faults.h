// Scheduled failures of allocating operations, for tests (see w16test.h).
#pragma once

namespace w16 {

// Counts one call of operation `op` (a W16_OP_* value) and tells whether
// this call is the one scheduled to fail.
bool CallFails(int op);

}  // namespace w16
