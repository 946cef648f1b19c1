#pragma once
// A top-down merge sort with fixed splits and a fixed merge rule, so that a comparator that is no
// strict order (values close together counted as equal) still leaves one order on every machine.
#include <algorithm>
#include <cstddef>
#include <cstdint>

// The order is the one the C library's merge sort of the game's platform leaves: a range of n
// items is split into its first n / 2 and the rest, both halves are sorted, and the merge takes
// the left half's item while compare(left, right) <= 0. compare(a, b) answers as a qsort
// comparator does. With a strict comparator this is a stable sort.
//
// scratch holds room for n items. runs, when not null, holds room for n numbers, and same(a, b)
// true promises that a and b are alike: compare(a, b) <= 0, and each of them compares with any
// other item as the other does (same is an equivalence). A range of same items is then left as it
// is, and a run of them meets the other half of a merge in one move, without the comparisons
// whose answers are known: exactly what the merges would do with them.

namespace merge_sort_detail {

// [first, middle) and [middle, last) change places.
template <typename T>
void Rotate(T* first, T* middle, T* last, T* scratch) {
  T* aside = std::copy(middle, last, scratch);
  std::copy_backward(first, middle, last);
  std::copy(scratch, aside, first);
}

// True when the range is left as it was, a run of same items (or a single one).
template <typename T, typename Compare>
bool Sort(T* items, std::size_t first, std::size_t n, T* scratch, const std::uint32_t* runs,
          Compare& compare) {
  if (n <= 1) return true;
  // runs[i] is where the run of same items from i ends.
  if (runs != nullptr && runs[first] >= first + n) return true;
  std::size_t n1 = n / 2;
  std::size_t n2 = n - n1;
  const bool leftSame = Sort(items, first, n1, scratch, runs, compare);
  const bool rightSame = Sort(items, first + n1, n2, scratch, runs, compare);
  T* left = items + first;
  T* right = left + n1;
  // The left items taken before the right's first are in place already.
  while (n1 > 0 && compare(*left, *right) <= 0) {
    ++left;
    --n1;
  }
  if (n1 == 0) return false;
  // The right's first is taken next. Same items answer alike: against a left run of them the
  // right items go while its answer stays, then the whole run; a right run goes whole at once.
  if (runs != nullptr && (leftSame || rightSame)) {
    std::size_t taken = rightSame ? n2 : 1;
    while (taken < n2 && compare(*left, right[taken]) > 0) ++taken;
    Rotate(left, right, right + taken, scratch);
    return false;
  }
  T* const start = left;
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
  out = std::copy(left, left + n1, out);
  // What is left of the right half is in place already.
  std::copy(scratch, out, start);
  return false;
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
