/*
 * Replaces the program's operator new and delete. Arm sets how many allocations may pass before
 * one throws std::bad_alloc, Refuse counts them down on every call, and Disarm stops refusing and
 * reports whether any refusal happened. The nothrow forms turn the throw into nullptr. Every
 * delete frees with std::free, matching the malloc in Allocate.
 */
#include "failing_new.h"

#include <cstdlib>
#include <new>

namespace failing {
namespace {

bool g_armed = false;
bool g_andAfter = false;
bool g_refused = false;
std::size_t g_left = 0;  // allocations before the refused one

// With andAfter false a refusal disarms the counter, so only one allocation fails.
bool Refuse() {
    if (!g_armed) return false;
    if (g_left > 0) {
        --g_left;
        return false;
    }
    if (!g_andAfter) g_armed = false;
    g_refused = true;
    return true;
}

void* Allocate(std::size_t size) {
    if (Refuse()) throw std::bad_alloc();
    // malloc(0) may return null, so a request for zero bytes asks for one byte instead.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void Arm(std::size_t nth, bool andAfter) {
    // With nth 1 the very next allocation is refused.
    g_left = nth - 1;
    g_andAfter = andAfter;
    g_refused = false;
    g_armed = true;
}

bool Disarm() {
    g_armed = false;
    return g_refused;
}

}  // namespace failing

void* operator new(std::size_t size) { return failing::Allocate(size); }
void* operator new[](std::size_t size) { return failing::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return failing::Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
