// The heap on large pages: what the kernel's transparent huge pages offer a program that asks.
#include "WindowsCompat/HeapPages.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <malloc.h>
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

// Set once the heap was grown by its stretch on large pages.
bool gReserved = false;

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

void ReserveHeapOnLargePages() {
  if (gReserved) return;
  gReserved = true;
  // The full world and its days fill a little over 100 MB; growing past the stretch takes 64 MB
  // at a time, which the daily call asks onto large pages while still mostly untouched.
  constexpr int kStretch = 256 << 20;
  constexpr int kGrowth = 64 << 20;
  // Blocks the world frees are used again from the heap on pages already large, rather than
  // mapped afresh each time; nothing is given back, so no stretch is moved twice.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 2 * kStretch);
  mallopt(M_TOP_PAD, kStretch);
  // A block larger than the heap has spare makes it grow, by the stretch on top of the block;
  // held in a volatile so that the compiler keeps the pair of calls.
  void* volatile block = std::malloc(size_t{16} << 20);
  std::free(block);
  KeepHeapOnLargePages();
  mallopt(M_TOP_PAD, kGrowth);
}

void ReadyHeapRoom() {
  if (!gReserved) return;
  // The free top of the heap starts where the part in use ends; the room stops at the heap's end.
  const uintptr_t start = reinterpret_cast<uintptr_t>(gHeapStart);
  const uintptr_t end = reinterpret_cast<uintptr_t>(Top());
  const size_t spare = mallinfo2().keepcost;
  if (spare == 0 || spare > end - start) return;
  const uintptr_t used = end - spare;
  const uintptr_t first = (used + kLargePage - 1) & ~(kLargePage - 1);
  // As much room as the part in use: the full world grows by about four fifths of what it holds
  // at the start over a whole campaign, and a stretch first touched in a game hour can wait tens
  // of milliseconds for the kernel to gather a free large page.
  const uintptr_t last = std::min(end, used + (used - start)) & ~(kLargePage - 1);
  if (last <= first) return;
  // Made as if written, keeping what is there: the kernel gives the room its large pages now.
  // A kernel without this request leaves the room to be made as the world grows into it.
  madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
}

#else

void KeepOnLargePages(void*, void*) {}
void KeepHeapOnLargePages() {}
void ReserveHeapOnLargePages() {}
void ReadyHeapRoom() {}

#endif

}  // namespace Kestrel
