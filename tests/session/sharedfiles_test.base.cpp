/*
 * Gives the current edition's four shared files, each with its lock and the code a login answers
 * while that lock is held, to CheckLoginCyclesWithEachLockHeld, which runs the card user's login
 * cycle under each lock and then under none.
 */
#include <gtest/gtest.h>

#include "bridges/storeclient.h"
#include "bridges/storekeys.h"
#include "platform/paths.h"
#include "tests/session/sharedfiles.h"
#include "tests/support/login_fixture.h"

namespace {

using sharedfiles_test::SharedFile;
using SharedFilesTest = login_test::LoginTest;

// The registry, the card, the log and the settings (a login only reads them).
TEST_F(SharedFilesTest, ALoginCycleWritesNoSharedFileWithoutItsLockAndWaitsForNoneForGood) {
  InsertCard();
  Start();
  // The log's path comes from the store's log settings, so it is read only after Start; the log
  // file serves as its own lock.
  const std::string log = platform::NativePath(StoreGetMapItem(storekeys::kBaseLogCfg, storekeys::kLogCfgLogPath));
  // Only the card's lock makes the login answer -9; settings is the one file a cycle without a
  // holder leaves unchanged.
  const std::vector<SharedFile> files = {
      {"registry", install_.Folder(), install_.Path("registry.reg"), 0, true},
      {"card", CardFolder(), CardFolder() + "/card.txt", -9, true},
      {"log", log, log, 0, true},
      {"settings", install_.Path("SysProp/formats"), install_.Path("SysProp/formats/settings.dat"), 0, false},
  };
  sharedfiles_test::CheckLoginCyclesWithEachLockHeld(files, CardFolder() + "/card.txt",
                                                     "LGNTYP=0 ;LGNNAM=carddemo ;LGNPWD=demo1234 ;ICCPWD=123456",
                                                     [this] { install_.Remove("User"); });
}

}  // namespace
