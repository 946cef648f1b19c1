#pragma once
// Kept storage for small nodes: the cells of the linked lists and the nodes of the script trees.
// A game walks its lists of units, divisions, provinces and plans thousands of times an hour, and
// a saved game makes and frees millions of tree nodes. Nodes taken from dense slabs of their own
// size lie beside each other, where nodes from the general heap lie among the objects made at the
// same time.
#include <cstddef>

namespace NodePool {

// Whether nodes are kept at all. The address sanitizer's builds take every node from the heap,
// where it sees the use of a freed one.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPooled = false;
#else
inline constexpr bool kPooled = true;
#endif

// The largest node kept; larger ones come from operator new.
inline constexpr std::size_t kLargest = 128;
// The alignment of every kept node.
inline constexpr std::size_t kAlignment = 8;

// Storage for one node of the given size.
void* Take(std::size_t bytes);

// Takes back what Take gave for the same size. A node may be given back on another thread than
// the one that took it: slabs are never released, so the node stays good storage there.
void Give(void* node, std::size_t bytes) noexcept;

}  // namespace NodePool
