#pragma once
// A top-down merge sort with fixed splits and a fixed merge rule, so that a comparator that is no
// strict order (values close together counted as equal) still leaves one order on every machine.
#include <cstddef>
#include <cstdint>

// The order is the one the C library's merge sort of the game's platform leaves: a range of n
// items is split into its first n / 2 and the rest, both halves are sorted, and the merge takes
// the left half's item while compare(left, right) <= 0. compare(a, b) answers as a qsort
// comparator does. With a strict comparator this is a stable sort.
//
// scratch holds room for n items. runs, when not null, holds room for n numbers, and same(a, b)
// true promises that compare(a, b) <= 0 and compare(b, a) <= 0 and that same is an equivalence:
// a range whose items are all the same is then left as it is without a comparison, which is
// exactly what the merges would do with it.

namespace merge_sort_detail {

template <typename T, typename Compare>
void Sort(T* items, std::size_t first, std::size_t n, T* scratch, const std::uint32_t* runs,
          Compare& compare) {
  if (n <= 1) return;
  // runs[i] is where the run of same items from i ends.
  if (runs != nullptr && runs[first] >= first + n) return;
  std::size_t n1 = n / 2;
  std::size_t n2 = n - n1;
  Sort(items, first, n1, scratch, runs, compare);
  Sort(items, first + n1, n2, scratch, runs, compare);
  T* left = items + first;
  T* right = left + n1;
  T* out = scratch;
  while (n1 > 0 && n2 > 0) {
    if (compare(*left, *right) <= 0) {
      *out++ = *left++;
      --n1;
    } else {
      *out++ = *right++;
      --n2;
    }
  }
  while (n1 > 0) {
    *out++ = *left++;
    --n1;
  }
  // What is left of the right half is in place already.
  T* back = items + first;
  for (T* in = scratch; in != out;) *back++ = *in++;
}

}  // namespace merge_sort_detail

template <typename T, typename Compare>
void MergeSort(T* items, std::size_t n, T* scratch, Compare compare) {
  merge_sort_detail::Sort(items, 0, n, scratch, static_cast<const std::uint32_t*>(nullptr),
                          compare);
}

template <typename T, typename Compare, typename Same>
void MergeSort(T* items, std::size_t n, T* scratch, std::uint32_t* runs, Compare compare,
               Same same) {
  if (n == 0) return;
  runs[n - 1] = static_cast<std::uint32_t>(n);
  for (std::size_t i = n - 1; i-- > 0;)
    runs[i] = same(items[i], items[i + 1]) ? runs[i + 1] : static_cast<std::uint32_t>(i + 1);
  merge_sort_detail::Sort(items, 0, n, scratch, static_cast<const std::uint32_t*>(runs), compare);
}
