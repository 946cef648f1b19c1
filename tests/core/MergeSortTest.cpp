// Tests of the merge sort: its splits and merge rule seen through a comparator that counts values
// less than 1 apart as equal, stability under a strict comparator, and the skipped runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/MergeSort.h"

namespace {

struct Item {
  float value;
  int tag;
};

// Highest value first; values less than 1 apart compare equal (no strict order).
int Loose(const Item& a, const Item& b) { return static_cast<int>(b.value - a.value); }

std::vector<Item> Tagged(const std::vector<float>& values) {
  std::vector<Item> items;
  for (size_t i = 0; i < values.size(); ++i) items.push_back({values[i], static_cast<int>(i)});
  return items;
}

std::vector<float> Values(const std::vector<Item>& items) {
  std::vector<float> values;
  for (const Item& item : items) values.push_back(item.value);
  return values;
}

std::vector<Item> Sorted(std::vector<Item> items) {
  std::vector<Item> scratch(items.size());
  MergeSort(items.data(), items.size(), scratch.data(), Loose);
  return items;
}

std::vector<Item> SortedWithRuns(std::vector<Item> items) {
  std::vector<Item> scratch(items.size());
  std::vector<std::uint32_t> runs(items.size());
  MergeSort(items.data(), items.size(), scratch.data(), runs.data(), Loose,
            [](const Item& a, const Item& b) { return a.value == b.value; });
  return items;
}

struct LooseCase {
  std::vector<float> in;
  std::vector<float> out;
};

// Worked by hand: n items split into n / 2 and the rest, the left item taken while
// Loose(left, right) <= 0. A strict sort would give the values falling in every case.
const LooseCase kLooseCases[] = {
    {{}, {}},
    {{0.6f}, {0.6f}},
    // Equal: the left one stays first.
    {{0.0f, 0.6f}, {0.0f, 0.6f}},
    {{0.0f, 1.2f}, {1.2f, 0.0f}},
    // [0.0] and [0.6 1.2]: 0.0 ~ 0.6 takes 0.0 first, though 1.2 is above it.
    {{0.0f, 0.6f, 1.2f}, {0.0f, 0.6f, 1.2f}},
    {{1.2f, 0.6f, 0.0f}, {1.2f, 0.6f, 0.0f}},
    // [0.6] and [0.0 1.2] sorted to [1.2 0.0]: 0.6 ~ 1.2.
    {{0.6f, 0.0f, 1.2f}, {0.6f, 1.2f, 0.0f}},
    // [0.0] and [1.2 0.6]: 1.2 above 0.0 comes first, then 0.0 ~ 0.6.
    {{0.0f, 1.2f, 0.6f}, {1.2f, 0.0f, 0.6f}},
    {{1.2f, 0.0f, 0.6f}, {1.2f, 0.0f, 0.6f}},
    {{0.6f, 1.2f, 0.0f}, {0.6f, 1.2f, 0.0f}},
    // [0.0 0.6] and [1.2 1.8] each unchanged; both of the right are above 0.0.
    {{0.0f, 0.6f, 1.2f, 1.8f}, {1.2f, 1.8f, 0.0f, 0.6f}},
    // Five split 2 + 3 (3 + 2 would give 1.8 2.4 0.0 0.6 1.2).
    {{0.0f, 0.6f, 1.2f, 1.8f, 2.4f}, {1.2f, 1.8f, 2.4f, 0.0f, 0.6f}},
    // [-1 0.6] gives [0.6 -1]; [-1 -0.5 0.6]: [-0.5 0.6] gives [0.6 -0.5], then 0.6 before -1
    // and -1 ~ -0.5 keeps -1 first: [0.6 -1 -0.5]. Last 0.6 ~ 0.6, 0.6 above -1, -1 ~ -1, and
    // -0.5 stays behind -1, though above it.
    {{-1.0f, 0.6f, -1.0f, -0.5f, 0.6f}, {0.6f, 0.6f, -1.0f, -1.0f, -0.5f}},
    // A left run [-1 -1] against [0.0 0.6 1.2]: every one of these is taken before it.
    {{-1.0f, -1.0f, 0.0f, 0.6f, 1.2f}, {0.0f, 0.6f, 1.2f, -1.0f, -1.0f}},
    // [-0.5 1.0 -0.2] gives [1.0 -0.5 -0.2]; the run [-1 -1] goes after 1.0, as -1 ~ -0.5.
    {{-1.0f, -1.0f, -0.5f, 1.0f, -0.2f}, {1.0f, -1.0f, -1.0f, -0.5f, -0.2f}},
    // [0.5 2.0] gives [2.0 0.5]; 2.0 ~ 2.0 keeps it first, then the right run [2.0 2.0] whole.
    {{0.5f, 2.0f, 2.0f, 2.0f}, {2.0f, 2.0f, 2.0f, 0.5f}},
};

TEST(MergeSort, LooseComparatorGivesTheOrderOfTheMergeRule) {
  for (const LooseCase& c : kLooseCases) {
    EXPECT_EQ(Values(Sorted(Tagged(c.in))), c.out);
    EXPECT_EQ(Values(SortedWithRuns(Tagged(c.in))), c.out);
  }
}

// A small generator of its own, so the inputs are the same everywhere.
std::uint32_t Next(std::uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

TEST(MergeSort, StrictComparatorSortsStably) {
  std::uint32_t state = 7;
  for (int n : {1, 2, 3, 5, 8, 13, 64, 100, 593}) {
    std::vector<Item> items;
    for (int i = 0; i < n; ++i) items.push_back({static_cast<float>(Next(state) % 6), i});
    std::vector<Item> expected = items;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Item& a, const Item& b) { return a.value > b.value; });
    std::vector<Item> scratch(items.size());
    MergeSort(items.data(), items.size(), scratch.data(), [](const Item& a, const Item& b) {
      return a.value < b.value ? 1 : a.value > b.value ? -1 : 0;
    });
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(items[i].value, expected[i].value) << n << " " << i;
      EXPECT_EQ(items[i].tag, expected[i].tag) << n << " " << i;
    }
  }
}

// Runs of equal values skipped give the very order of the full merges, for runs of every length,
// at the ends and between other values, under the loose comparator.
TEST(MergeSort, SkippedRunsLeaveTheSameOrder) {
  std::uint32_t state = 11;
  const float kinds[] = {-1.0f, -1.0f, -1.0f, 0.0f, 0.0f, 0.4f, 1.2f, -0.8f, 2.0f, 3.5f};
  for (int n : {2, 3, 4, 7, 16, 33, 150, 593}) {
    for (int round = 0; round < 20; ++round) {
      std::vector<float> values;
      while (static_cast<int>(values.size()) < n) {
        const float value = kinds[Next(state) % 10];
        const int length = 1 + static_cast<int>(Next(state) % (round % 4 == 0 ? 200 : 5));
        for (int k = 0; k < length && static_cast<int>(values.size()) < n; ++k)
          values.push_back(value);
      }
      const std::vector<Item> plain = Sorted(Tagged(values));
      const std::vector<Item> skipped = SortedWithRuns(Tagged(values));
      for (int i = 0; i < n; ++i) EXPECT_EQ(plain[i].tag, skipped[i].tag) << n << " " << i;
    }
  }
}

TEST(MergeSort, OneRunIsLeftAsItIs) {
  const std::vector<Item> items = SortedWithRuns(Tagged({2.0f, 2.0f, 2.0f, 2.0f, 2.0f}));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(items[i].tag, i);
}

}  // namespace
