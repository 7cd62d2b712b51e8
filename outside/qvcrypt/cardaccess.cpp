#include "outside/qvcrypt/cardaccess.h"

#include "outside/qvcrypt/control.h"

namespace qvcrypt {

CardAccess OpenCard() {
  CardAccess access{std::unique_lock<std::mutex>(CardLock()), std::nullopt, {}};
  if (!Card::Open(CardFolder(), access.card, access.error) && access.error.empty()) {
    access.error = "No card in the reader.";
  }
  return access;
}

}  // namespace qvcrypt
