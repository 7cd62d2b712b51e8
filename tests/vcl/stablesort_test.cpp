// The stable sort of object pointers behind the list view's CustomSort.
#include "vcl/stablesort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

namespace {

struct SortEntry {
  int key;
  int id;
};

// Lengths around the insertion parts and their merges, odd and even, up to several levels deep.
constexpr size_t kSortLengths[] = {0, 1, 2, 3, 7, 8, 9, 15, 16, 17, 31, 100, 257, 1000, 4099};

std::vector<SortEntry*> SortPointers(std::vector<SortEntry>& entries) {
  std::vector<SortEntry*> pointers;
  for (SortEntry& entry : entries) pointers.push_back(&entry);
  return pointers;
}

bool SortByKey(const SortEntry* a, const SortEntry* b) { return a->key < b->key; }

// Every length and shape gives std::stable_sort's order: equal keys keep their order.
TEST(StableSortTest, GivesTheStableOrderForEveryLengthAndShape) {
  std::mt19937 random(7);
  for (const size_t length : kSortLengths) {
    for (const int keys : {1, 3, 1000}) {
      std::vector<SortEntry> entries(length);
      for (size_t i = 0; i < length; ++i)
        entries[i] = {static_cast<int>(random() % keys), static_cast<int>(i)};
      std::vector<SortEntry> ascending = entries;
      std::stable_sort(ascending.begin(), ascending.end(), [](auto& a, auto& b) { return a.key < b.key; });
      std::vector<SortEntry> descending(ascending.rbegin(), ascending.rend());
      for (std::vector<SortEntry>* shape : {&entries, &ascending, &descending}) {
        std::vector<SortEntry*> sorted = SortPointers(*shape);
        std::vector<SortEntry*> expected = sorted;
        std::stable_sort(expected.begin(), expected.end(), SortByKey);
        vcl::StableSort(sorted, SortByKey);
        EXPECT_EQ(sorted, expected) << "length " << length << ", " << keys << " keys";
      }
    }
  }
}

// A comparison that contradicts itself (every item before every other, or at random) gives some
// order, but never loses or doubles a pointer: the list view takes its items back from the result.
TEST(StableSortTest, AnInconsistentComparisonKeepsEveryPointerOnce) {
  std::mt19937 random(11);
  const std::function<bool()> answers[] = {[] { return true; }, [&random] { return (random() & 1) != 0; }};
  for (const size_t length : kSortLengths) {
    std::vector<SortEntry> entries(length);
    std::vector<SortEntry*> expected = SortPointers(entries);
    std::sort(expected.begin(), expected.end());
    for (const auto& answer : answers) {
      std::vector<SortEntry*> sorted = SortPointers(entries);
      vcl::StableSort(sorted, [&answer](const SortEntry*, const SortEntry*) { return answer(); });
      std::sort(sorted.begin(), sorted.end());
      EXPECT_EQ(sorted, expected) << "length " << length;
    }
  }
}

}  // namespace
