#include "tests/platform/hge/memory/newceiling.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> gCeiling{SIZE_MAX};
std::atomic<std::size_t> gLargest{0};

void* Allocate(std::size_t bytes) noexcept {
    std::size_t largest = gLargest.load(std::memory_order_relaxed);
    while (bytes > largest && !gLargest.compare_exchange_weak(largest, bytes)) {
    }
    if (bytes > gCeiling.load(std::memory_order_relaxed)) {
        return nullptr;
    }
    return std::malloc(bytes == 0 ? 1 : bytes);
}

void* AllocateOrThrow(std::size_t bytes) {
    void* p = Allocate(bytes);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}

}  // namespace

namespace hgetest {

NewCeiling::NewCeiling(std::size_t bytes) {
    gLargest = 0;
    gCeiling = bytes;
}

NewCeiling::~NewCeiling() {
    gCeiling = SIZE_MAX;
}

std::size_t NewCeiling::largest() const {
    return gLargest;
}

}  // namespace hgetest

// Every form that pairs with another, so no block is freed by a form other
// than the one that made it (the sanitizers check that).
void* operator new(std::size_t bytes) {
    return AllocateOrThrow(bytes);
}
void* operator new[](std::size_t bytes) {
    return AllocateOrThrow(bytes);
}
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
    return Allocate(bytes);
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
    return Allocate(bytes);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
