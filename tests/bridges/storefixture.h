// A test's own installation with the tessera stand-in, and the store client's reset after it.
#pragma once

#include <gtest/gtest.h>

#include "bridges/storeclient.h"
#include "tests/support/installation.h"
#include "tests/support/tessera.h"

class StoreClientTest : public ::testing::Test {
 protected:
  static constexpr char kApp[] = "QVDemo";

  StoreClientTest() : install_(kApp) {}
  ~StoreClientTest() override { ResetStoreLibraryForTests(); }

  // Loads the stand-in (or the variant given) through the registry; the store's control.
  testsupport::TesseraControl Load(const char* library = QV_TESSERA) {
    install_.WithStore(library);
    return testsupport::TesseraControl(InitStoreLibrary(kApp)->Module());
  }

  testsupport::Installation install_;
};
