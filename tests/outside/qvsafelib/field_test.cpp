// The secure field's stand-in as its host reaches it: created through COM by its class in a
// registry of the test's own, its members called through IDispatch, the characters typed through
// its window side (ISecureInput).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "outside/qvsafelib/qvsafelib.h"
#include "platform/com.h"
#include "platform/comserver.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "tests/outside/qvsafelib/freedblocks.h"
#include "tests/support/envscope.h"
#include "tests/support/tempdir.h"

namespace {

using platform::ComPtr;
using platform::ComVariant;
using platform::HRESULT;
using platform::IDispatch;
using platform::LONG;
using qvsafelib::ISecureInput;

// What a member call answered.
struct Answer {
  HRESULT result;
  ComVariant value;
};

class FieldTest : public ::testing::Test {
 protected:
  FieldTest() {
    platform::SetRegistryFile(dir_.File("registry.reg"));
    EXPECT_EQ(platform::CoInitialize(nullptr), platform::S_OK);
    EXPECT_EQ(platform::RegisterInprocServer(qvsafelib::kProgId, qvsafelib::kFieldClass, QV_QVSAFELIB),
              platform::S_OK);
    Create();
  }
  ~FieldTest() override {
    input_.Reset();
    field_.Reset();
    platform::CoUninitialize();
    platform::SetRegistryFile("");
  }

  // A new field in place of the one held.
  void Create() {
    input_.Reset();
    field_.Reset();
    ASSERT_EQ(platform::CoCreateInstance(qvsafelib::kFieldClass, nullptr, platform::CLSCTX_INPROC_SERVER,
                                         platform::IID_IDispatch, field_.PutVoid()),
              platform::S_OK);
    ASSERT_EQ(field_->QueryInterface(qvsafelib::IID_ISecureInput, input_.PutVoid()), platform::S_OK);
  }

  Answer Get(platform::DISPID member) {
    platform::DISPPARAMS params{nullptr, nullptr, 0, 0};
    Answer answer;
    answer.result =
        field_->Invoke(member, platform::IID_NULL, platform::LOCALE_USER_DEFAULT,
                       platform::DISPATCH_PROPERTYGET, &params, answer.value.Put(), nullptr, nullptr);
    return answer;
  }
  HRESULT Put(platform::DISPID member, ComVariant value) {
    platform::DISPID named = platform::DISPID_PROPERTYPUT;
    platform::DISPPARAMS params{&value, &named, 1, 1};
    return field_->Invoke(member, platform::IID_NULL, platform::LOCALE_USER_DEFAULT,
                          platform::DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
  }
  std::u16string Value() {
    const Answer answer = Get(qvsafelib::kValue);
    EXPECT_EQ(answer.result, platform::S_OK);
    EXPECT_EQ(answer.value.vt, platform::VT_BSTR);
    return std::u16string(platform::BStrView(answer.value.bstrVal));
  }
  LONG Length() {
    LONG length = -1;
    EXPECT_EQ(input_->GetLength(&length), platform::S_OK);
    return length;
  }
  // Types each character; the results of the calls in order.
  std::vector<HRESULT> Type(std::u16string_view characters) {
    std::vector<HRESULT> results;
    for (char16_t c : characters) results.push_back(input_->TypeChar(c));
    return results;
  }

  static int64_t LiveFields() {
    const platform::HMODULE module = platform::LoadLibrary(QV_QVSAFELIB);
    auto* live = reinterpret_cast<int64_t (*)()>(platform::GetProcAddress(module, "QvsafelibTestLiveFields"));
    const int64_t count = live != nullptr ? live() : -1;
    platform::FreeLibrary(module);
    return count;
  }

  testsupport::TempDir dir_;
  ComPtr<IDispatch> field_;
  ComPtr<ISecureInput> input_;
};

constexpr HRESULT kOk = platform::S_OK;
constexpr HRESULT kNoInput = platform::S_FALSE;

TEST_F(FieldTest, TypedCharactersAreKeptUpToMaxLength) {
  EXPECT_EQ(Length(), 0);
  ASSERT_EQ(Put(qvsafelib::kMaxLength, ComVariant(LONG{6})), kOk);
  // Printable characters (a Chinese one too) count; the backspace takes the last one back; other
  // control characters are no input; past the limit nothing is kept.
  EXPECT_EQ(Type(u"ab\t\r\x1b银"), (std::vector<HRESULT>{kOk, kOk, kNoInput, kNoInput, kNoInput, kOk}));
  EXPECT_EQ(Type(u"\bcdef"), (std::vector<HRESULT>{kOk, kOk, kOk, kOk, kOk}));
  EXPECT_EQ(Value(), u"abcdef");
  EXPECT_EQ(Type(u"gh"), (std::vector<HRESULT>{kNoInput, kNoInput}));
  EXPECT_EQ(Value(), u"abcdef");
  EXPECT_EQ(Length(), 6);
  EXPECT_EQ(Type(u"\b\b\b\b\b\b\b"), std::vector<HRESULT>(7, kOk));  // a backspace on nothing is harmless
  EXPECT_EQ(Length(), 0);

  // A lower limit cuts what is held; no limit (0) keeps everything.
  Type(u"123456");
  ASSERT_EQ(Put(qvsafelib::kMaxLength, ComVariant(LONG{3})), kOk);
  EXPECT_EQ(Value(), u"123");
  ASSERT_EQ(Put(qvsafelib::kMaxLength, ComVariant(LONG{0})), kOk);
  const std::u16string many(300, u'x');
  Type(many);
  EXPECT_EQ(Length(), 303);

  EXPECT_EQ(input_->GetLength(nullptr), platform::E_POINTER);
}

TEST_F(FieldTest, ValueMaxLengthAndPasswdCtrlThroughDispatch) {
  // Members by name.
  const char16_t* names[] = {u"MaxLength", u"Value", u"PasswdCtrl"};
  const platform::DISPID ids[] = {qvsafelib::kMaxLength, qvsafelib::kValue, qvsafelib::kPasswdCtrl};
  for (size_t i = 0; i < std::size(names); ++i) {
    platform::LPOLESTR name = const_cast<char16_t*>(names[i]);
    platform::DISPID id = 0;
    EXPECT_EQ(field_->GetIDsOfNames(platform::IID_NULL, &name, 1, platform::LOCALE_USER_DEFAULT, &id), kOk);
    EXPECT_EQ(id, ids[i]);
  }
  platform::LPOLESTR unknown = const_cast<char16_t*>(u"Text");
  platform::DISPID id = 0;
  EXPECT_EQ(field_->GetIDsOfNames(platform::IID_NULL, &unknown, 1, platform::LOCALE_USER_DEFAULT, &id),
            platform::DISP_E_UNKNOWNNAME);

  // A written value is cut to MaxLength and read back; typing goes on after it.
  EXPECT_EQ(Get(qvsafelib::kMaxLength).value.lVal, 0);
  ASSERT_EQ(Put(qvsafelib::kMaxLength, ComVariant(LONG{8})), kOk);
  ASSERT_EQ(Put(qvsafelib::kValue, ComVariant(std::u16string_view(u"0123456789"))), kOk);
  EXPECT_EQ(Value(), u"01234567");
  ASSERT_EQ(Put(qvsafelib::kValue, ComVariant(std::u16string_view(u"密码"))), kOk);
  Type(u"1");
  EXPECT_EQ(Value(), u"密码1");
  EXPECT_EQ(Length(), 3);

  // PasswdCtrl is only stored.
  EXPECT_EQ(Get(qvsafelib::kPasswdCtrl).value.lVal, 0);
  ASSERT_EQ(Put(qvsafelib::kPasswdCtrl, ComVariant(LONG{7})), kOk);
  EXPECT_EQ(Get(qvsafelib::kPasswdCtrl).value.lVal, 7);

  // Refusals leave everything as it was.
  EXPECT_EQ(Put(qvsafelib::kMaxLength, ComVariant(LONG{-1})), platform::DISP_E_EXCEPTION);
  EXPECT_EQ(Put(qvsafelib::kMaxLength, ComVariant(std::u16string_view(u"4"))), platform::DISP_E_TYPEMISMATCH);
  EXPECT_EQ(Put(qvsafelib::kValue, ComVariant(LONG{4})), platform::DISP_E_TYPEMISMATCH);
  ComVariant extra(LONG{1});
  platform::DISPPARAMS oneArgument{&extra, nullptr, 1, 0};
  ComVariant ignored;
  EXPECT_EQ(field_->Invoke(qvsafelib::kMaxLength, platform::IID_NULL, platform::LOCALE_USER_DEFAULT,
                           platform::DISPATCH_PROPERTYGET, &oneArgument, ignored.Put(), nullptr, nullptr),
            platform::DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(Get(qvsafelib::kMaxLength).value.lVal, 8);
  EXPECT_EQ(Value(), u"密码1");
}

TEST_F(FieldTest, EachFieldIsCountedUntilItsLastReference) {
  EXPECT_EQ(LiveFields(), 1);
  ComPtr<IDispatch> second;
  ASSERT_EQ(platform::CoCreateInstance(qvsafelib::kFieldClass, nullptr, platform::CLSCTX_INPROC_SERVER,
                                       platform::IID_IDispatch, second.PutVoid()),
            kOk);
  EXPECT_EQ(LiveFields(), 2);
  field_.Reset();  // the window side still holds the first field
  EXPECT_EQ(LiveFields(), 2);
  input_.Reset();
  second.Reset();
  EXPECT_EQ(LiveFields(), 0);
}

// The secret's characters are in no block of memory the field gives back, whether it grew as
// characters were typed, was replaced, cut or went with the field.
TEST_F(FieldTest, TheSecretIsWipedFromWhatTheFieldGivesBack) {
  const std::u16string secret = u"Kq7#Zx2!Wm9$Vb4%Tn6&";  // long enough to outgrow every buffer
  const std::u16string replaced = u"Hj3*Lp8@Rs5^";
  freedblocks::Watch watch({secret, replaced});
  Type(secret);
  EXPECT_EQ(Length(), static_cast<LONG>(secret.size()));
  Type(u"\b\b");                                                     // two taken back
  ASSERT_EQ(Put(qvsafelib::kMaxLength, ComVariant(LONG{12})), kOk);  // cut
  ASSERT_EQ(Put(qvsafelib::kValue, ComVariant(std::u16string_view(replaced))), kOk);
  Type(secret.substr(0, 4));
  input_.Reset();
  field_.Reset();  // the field goes
  EXPECT_EQ(LiveFields(), 0);
  EXPECT_GT(watch.Blocks(), 0) << "no block was given back while watched";
  EXPECT_EQ(watch.Holding(), 0) << "blocks given back with the secret's characters in them";
}

// The field writes the secret nowhere: not on the standard streams, not in a file.
TEST_F(FieldTest, NothingIsLogged) {
  const std::u16string secret = u"Pw5Secret9Zq";
  const testsupport::EnvScope home("HOME", dir_.File("home").c_str());
  const testsupport::EnvScope config("XDG_CONFIG_HOME", dir_.File("config").c_str());
  const testsupport::EnvScope data("XDG_DATA_HOME", dir_.File("data").c_str());
  const std::filesystem::path working = std::filesystem::current_path();
  std::filesystem::current_path(dir_.path());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Create();
  Type(secret);
  EXPECT_EQ(Put(qvsafelib::kMaxLength, ComVariant(LONG{4})), kOk);
  EXPECT_EQ(Put(qvsafelib::kValue, ComVariant(std::u16string_view(secret))), kOk);
  EXPECT_EQ(Put(qvsafelib::kMaxLength, ComVariant(LONG{-1})), platform::DISP_E_EXCEPTION);
  input_.Reset();
  field_.Reset();
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  std::filesystem::current_path(working);

  const std::string utf8 = "Pw5Secret9Zq";
  const std::string utf16(reinterpret_cast<const char*>(secret.data()), secret.size() * sizeof(char16_t));
  const std::string head = utf8.substr(0, 4);
  for (const std::string& shown : {out, err}) {
    EXPECT_EQ(shown.find(head), std::string::npos) << shown;
  }
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path())) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find(head), std::string::npos) << entry.path();
    EXPECT_EQ(bytes.find(utf16.substr(0, 8)), std::string::npos) << entry.path();
  }
}

}  // namespace
