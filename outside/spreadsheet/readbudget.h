// The memory one workbook read may hold at once, counted in bytes as it grows: the reader charges
// each allocation before it makes it, at what the heap gives for it (its bookkeeping and rounding
// included), and gives it back when it frees it. Containers of the reader charge through
// BudgetAllocator; what others allocate for it (the sheets it fills, the XML parser) is charged
// by the code that asks them, and a container's block settled at what it holds once made (its
// capacity), whatever the size asked for.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace spreadsheet {

// The reason a read gives when it would hold more than its budget.
class BudgetExceeded : public std::runtime_error {
 public:
  BudgetExceeded() : std::runtime_error("the workbook needs more memory than the stand-in reads") {}
};

class ReadBudget {
 public:
  explicit ReadBudget(size_t limit) : limit_(limit) {}
  ReadBudget(const ReadBudget&) = delete;
  ReadBudget& operator=(const ReadBudget&) = delete;

  // The bytes a heap block of that size takes: a word of bookkeeping, rounded up to 16 bytes.
  static constexpr size_t Footprint(size_t bytes) {
    constexpr size_t kMost = ~size_t{0} - 32;
    if (bytes > kMost) return ~size_t{0};
    const size_t block = (bytes + sizeof(size_t) + 15) & ~size_t{15};
    return block < 32 ? 32 : block;
  }

  // Takes the bytes; throws BudgetExceeded when fewer are left.
  void Charge(size_t bytes) {
    if (!TryCharge(bytes)) throw BudgetExceeded();
  }
  // Takes the bytes when that many are left; false (and the budget marked exceeded) otherwise.
  bool TryCharge(size_t bytes) noexcept {
    if (bytes > limit_ - held_) {
      exceeded_ = true;
      return false;
    }
    held_ += bytes;
    return true;
  }
  void Release(size_t bytes) noexcept { held_ -= bytes < held_ ? bytes : held_; }
  // Brings a charge made before a block was asked for to what the block holds once made (a
  // container may take more room than it asked for): charges the difference, throwing as Charge
  // does, or gives back what it holds less.
  void Settle(size_t charged, size_t held) {
    if (held > charged) Charge(held - charged);
    Release(charged - (held < charged ? held : charged));
  }

  // True once a charge has been refused.
  bool Exceeded() const { return exceeded_; }

 private:
  size_t limit_;
  size_t held_ = 0;
  bool exceeded_ = false;
};

// An allocator that charges the budget for each block at its footprint.
template <class T>
class BudgetAllocator {
 public:
  using value_type = T;

  // One without a budget (as the standard containers' default arguments make) allocates nothing.
  BudgetAllocator() = default;
  explicit BudgetAllocator(ReadBudget& budget) : budget_(&budget) {}
  template <class U>
  BudgetAllocator(const BudgetAllocator<U>& other) : budget_(other.Budget()) {}

  T* allocate(size_t count) {
    if (budget_ == nullptr) throw std::logic_error("an allocation without a budget");
    if (count > ~size_t{0} / sizeof(T)) throw BudgetExceeded();
    const size_t footprint = ReadBudget::Footprint(count * sizeof(T));
    budget_->Charge(footprint);
    try {
      return std::allocator<T>().allocate(count);
    } catch (...) {
      budget_->Release(footprint);
      throw;
    }
  }
  void deallocate(T* block, size_t count) noexcept {
    std::allocator<T>().deallocate(block, count);
    if (budget_ != nullptr) budget_->Release(ReadBudget::Footprint(count * sizeof(T)));
  }

  ReadBudget* Budget() const { return budget_; }
  template <class U>
  bool operator==(const BudgetAllocator<U>& other) const {
    return budget_ == other.Budget();
  }

 private:
  ReadBudget* budget_ = nullptr;
};

using BudgetString = std::basic_string<char, std::char_traits<char>, BudgetAllocator<char>>;
template <class T>
using BudgetVector = std::vector<T, BudgetAllocator<T>>;

}  // namespace spreadsheet
