// Free lists and slabs of nodes, by size in steps of 8 bytes, one set per thread. What they hold
// is never given back: a list or a tree freed is soon followed by the next one of its size.
#include "core/NodePool.h"

#include <new>

namespace {

constexpr std::size_t kStep = NodePool::kAlignment;
constexpr std::size_t kSizes = NodePool::kLargest / kStep;
constexpr std::size_t kSlab = 64 * 1024;

struct FreeNode {
  FreeNode* next;
};

// Trivial, so that it needs no destructor at the thread's end. Each size has its slab: nodes of
// one size made in a row lie side by side, whatever other sizes were made between them.
struct Pool {
  FreeNode* free[kSizes];
  char* cursor[kSizes];
  char* end[kSizes];
};
thread_local Pool tPool;

bool Pooled(std::size_t bytes) {
  return NodePool::kPooled && bytes != 0 && bytes <= NodePool::kLargest;
}

std::size_t SizeIndex(std::size_t bytes) { return (bytes + kStep - 1) / kStep - 1; }

}  // namespace

void* NodePool::Take(std::size_t bytes) {
  if (!Pooled(bytes)) return ::operator new(bytes);
  const std::size_t s = SizeIndex(bytes);
  Pool& pool = tPool;
  if (FreeNode* node = pool.free[s]) {
    pool.free[s] = node->next;
    return node;
  }
  const std::size_t rounded = (s + 1) * kStep;
  if (static_cast<std::size_t>(pool.end[s] - pool.cursor[s]) < rounded) {
    pool.cursor[s] = static_cast<char*>(::operator new(kSlab));
    pool.end[s] = pool.cursor[s] + kSlab;
  }
  void* node = pool.cursor[s];
  pool.cursor[s] += rounded;
  return node;
}

void NodePool::Give(void* node, std::size_t bytes) noexcept {
  if (node == nullptr) return;
  if (!Pooled(bytes)) {
    ::operator delete(node);
    return;
  }
  const std::size_t s = SizeIndex(bytes);
  Pool& pool = tPool;
  auto* freed = static_cast<FreeNode*>(node);
  freed->next = pool.free[s];
  pool.free[s] = freed;
}
