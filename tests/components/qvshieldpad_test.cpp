#include "components/qvshieldpad.h"

#include <gtest/gtest.h>

#include "edition/exception.h"
#include "outside/qvsafelib/qvsafelib.h"
#include "platform/com.h"
#include "platform/comserver.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "tests/support/tempdir.h"
#include "vcl/forms.h"
#include "vcl/input.h"
#include "vcl/stdctrls.h"

namespace {

// COM on the test's thread in a registry of its own, the stand-in registered unless asked not to.
class ShieldpadTest : public ::testing::Test {
 protected:
  ShieldpadTest() {
    platform::SetRegistryFile(dir_.File("registry.reg"));
    EXPECT_EQ(platform::CoInitialize(nullptr), platform::S_OK);
  }
  ~ShieldpadTest() override {
    platform::CoUninitialize();
    platform::SetRegistryFile("");
  }
  static void Register() {
    ASSERT_EQ(platform::RegisterInprocServer(qvsafelib::kProgId, qvsafelib::kFieldClass, QV_QVSAFELIB), platform::S_OK);
  }
  static int64_t LiveFields() {
    const platform::HMODULE module = platform::LoadLibrary(QV_QVSAFELIB);
    auto* live = reinterpret_cast<int64_t (*)()>(platform::GetProcAddress(module, "QvsafelibTestLiveFields"));
    const int64_t count = live();
    platform::FreeLibrary(module);
    return count;
  }

  testsupport::TempDir dir_;
};

TEST_F(ShieldpadTest, TypedCharactersReachTheFieldUpToItsLimitAndTheControlFreesIt) {
  Register();
  vcl::TForm form(nullptr);
  auto* other = new vcl::TEdit(&form);
  other->SetParent(&form);
  auto* pad = new TQVShieldpad(&form);
  pad->SetParent(&form);
  pad->SetMaxLength(8);
  EXPECT_EQ(pad->MaxLength(), 8);
  EXPECT_EQ(LiveFields(), 1);
  form.Show();

  vcl::user::Type(pad, "1234\t");  // the tab moves on and types nothing
  EXPECT_EQ(pad->Value(), "1234");
  EXPECT_EQ(pad->SecretLength(), 4);
  EXPECT_TRUE(other->Focused());
  vcl::user::Type(pad, "5678\b9X0");  // backspace takes the 8 back; past eight nothing is kept
  EXPECT_EQ(pad->Value(), "12345679");
  EXPECT_EQ(pad->SecretLength(), 8);
  EXPECT_EQ(other->Text(), "");  // nothing leaked into the focused neighbour
  EXPECT_EQ(pad->Text(), "");    // nor into the control's own text

  pad->SetMaxLength(4);  // a lower limit cuts the secret
  EXPECT_EQ(pad->Value(), "1234");
  EXPECT_EQ(pad->SecretLength(), 4);
  delete pad;
  EXPECT_EQ(LiveFields(), 0);
}

TEST_F(ShieldpadTest, AnUnregisteredFieldRaisesTheLibrarysExceptionNamingIt) {
  vcl::TForm form(nullptr);
  try {
    TQVShieldpad pad(&form);
    FAIL() << "created without the field";
  } catch (const TException& e) {
    EXPECT_EQ(e.message, "The secure password field (Qvsafelib) is not registered");
  }
  EXPECT_EQ(form.ComponentCount(), 0);
}

}  // namespace
