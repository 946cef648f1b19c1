// Tests of the kept node storage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "core/List.h"
#include "core/NodePool.h"

namespace {

TEST(NodePool, NodesOfMixedSizesAreAlignedAndApart) {
  // Sizes that share a step (17 and 24), sizes a step apart, the largest kept and one above it.
  const std::vector<size_t> sizes = {8, 17, 24, 32, 40, 64, 65, 120, 128, 129, 400};
  std::vector<std::pair<char*, size_t>> taken;
  for (int round = 0; round < 50; ++round)
    for (size_t bytes : sizes) {
      auto* node = static_cast<char*>(NodePool::Take(bytes));
      ASSERT_EQ(reinterpret_cast<uintptr_t>(node) % NodePool::kAlignment, 0u);
      std::memset(node, static_cast<int>(taken.size() & 0xff), bytes);
      taken.emplace_back(node, bytes);
    }
  // No two nodes overlap, and each still holds what was written into it.
  std::vector<std::pair<char*, size_t>> byAddress = taken;
  std::sort(byAddress.begin(), byAddress.end());
  for (size_t i = 1; i < byAddress.size(); ++i)
    EXPECT_LE(byAddress[i - 1].first + byAddress[i - 1].second, byAddress[i].first);
  for (size_t i = 0; i < taken.size(); ++i)
    for (size_t b = 0; b < taken[i].second; ++b)
      ASSERT_EQ(static_cast<unsigned char>(taken[i].first[b]), i & 0xff);
  for (auto& [node, bytes] : taken) NodePool::Give(node, bytes);
}

TEST(NodePool, AGivenNodeServesTheNextOfItsSizeOnly) {
  if (!NodePool::kPooled)
    GTEST_SKIP() << "the address checker's builds take every node from the heap";
  void* node = NodePool::Take(32);
  NodePool::Give(node, 32);
  // Another size does not take it; its own size (or one of the same step) does.
  void* other = NodePool::Take(48);
  EXPECT_NE(other, node);
  void* again = NodePool::Take(27);
  EXPECT_EQ(again, node);
  NodePool::Give(other, 48);
  NodePool::Give(again, 27);
}

TEST(NodePool, NodesMadeInARowLieSideBySide) {
  if (!NodePool::kPooled)
    GTEST_SKIP() << "the address checker's builds take every node from the heap";
  // A list filled at once (a unit's divisions as a game loads) has its cells next to each other,
  // two to a cache line, whatever else was made between them: blocks from the heap and nodes of
  // another size. On a thread of its own, whose free lists hold nothing given back yet.
  int adjacent = -1;
  std::thread fresh([&adjacent] {
    CList<int*> list;
    CList<std::pair<double, double>> other;
    std::vector<int> values(64);
    std::vector<void*> unrelated;
    for (int& value : values) {
      list.AddTail(&value);
      other.AddTail({1.0, 2.0});
      unrelated.push_back(::operator new(48));
    }
    adjacent = 0;
    for (auto it = list.Head(); !it.Next().IsNone(); it = it.Next())
      if (reinterpret_cast<uintptr_t>(it.Next().GetNode()) ==
          reinterpret_cast<uintptr_t>(it.GetNode()) + sizeof(*it.GetNode()))
        ++adjacent;
    for (void* block : unrelated) ::operator delete(block);
  });
  fresh.join();
  // A slab may end within the run: at most one step is not to the neighbour.
  EXPECT_GE(adjacent, 62);
}

TEST(NodePool, ANodeGivenBackOnAnotherThreadStaysGoodStorageThere) {
  std::vector<void*> nodes;
  for (int i = 0; i < 100; ++i) nodes.push_back(NodePool::Take(32));
  std::thread other([&nodes] {
    for (void* node : nodes) NodePool::Give(node, 32);
    // The other thread's lists serve them again, each whole.
    for (int i = 0; i < 100; ++i) {
      auto* node = static_cast<char*>(NodePool::Take(32));
      std::memset(node, 0x5a, 32);
      NodePool::Give(node, 32);
    }
  });
  other.join();
}

}  // namespace
