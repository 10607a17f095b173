// The rectangles of a region: a list that keeps up to four in the object
// itself and goes to the heap only past that, so that the regions of
// everyday drawing (a window, a button, an update of two) never allocate.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>

#include "rect.h"

namespace w16 {

class RectList {
public:
    RectList() noexcept = default;
    RectList(const RectList& o) { Append(o.begin(), o.end()); }
    RectList(RectList&& o) noexcept { swap(o); }
    // Whole or not at all: a copy that runs out of memory leaves the list
    // as it was.
    RectList& operator=(const RectList& o) {
        if (this != &o) {
            RectList copy(o);
            swap(copy);
        }
        return *this;
    }
    RectList& operator=(RectList&& o) noexcept {
        RectList taken(std::move(o));
        swap(taken);
        return *this;
    }

    const Rect* begin() const noexcept { return data(); }
    const Rect* end() const noexcept { return data() + size_; }
    Rect* begin() noexcept { return data(); }
    Rect* end() noexcept { return data() + size_; }
    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    const Rect& front() const noexcept { return data()[0]; }

    void clear() noexcept { size_ = 0; }
    // Room for n rectangles; running out of memory changes nothing.
    void reserve(std::size_t n) {
        if (n <= capacity_) return;
        std::unique_ptr<Rect[]> bigger(new Rect[n]);
        std::copy(begin(), end(), bigger.get());
        heap_ = std::move(bigger);
        capacity_ = n;
    }
    void push_back(const Rect& r) {
        if (size_ == capacity_) reserve(2 * capacity_);
        data()[size_++] = r;
    }
    // [first, last) at the end, whole or not at all. The range may not be
    // part of this list.
    void Append(const Rect* first, const Rect* last) {
        const std::size_t count = static_cast<std::size_t>(last - first);
        if (size_ + count > capacity_) reserve(std::max(size_ + count, 2 * capacity_));
        std::copy(first, last, end());
        size_ += count;
    }
    void swap(RectList& o) noexcept {
        std::swap(inline_, o.inline_);
        heap_.swap(o.heap_);
        std::swap(size_, o.size_);
        std::swap(capacity_, o.capacity_);
    }

private:
    static constexpr std::size_t kInline = 4;

    Rect* data() noexcept { return heap_ ? heap_.get() : inline_; }
    const Rect* data() const noexcept { return heap_ ? heap_.get() : inline_; }

    Rect inline_[kInline];
    std::unique_ptr<Rect[]> heap_;
    std::size_t size_ = 0;
    std::size_t capacity_ = kInline;
};

}  // namespace w16
