// Replacement operator new and delete that count this thread's allocations, so
// a test can show that a call allocates nothing.
//
// Replacement allocation functions may not be inline, so this header defines
// them outright: include it in exactly one source file of a test program.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#ifdef _WIN32
#include <malloc.h>
#endif

namespace counting_allocator {

thread_local bool t_counting = false;
thread_local long t_allocations = 0;
thread_local std::size_t t_largest = 0;  // the largest block asked for while counting

void Counted(std::size_t size) {
  if (!t_counting) return;
  ++t_allocations;
  if (size > t_largest) t_largest = size;
}

void* Allocate(std::size_t size) {
  Counted(size);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  Counted(size);
  const auto align = static_cast<std::size_t>(alignment);
  const std::size_t rounded = (size + align - 1) / align * align;
#ifdef _WIN32
  // Windows' C library has no aligned_alloc: its aligned blocks come from
  // _aligned_malloc and must go back through _aligned_free.
  if (void* p = _aligned_malloc(rounded == 0 ? align : rounded, align)) return p;
#else
  if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return p;
#endif
  throw std::bad_alloc();
}

void FreeAligned(void* p) noexcept {
#ifdef _WIN32
  _aligned_free(p);
#else
  std::free(p);
#endif
}

// Counts the allocations made on this thread while it lives.
class AllocationCounter {
 public:
  AllocationCounter() {
    t_allocations = 0;
    t_largest = 0;
    t_counting = true;
  }
  ~AllocationCounter() { t_counting = false; }
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;
  long Count() const { return t_allocations; }
  // The largest single block asked for, in bytes.
  std::size_t Largest() const { return t_largest; }
};

}  // namespace counting_allocator

void* operator new(std::size_t size) { return counting_allocator::Allocate(size); }
void* operator new[](std::size_t size) { return counting_allocator::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return counting_allocator::Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return counting_allocator::Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return counting_allocator::AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return counting_allocator::AllocateAligned(size, alignment);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { counting_allocator::FreeAligned(p); }
void operator delete[](void* p, std::align_val_t) noexcept { counting_allocator::FreeAligned(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { counting_allocator::FreeAligned(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { counting_allocator::FreeAligned(p); }
