// Free lists of event storage by size, one set per thread.
#include "session/EventPool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A kept block reads as freed memory until it is taken again.
#define KEPT_HIDE(block, bytes) ASAN_POISON_MEMORY_REGION(block, bytes)
#define KEPT_SHOW(block, bytes) ASAN_UNPOISON_MEMORY_REGION(block, bytes)
#else
#define KEPT_HIDE(block, bytes) static_cast<void>(0)
#define KEPT_SHOW(block, bytes) static_cast<void>(0)
#endif

namespace {

constexpr std::size_t kGrain = 16;  // operator new's alignment: every kept size keeps it
constexpr std::size_t kLargest = 512;
constexpr std::size_t kSizes = kLargest / kGrain;
// A burst of events (a load, a war's first day) is not kept beyond this many of one size.
constexpr int kKeptMost = 8192;

struct FreeBlock {
  FreeBlock* next;
};

// Trivial, so it outlives every other object of its thread: what is given back after the
// releaser ran goes straight to operator delete.
struct Lists {
  FreeBlock* head[kSizes];
  int count[kSizes];
  bool closed;
};
thread_local Lists tLists;

struct Releaser {
  ~Releaser() {
    Lists& lists = tLists;
    lists.closed = true;
    for (std::size_t s = 0; s < kSizes; ++s) {
      while (FreeBlock* block = lists.head[s]) {
        KEPT_SHOW(block, (s + 1) * kGrain);
        lists.head[s] = block->next;
        ::operator delete(block);
      }
      lists.count[s] = 0;
    }
  }
};
thread_local Releaser tReleaser;

std::size_t SizeIndex(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

}  // namespace

void* EventPool::Take(std::size_t bytes) {
  if (bytes == 0 || bytes > kLargest) return ::operator new(bytes);
  const std::size_t s = SizeIndex(bytes);
  Lists& lists = tLists;
  if (FreeBlock* block = lists.head[s]) {
    KEPT_SHOW(block, (s + 1) * kGrain);
    lists.head[s] = block->next;
    --lists.count[s];
    return block;
  }
  return ::operator new((s + 1) * kGrain);
}

void EventPool::Give(void* block, std::size_t bytes) noexcept {
  if (block == nullptr) return;
  Lists& lists = tLists;
  if (bytes == 0 || bytes > kLargest || lists.closed) {
    ::operator delete(block);
    return;
  }
  const std::size_t s = SizeIndex(bytes);
  if (lists.count[s] >= kKeptMost) {
    ::operator delete(block);
    return;
  }
  // The first block kept of a size makes sure the thread releases its lists at its end.
  if (lists.count[s] == 0) static_cast<void>(&tReleaser);
  auto* free = static_cast<FreeBlock*>(block);
  free->next = lists.head[s];
  lists.head[s] = free;
  ++lists.count[s];
  KEPT_HIDE(block, (s + 1) * kGrain);
}
