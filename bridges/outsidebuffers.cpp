/*
 * Turns buffers that an outside library hands out into std::string copies and gives each buffer
 * back through its release function. It also checks the lengths the library reports. When a length
 * falls outside its buffer, or a buffer is missing, it throws a TException worded with the
 * library's name.
 */
#include <climits>
#include <cstring>
#include <memory>

#include "bridges/internal/outsidebuffers.h"
#include "edition/exception.h"

namespace outsidebuffers {

namespace {
using GivenBuffer = std::unique_ptr<char, Release>;
}  // namespace

// Copies at most size - 1 bytes and stops at the first NUL, so a buffer with no NUL yields its
// first size - 1 bytes.
std::string TextOf(const char* buffer, size_t size) { return std::string(buffer, strnlen(buffer, size - 1)); }

int Library::Length(std::string_view text) const {
  if (text.size() > static_cast<size_t>(INT_MAX))
    throw TException("Data too long for " + std::string(name_) + ".");
  return static_cast<int>(text.size());
}

size_t Library::CheckedLength(int len, size_t capacity) const {
  if (len < 0 || static_cast<size_t>(len) > capacity) ThrowLengthOutside();
  return static_cast<size_t>(len);
}

std::string Library::TakeBuffer(const Release& release, char* p, int len) const {
  // The buffer is owned before the checks, so it is released even when one of the throws below
  // follows.
  GivenBuffer given(p, release);
  if (p == nullptr) ThrowNoBuffer();
  if (len < 0) ThrowLengthOutside();
  return std::string(p, static_cast<size_t>(len));
}

std::string Library::TakeText(const Release& release, char* p) const {
  GivenBuffer given(p, release);
  if (p == nullptr) ThrowNoBuffer();
  return std::string(p);
}

void Library::GiveBack(const Release& release, char* p) {
  if (p != nullptr) release(p);
}

void Library::ThrowLengthOutside() const {
  throw TException(std::string(name_) + " reported a length outside its buffer.");
}

void Library::ThrowNoBuffer() const {
  throw TException(std::string(name_) + " answered without its buffer.");
}

}  // namespace outsidebuffers
