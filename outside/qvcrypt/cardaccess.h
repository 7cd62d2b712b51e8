// The card in the reader for one entry point's call: the card lock held for the call, and the
// card, or the reason there is none ("No card in the reader." or why it cannot be read).
//
// A call that may change the card (a PIN's try, a new PIN, a certificate installed) also holds
// the lock between processes on the card folder (card.txt is renamed over at every change, so
// its folder is locked) from the read of card.txt to its last change, so that host processes
// checking PINs at once never count a try from the same old value. When another process keeps
// that lock past the wait of platform/filelock.h, there is no card for the call: "The card is
// in use by another program."
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "outside/qvcrypt/card.h"
#include "platform/filelock.h"

namespace qvcrypt {

struct CardAccess {
  std::unique_lock<std::mutex> lock;
  std::unique_ptr<platform::FolderLock> folderLock;
  std::optional<Card> card;
  std::string error;
};

// The card for a call that only reads it.
CardAccess OpenCard();
// The card for a call that may change it, its folder locked as well.
CardAccess OpenCardToChange();

}  // namespace qvcrypt
