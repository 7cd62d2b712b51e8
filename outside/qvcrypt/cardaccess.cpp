#include "outside/qvcrypt/cardaccess.h"

#include "outside/qvcrypt/control.h"
#include "outside/qvcrypt/messages.h"

namespace qvcrypt {

CardAccess OpenCard() {
  CardAccess access{std::unique_lock<std::mutex>(CardLock()), std::nullopt, {}};
  if (!Card::Open(CardFolder(), access.card, access.error) && access.error.empty()) {
    access.error = Say("No card in the reader.");
  }
  return access;
}

}  // namespace qvcrypt
