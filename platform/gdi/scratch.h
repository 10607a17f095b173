// Room for pixels that a drawing call needs for a moment: on the stack up
// to kLocal pixels, from the heap past that, so that the usual blits and
// spans never allocate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace w16 {
namespace gdi {

template <std::size_t kLocal>
class Scratch {
public:
    Scratch() = default;
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    // Room for `count` pixels, valid until the next call; can run out of
    // memory (std::bad_alloc) past kLocal.
    uint32_t* Get(std::size_t count) {
        if (count <= kLocal) return local_;
        if (heap_.size() < count) heap_.resize(count);
        return heap_.data();
    }

private:
    uint32_t local_[kLocal];
    std::vector<uint32_t> heap_;
};

}  // namespace gdi
}  // namespace w16
