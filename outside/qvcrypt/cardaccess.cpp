#include "outside/qvcrypt/cardaccess.h"

#include "outside/qvcrypt/control.h"
#include "outside/qvcrypt/messages.h"
#include "platform/lasterror.h"

namespace qvcrypt {

namespace {

// The card of the card folder for access, which holds the locks the call needs.
CardAccess Opened(CardAccess access, const std::string& folder) {
  if (!Card::Open(folder, access.card, access.error) && access.error.empty()) {
    access.error = Say("No card in the reader.");
  }
  return access;
}

}  // namespace

CardAccess OpenCard() { return Opened({std::unique_lock<std::mutex>(CardLock()), nullptr, std::nullopt, {}}, CardFolder()); }

CardAccess OpenCardToChange() {
  CardAccess access{std::unique_lock<std::mutex>(CardLock()), nullptr, std::nullopt, {}};
  const std::string folder = CardFolder();
  access.folderLock = std::make_unique<platform::FolderLock>(folder);
  const platform::DWORD error = access.folderLock->Error();
  if (error == static_cast<platform::DWORD>(platform::ERROR_SHARING_VIOLATION)) {
    access.error = Say("The card is in use by another program.");
    return access;
  }
  // A folder that is missing holds no card, which the read of card.txt tells.
  if (!access.folderLock->Held() && error != static_cast<platform::DWORD>(platform::ERROR_FILE_NOT_FOUND) &&
      error != static_cast<platform::DWORD>(platform::ERROR_PATH_NOT_FOUND)) {
    access.error = Say("The card cannot be read.");
    return access;
  }
  return Opened(std::move(access), folder);
}

}  // namespace qvcrypt
