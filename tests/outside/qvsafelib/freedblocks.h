// The memory the program gives back through operator delete, looked at while a Watch lives: the
// blocks given back, and those that still held characters of a watched text (any four in a row,
// as UTF-16). For it the program's operator new and delete are its own, over malloc and free;
// every library in the process gives its blocks back through them.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace freedblocks {

class Watch {
 public:
  // The texts are copied before the watch begins.
  Watch(std::initializer_list<std::u16string_view> texts);
  ~Watch();
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;

  // The blocks given back since the watch began, and those of them that held a watched text.
  int Blocks() const;
  int Holding() const;
};

// Looks at a block given back (the program's operator delete).
void Look(const void* block, size_t size);

}  // namespace freedblocks
