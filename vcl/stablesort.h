// A stable sort of object pointers for comparisons that read the objects (the list view's
// CustomSort, whose comparison is the caller's function and cannot be inlined).
//
// Objects that compare equal keep their order. It is a merge sort, depth first: the objects of a
// part stay in the cache until the part is sorted, and only the last few merges walk the whole
// list; each merge asks for the cache lines of the objects a few places ahead of the comparison,
// so that they are on the way while the comparison runs. It takes half the list's size as scratch.
// Whatever the comparison answers, even inconsistently, the result holds every pointer once; a
// comparison that throws leaves the vector's pointers unspecified, some lost or doubled (sort a
// copy to keep them).
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace vcl {

namespace stablesort {

// Parts this long or shorter are sorted by insertion.
inline constexpr size_t kInsertionLength = 8;
// How many places ahead of the merge the objects' cache lines are asked for.
inline constexpr ptrdiff_t kReadAhead = 8;

// Asks for the cache lines of the object's first and last byte (the whole of a small object).
template <class T>
inline void ReadAhead(const T* object) {
  __builtin_prefetch(object);
  __builtin_prefetch(reinterpret_cast<const char*>(object) + sizeof(T) - 1);
}

template <class T, class Less>
void InsertionSort(T** items, size_t count, Less& less) {
  for (size_t i = 0; i < count; ++i) ReadAhead(items[i]);
  for (size_t i = 1; i < count; ++i) {
    T* item = items[i];
    size_t j = i;
    for (; j > 0 && less(item, items[j - 1]); --j) items[j] = items[j - 1];
    items[j] = item;
  }
}

// Merges left[0, half) (a copy of the list's first half) with items[half, count) into items.
template <class T, class Less>
void MergeFromCopy(T** items, size_t half, size_t count, T** left, Less& less) {
  T** const leftEnd = left + half;
  T** right = items + half;
  T** const rightEnd = items + count;
  T** out = items;
  while (left != leftEnd && right != rightEnd) {
    if (less(*right, *left)) {
      if (rightEnd - right > kReadAhead) ReadAhead(right[kReadAhead]);
      *out++ = *right++;
    } else {
      if (leftEnd - left > kReadAhead) ReadAhead(left[kReadAhead]);
      *out++ = *left++;
    }
  }
  std::copy(left, leftEnd, out);  // the right half's rest is in its place already
}

// Sorts items[0, count) with scratch of at least count / 2 pointers.
template <class T, class Less>
void MergeSort(T** items, size_t count, T** scratch, Less& less) {
  if (count <= kInsertionLength) {
    InsertionSort(items, count, less);
    return;
  }
  const size_t half = count / 2;
  MergeSort(items, half, scratch, less);
  MergeSort(items + half, count - half, scratch, less);
  if (!less(items[half], items[half - 1])) return;  // the halves are in order as they stand
  std::copy(items, items + half, scratch);
  MergeFromCopy(items, half, count, scratch, less);
}

}  // namespace stablesort

// Sorts the pointers stably by less(a, b): a goes before b.
template <class T, class Less>
void StableSort(std::vector<T*>& items, Less less) {
  const auto scratch = std::make_unique_for_overwrite<T*[]>(items.size() / 2);
  stablesort::MergeSort(items.data(), items.size(), scratch.get(), less);
}

}  // namespace vcl
