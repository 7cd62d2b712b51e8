/*
 * Runs the same check on the earlier edition's installation, which shares only the registry and
 * the card, through a V1 login fixture whose card carries the PIN the login text sends.
 */
#include <gtest/gtest.h>

#include "tests/session/sharedfiles.h"
#include "tests/support/hostapi_fixture.h"
#include "tests/support/qvcrypt_standin.h"

namespace {

using sharedfiles_test::SharedFile;

class SharedFilesV1Test : public hostapi_test::V1LoginFixture {
 protected:
  // No replacement bank text is given, so the sample bank's fixture serves.
  SharedFilesV1Test() : V1LoginFixture(std::nullopt, "Demo.Quorvane.Test:80") {
    // The card's PIN 27182818 is the ICCPWD the login text below sends.
    install_.WithCard(hostapi_test::kCardNumber, "27182818");
    qvcrypt_test::Crypt().setCardFolder(install_.CardFolder().c_str());
  }
};

// The card, and the registry, which the earlier edition's login only reads (it has no log and no
// settings file).
TEST_F(SharedFilesV1Test, ALoginCycleWritesNoSharedFileWithoutItsLockAndWaitsForNoneForGood) {
  const std::vector<SharedFile> files = {
      {"registry", install_.Folder(), install_.Path("registry.reg"), 0, false},
      {"card", install_.CardFolder(), install_.CardFolder() + "/card.txt", -9, true},
  };
  sharedfiles_test::CheckLoginCyclesWithEachLockHeld(files, install_.CardFolder() + "/card.txt",
                                                     "LGNTYP=0 ;LGNNAM=carddemo ;LGNPWD=31415926 ;ICCPWD=27182818",
                                                     [this] { install_.Remove("User"); });
}

}  // namespace
