// The heap on large pages: what the kernel's transparent huge pages offer a program that asks.
#include "WindowsCompat/HeapPages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace Kestrel {

#if defined(__linux__)

namespace {

constexpr uintptr_t kLargePage = uintptr_t{2} << 20;

void* Top() { return sbrk(0); }

// The heap's first byte as the program starts: what is below it is the program's own data.
void* const gHeapStart = Top();

}  // namespace

void KeepOnLargePages(void* from, void* to) {
  const uintptr_t first = (reinterpret_cast<uintptr_t>(from) + kLargePage - 1) & ~(kLargePage - 1);
  const uintptr_t last = reinterpret_cast<uintptr_t>(to) & ~(kLargePage - 1);
  if (last <= first) return;
  // Only asked for: the kernel's own thread moves the pages in use at its pace, on another
  // processor. Moving them now would stall the caller for up to a second on some machines.
  madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void KeepHeapOnLargePages() { KeepOnLargePages(gHeapStart, Top()); }

#else

void KeepOnLargePages(void*, void*) {}
void KeepHeapOnLargePages() {}

#endif

}  // namespace Kestrel
