/*
 * Hands out handles round-robin from next_, wrapping back to kFirst, and keeps a count of live
 * handles for each kind.
 */
#include "handles.h"

namespace w16 {

uint16_t HandleTable::Add(Kind kind, void* object) {
    const uint32_t range = 65536 - kFirst;
    // At most one full lap, so Add returns 0 when every slot from kFirst up is taken.
    for (uint32_t tries = 0; tries < range; ++tries) {
        uint32_t candidate = next_;
        next_ = next_ + 1 < 65536 ? next_ + 1 : kFirst;
        Entry& e = entries_[candidate];
        if (e.kind == Kind::None) {
            e.kind = kind;
            e.object = object;
            ++counts_[static_cast<int>(kind)];
            return static_cast<uint16_t>(candidate);
        }
    }
    return 0;
}

void HandleTable::Remove(uint16_t handle) {
    Entry& e = entries_[handle];
    if (e.kind == Kind::None) return;
    --counts_[static_cast<int>(e.kind)];
    e = Entry{};
}

HandleTable g_handleTable;

}  // namespace w16
