/*
 * Implements the secure field as an Automation object that also answers ISecureInput. Its window
 * calls TypeChar and GetLength directly, while MaxLength, Value and PasswdCtrl go through Call,
 * and every path takes the same mutex. The characters live in a vector whose allocator wipes each
 * block it frees. Each path that shortens or replaces them wipes the dropped characters first. A
 * module-wide counter rises for each field made and falls in its destructor, which is what
 * LiveFields reports.
 */
#include "outside/qvsafelib/field.h"

#include <openssl/crypto.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "outside/qvsafelib/qvsafelib.h"
#include "platform/comserver.h"

namespace qvsafelib {
namespace {

using platform::ComVariant;
using platform::DispatchArgs;
using platform::DispatchMember;

std::atomic<int64_t> live{0};

constexpr platform::WORD kGetPut = platform::DISPATCH_PROPERTYGET | platform::DISPATCH_PROPERTYPUT;
constexpr char16_t kBackspace = 8;

// Gives memory back wiped: the blocks a growing secret leaves behind, and its last one, hold
// none of its characters.
template <class T>
struct WipingAllocator {
  using value_type = T;
  WipingAllocator() = default;
  // The converting constructor and the always-true equality let a container rebind the allocator
  // and treat any two instances as interchangeable.
  template <class U>
  WipingAllocator(const WipingAllocator<U>&) noexcept {}
  T* allocate(size_t n) { return std::allocator<T>().allocate(n); }
  void deallocate(T* p, size_t n) noexcept {
    // The whole block handed back is wiped, slots never used included, before it is freed.
    OPENSSL_cleanse(p, n * sizeof(T));
    std::allocator<T>().deallocate(p, n);
  }
  friend bool operator==(const WipingAllocator&, const WipingAllocator&) { return true; }
};

// The secret's characters (UTF-16), in no buffer inside the object, so that none is left behind
// when it grows.
using SecretText = std::vector<char16_t, WipingAllocator<char16_t>>;

class Field final : public platform::DispatchObject, public ISecureInput {
 public:
  Field() : DispatchObject("Qvsafelib") { ++live; }

  platform::HRESULT QueryInterface(const platform::IID& iid, void** object) override {
    return DispatchObject::QueryInterface(iid, object);
  }
  platform::ULONG AddRef() override { return DispatchObject::AddRef(); }
  platform::ULONG Release() override { return DispatchObject::Release(); }

  // Control characters other than the backspace are no input; a character past MaxLength is
  // dropped, as the field's own limit.
  platform::HRESULT TypeChar(char16_t character) override {
    std::lock_guard lock(mutex_);
    if (character == kBackspace) {
      if (!value_.empty()) {
        // pop_back keeps the slot within the capacity, so the character is zeroed first.
        value_.back() = 0;
        value_.pop_back();
      }
      return platform::S_OK;
    }
    // S_FALSE tells the window the character was not taken: a tab (9) is refused, while a space
    // (32) is taken.
    if (character < 32) return platform::S_FALSE;
    // A MaxLength of 0 means no limit; with a MaxLength of 6, a seventh character is refused.
    if (maxLength_ > 0 && value_.size() >= static_cast<size_t>(maxLength_)) return platform::S_FALSE;
    value_.push_back(character);
    return platform::S_OK;
  }

  platform::HRESULT GetLength(platform::LONG* length) override {
    if (length == nullptr) return platform::E_POINTER;
    std::lock_guard lock(mutex_);
    *length = static_cast<platform::LONG>(value_.size());
    return platform::S_OK;
  }

 protected:
  ~Field() override {
    // The held characters are wiped here, and the allocator wipes the whole block when the vector
    // frees it.
    OPENSSL_cleanse(value_.data(), value_.size() * sizeof(char16_t));
    --live;
  }

  std::span<const DispatchMember> Members() const override {
    static constexpr DispatchMember kMembers[] = {
        {"MaxLength", kMaxLength, kGetPut}, {"Value", kValue, kGetPut}, {"PasswdCtrl", kPasswdCtrl, kGetPut}};
    return kMembers;
  }

  void Call(const DispatchMember& member, platform::WORD kind, const DispatchArgs& args,
            ComVariant& result) override {
    std::lock_guard lock(mutex_);
    const bool put = kind == platform::DISPATCH_PROPERTYPUT;
    // A get takes no argument and a put takes exactly one.
    args.Require(put ? 1 : 0, put ? 1 : 0);
    switch (member.id) {
      case kMaxLength:
        if (put) {
          const platform::LONG length = args.Int(0);
          if (length < 0) throw platform::AutomationError("MaxLength cannot be negative");
          maxLength_ = length;
          // Lowering MaxLength below the held count trims the secret at once.
          Cut();
        } else {
          result = ComVariant(maxLength_);
        }
        return;
      case kValue:
        if (put) {
          const std::u16string_view text = args.Text(0);
          // The old secret is wiped before the new text is copied in, so a shorter new value
          // leaves none of the old characters in the slots past its end.
          Wipe();
          value_.assign(text.begin(), text.end());
          Cut();
        } else {
          result = ComVariant(std::u16string_view(value_.data(), value_.size()));
        }
        return;
      case kPasswdCtrl:
        if (put) {
          // PasswdCtrl is stored and returned as given; nothing in the field reads it.
          passwdCtrl_ = args.Int(0);
        } else {
          result = ComVariant(passwdCtrl_);
        }
        return;
    }
  }

  void* OtherInterface(const platform::IID& iid) override {
    return iid == IID_ISecureInput ? static_cast<ISecureInput*>(this) : nullptr;
  }

 private:
  // Keeps at most MaxLength characters (0: no limit).
  void Cut() {
    if (maxLength_ <= 0 || value_.size() <= static_cast<size_t>(maxLength_)) return;
    // The characters past the limit are wiped before resize drops them, because resize keeps the
    // capacity.
    OPENSSL_cleanse(value_.data() + maxLength_, (value_.size() - maxLength_) * sizeof(char16_t));
    value_.resize(static_cast<size_t>(maxLength_));
  }
  void Wipe() {
    OPENSSL_cleanse(value_.data(), value_.size() * sizeof(char16_t));
    value_.clear();
  }

  std::mutex mutex_;
  platform::LONG maxLength_ = 0;
  platform::LONG passwdCtrl_ = 0;
  SecretText value_;
};

}  // namespace

platform::HRESULT CreateField(const platform::IID& iid, void** object) {
  return platform::DispatchObject::HandOut(new Field(), iid, object);
}

int64_t LiveFields() { return live.load(); }

}  // namespace qvsafelib
