/*
 * Tests the COM layer: per-thread CoInitialize counting, GUID text, class creation through an
 * in-process server named in a file-backed registry, the running object table, and IDispatch
 * lookup and Invoke on the test server's Calculator. The ComTest fixture gives each test a fresh
 * registry file in its own temporary folder and an initialised thread. NewCalculator registers the
 * server and creates the object, and Call packs arguments the way Invoke takes them. An object
 * made with new Plain starts with one reference, which the test owns and gives back with Release.
 */
#include "platform/com.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>
#include <vector>

#include "platform/comserver.h"
#include "tests/platform/plaindispatch.h"
#include "platform/registry.h"
#include "tests/support/tempdir.h"

namespace {

using namespace platform;
using namespace std::literals;

// The class of the test server (tests/platform/standin/comserver.cpp).
constexpr CLSID kCalculator{0x6D0C7B3A, 0x2E41, 0x4F5C, {0x9A, 0x8B, 0x1C, 0x2D, 0x3E, 0x4F, 0x5A, 0x6B}};
// A second class id. It is registered to the test server only at the end of the creation test, to
// show that the server refuses a class it does not serve.
constexpr CLSID kOther{0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};

using comtest::Plain;

class ComTest : public ::testing::Test {
 protected:
  // Points the registry at the test's own file before initialising COM; the destructor undoes the
  // two steps in reverse order, so no registration outlives its test.
  ComTest() {
    SetRegistryFile(dir_.File("registry.reg"));
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
  }
  ~ComTest() override {
    CoUninitialize();
    SetRegistryFile("");
  }

  // Writes the registry file's lines below its header.
  void WriteRegistry(const std::string& lines) {
    // Truncates and rewrites the whole file, so each case sees only the keys it writes.
    std::ofstream(dir_.File("registry.reg")) << "REGEDIT4\r\n\r\n" << lines;
  }

  // Checks with EXPECT because ASSERT cannot be used in a function that returns a value. A failed
  // step leaves the pointer empty, which callers then check with ASSERT_TRUE.
  ComPtr<IDispatch> NewCalculator() {
    EXPECT_EQ(RegisterInprocServer("QV.Calculator", kCalculator, QV_TEST_COM_SERVER), S_OK);
    ComPtr<IDispatch> calculator;
    EXPECT_EQ(CoCreateInstance(kCalculator, nullptr, CLSCTX_ALL, IID_IDispatch, calculator.PutVoid()), S_OK);
    return calculator;
  }

  testsupport::TempDir dir_;
};

// Calls a member with the arguments in the written order; a property write passes the last
// one as the named value unless unnamed is set.
struct Call {
  HRESULT result;
  ComVariant value;
  // Zeroed, so its strings stay null unless Invoke fills them.
  EXCEPINFO exception{};
  // Starts at 99, so a test can tell whether Invoke wrote an argument index.
  UINT argumentError = 99;

  Call(IDispatch* object, DISPID member, WORD kind, std::vector<ComVariant> args, bool unnamed = false) {
    // Invoke takes arguments last to first, so the written order is reversed. With three
    // arguments, the first one written lands at index 2.
    std::vector<VARIANTARG> reversed(args.rbegin(), args.rend());
    // Must live until Invoke returns, because params points at it.
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    // A property write normally carries the named DISPID_PROPERTYPUT value. Setting unnamed flips
    // this, so the error cases can send a write without it or a method call with it.
    if ((kind == DISPATCH_PROPERTYPUT) != unnamed) {
      params.rgdispidNamedArgs = &put;
      params.cNamedArgs = 1;
    }
    result = object->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, kind, &params, value.Put(), &exception,
                            &argumentError);
  }
  // Frees the source and description that Invoke may have filled in exception.
  ~Call() {
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
  }
};

// Takes the name by value because GetIDsOfNames wants an array of mutable LPOLESTR, which data()
// of a non-const string provides.
DISPID IdOf(IDispatch* object, std::u16string name) {
  LPOLESTR names[] = {name.data()};
  DISPID id = 0;
  EXPECT_EQ(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
  return id;
}

// The fixture already initialised this thread, so a second CoInitialize answers S_FALSE and needs
// its own CoUninitialize.
TEST_F(ComTest, InitialisationCountsPerThread) {
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
  CoUninitialize();
  ASSERT_EQ(RegisterInprocServer("QV.Calculator", kCalculator, QV_TEST_COM_SERVER), S_OK);
  // Tries each entry point on a thread that is not initialised; every one must answer
  // CO_E_NOTINITIALIZED. The chain of && stops at the first call that does not.
  const auto refusedEverything = [] {
    CLSID clsid{};
    IUnknown* running = nullptr;
    void* object = nullptr;
    DWORD registration = 0;
    // Released after the checks, whichever way they went.
    Plain* plain = new Plain;
    const bool refused = CLSIDFromProgID(u"QV.Calculator", &clsid) == CO_E_NOTINITIALIZED &&
                         GetActiveObject(kCalculator, nullptr, &running) == CO_E_NOTINITIALIZED &&
                         CoCreateInstance(kCalculator, nullptr, CLSCTX_ALL, IID_IDispatch, &object) == CO_E_NOTINITIALIZED &&
                         RegisterActiveObject(plain, kCalculator, ACTIVEOBJECT_STRONG, &registration) ==
                             CO_E_NOTINITIALIZED;
    plain->Release();
    return refused;
  };
  // Counting is per thread: this one starts at zero, counts up to two, and is back at nothing
  // after its second CoUninitialize.
  std::thread other([&] {
    EXPECT_TRUE(refusedEverything()) << "a thread that never initialised";
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(u"QV.Calculator", &clsid), S_OK);
    CoUninitialize();
    CoUninitialize();
    CoUninitialize();  // one too many takes nothing
    EXPECT_TRUE(refusedEverything()) << "a thread that uninitialised";
  });
  other.join();
  // This thread's own count was not touched.
  CLSID clsid{};
  EXPECT_EQ(CLSIDFromProgID(u"QV.Calculator", &clsid), S_OK);
  EXPECT_EQ(clsid, kCalculator);
}

// GuidText writes upper-case hex inside braces, and ParseGuid accepts lower case as well.
TEST_F(ComTest, GuidTextsReadBackAndMalformedOnesAreRefused) {
  EXPECT_EQ(GuidText(kCalculator), "{6D0C7B3A-2E41-4F5C-9A8B-1C2D3E4F5A6B}");
  GUID read{};
  EXPECT_TRUE(ParseGuid("{6d0c7b3a-2e41-4f5c-9a8b-1c2d3e4f5a6b}", read));
  EXPECT_EQ(read, kCalculator);
  // Refused in turn: no braces, a missing dash, a digit that is not hex, one digit too many, and
  // the empty text.
  for (const char* text : {"6D0C7B3A-2E41-4F5C-9A8B-1C2D3E4F5A6B", "{6D0C7B3A-2E41-4F5C-9A8B1C2D3E4F5A6B}",
                           "{6D0C7B3A-2E41-4F5C-9A8B-1C2D3E4F5A6G}", "{6D0C7B3A-2E41-4F5C-9A8B-1C2D3E4F5A6B0}", ""}) {
    EXPECT_FALSE(ParseGuid(text, read)) << text;
  }
  EXPECT_EQ(CLSIDFromString(u"{6D0C7B3A-2E41-4F5C-9A8B-1C2D3E4F5A6B}", &read), S_OK);
  EXPECT_EQ(CLSIDFromString(u"{6D0C7B3A-2E41-4F5C-9A8B-1C2D3E4F5A6\u4E2D}", &read), CO_E_CLASSSTRING);
  OLECHAR buffer[39];
  // The text takes 38 characters (two braces, 32 digits, four dashes) plus the terminator. A
  // 38-unit buffer is therefore too small and gives 0, while 39 succeeds and the count includes
  // the terminator.
  EXPECT_EQ(StringFromGUID2(kCalculator, buffer, 38), 0);
  EXPECT_EQ(StringFromGUID2(kCalculator, buffer, 39), 39);
  EXPECT_EQ(std::u16string_view(buffer), u"{6D0C7B3A-2E41-4F5C-9A8B-1C2D3E4F5A6B}");
}

TEST_F(ComTest, ClassesStartFromTheServerTheRegistryNames) {
  ComPtr<IDispatch> calculator = NewCalculator();
  ASSERT_TRUE(calculator);
  // The result shows each argument in its written order, proving that Call's reversal reached the
  // server as intended.
  Call join(calculator.Get(), IdOf(calculator.Get(), u"join"), DISPATCH_METHOD,
            {ComVariant(u"x"sv), ComVariant(LONG{7}), ComVariant(true)});
  EXPECT_EQ(join.result, S_OK);
  EXPECT_EQ(BStrView(join.value.bstrVal), u"x|7|true");
  CLSID clsid{};
  EXPECT_EQ(CLSIDFromProgID(u"QV.Calculator", &clsid), S_OK);
  EXPECT_EQ(clsid, kCalculator);
}

TEST_F(ComTest, CreationFailuresAnswerTheirResults) {
  CLSID clsid{};
  // The fixture's registry file is fresh, so the ProgID is not known yet.
  EXPECT_EQ(CLSIDFromProgID(u"QV.Calculator", &clsid), CO_E_CLASSSTRING) << "nothing registered";
  // A backslash in the ProgID, or a server path that is not absolute, is refused with
  // E_INVALIDARG, and the refused ProgID stays unknown.
  EXPECT_EQ(RegisterInprocServer("QV\\Calculator", kCalculator, QV_TEST_COM_SERVER), E_INVALIDARG);
  EXPECT_EQ(RegisterInprocServer("QV.Calculator", kCalculator, "bin\\QVTestComServer.dll"), E_INVALIDARG);
  EXPECT_EQ(CLSIDFromProgID(u"QV\\Calculator", &clsid), CO_E_CLASSSTRING);

  const std::string folder = dir_.path().string();
  struct Case {
    const char* what;
    std::string server;  // InprocServer32 of kCalculator; empty: none
    DWORD context;
    bool outer;
    HRESULT expected;
  };
  // Each case writes only the class's InprocServer32 key, since CoCreateInstance is given the
  // CLSID. The relative path is written with the .reg file's doubled backslash, so it reads back
  // as a single one.
  const Case cases[] = {
      {"class not registered", "", CLSCTX_ALL, false, REGDB_E_CLASSNOTREG},
      {"local servers only", QV_TEST_COM_SERVER, CLSCTX_LOCAL_SERVER, false, REGDB_E_CLASSNOTREG},
      {"relative path", "bin\\\\QVTestComServer.dll", CLSCTX_ALL, false, HRESULT_FROM_WIN32(ERROR_BAD_PATHNAME)},
      {"missing library", folder + "/missing.dll", CLSCTX_ALL, false, HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND)},
      {"no DllGetClassObject", QV_TEST_STANDIN, CLSCTX_ALL, false, CO_E_ERRORINDLL},
      {"aggregation", QV_TEST_COM_SERVER, CLSCTX_ALL, true, CLASS_E_NOAGGREGATION},
  };
  // One object serves as the outer unknown for the aggregation case and is released after the
  // loop.
  Plain* outer = new Plain;
  for (const Case& c : cases) {
    // An empty server writes no key at all, which leaves the class unregistered.
    WriteRegistry(c.server.empty() ? ""
                                   : "[HKEY_CLASSES_ROOT\\CLSID\\" + GuidText(kCalculator) +
                                         "\\InprocServer32]\r\n@=\"" + c.server + "\"\r\n");
    // Starts non-null, so each failure is shown to clear the out pointer.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(CoCreateInstance(kCalculator, c.outer ? outer : nullptr, c.context, IID_IDispatch, &object), c.expected)
        << c.what;
    EXPECT_EQ(object, nullptr) << c.what;
  }
  outer->Release();

  // A server asked for a class it does not serve.
  ASSERT_EQ(RegisterInprocServer("QV.Other", kOther, QV_TEST_COM_SERVER), S_OK);
  void* object = nullptr;
  // The server loads but does not serve kOther, and CoCreateInstance passes that on as
  // CLASS_E_CLASSNOTAVAILABLE.
  EXPECT_EQ(CoCreateInstance(kOther, nullptr, CLSCTX_ALL, IID_IDispatch, &object), CLASS_E_CLASSNOTAVAILABLE);
}

TEST_F(ComTest, TheRunningObjectTableHoldsStrongEntriesAndFindsTheEarliest) {
  auto* first = new Plain;
  auto* second = new Plain;
  DWORD strong = 0;
  DWORD weak = 0;
  ASSERT_EQ(RegisterActiveObject(first, kCalculator, ACTIVEOBJECT_STRONG, &strong), S_OK);
  ASSERT_EQ(RegisterActiveObject(second, kCalculator, ACTIVEOBJECT_WEAK, &weak), S_OK);
  EXPECT_NE(strong, weak);
  // A strong entry holds its own reference, so first goes from one to two; the weak entry adds
  // none.
  EXPECT_EQ(first->References(), 2u);
  EXPECT_EQ(second->References(), 1u);

  ComPtr<IUnknown> found;
  EXPECT_EQ(GetActiveObject(kCalculator, nullptr, found.Put()), S_OK);
  // Both entries are under the same class, and lookup gives the one registered first.
  EXPECT_EQ(found.Get(), static_cast<IUnknown*>(first));
  EXPECT_EQ(RevokeActiveObject(strong, nullptr), S_OK);
  EXPECT_EQ(GetActiveObject(kCalculator, nullptr, found.Put()), S_OK);
  // Revoking the strong entry drops its reference and lets the weak entry be found.
  EXPECT_EQ(found.Get(), static_cast<IUnknown*>(second));
  found.Reset();
  // With found reset and the strong entry gone, only the test's own reference remains.
  EXPECT_EQ(first->References(), 1u);
  EXPECT_EQ(RevokeActiveObject(weak, nullptr), S_OK);
  EXPECT_EQ(GetActiveObject(kCalculator, nullptr, found.Put()), MK_E_UNAVAILABLE);
  // A cookie that was already revoked is refused, not ignored.
  EXPECT_EQ(RevokeActiveObject(weak, nullptr), E_INVALIDARG);
  EXPECT_EQ(GetActiveObject(kOther, nullptr, found.Put()), MK_E_UNAVAILABLE);
  first->Release();
  second->Release();
}

TEST_F(ComTest, MembersAreFoundByNameAndCalledAsTheyAnswer) {
  ComPtr<IDispatch> calculator = NewCalculator();
  ASSERT_TRUE(calculator);
  IDispatch* object = calculator.Get();
  std::u16string unknown = u"Nope";
  std::u16string join = u"JOIN";
  std::u16string named = u"text";
  LPOLESTR names[] = {join.data(), named.data()};
  DISPID ids[2] = {0, 0};
  // The names are looked up in one call. The member name matches regardless of case and gets
  // DISPID 1; the unknown argument name gets DISPID_UNKNOWN, and the call as a whole fails.
  EXPECT_EQ(object->GetIDsOfNames(IID_NULL, names, 2, LOCALE_USER_DEFAULT, ids), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids[0], 1);
  EXPECT_EQ(ids[1], DISPID_UNKNOWN);
  names[0] = unknown.data();
  EXPECT_EQ(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, ids), DISP_E_UNKNOWNNAME);
  // The interface id passed must be IID_NULL; any other is refused.
  EXPECT_EQ(object->GetIDsOfNames(IID_IDispatch, names, 1, LOCALE_USER_DEFAULT, ids), DISP_E_UNKNOWNINTERFACE);

  // A value written with a property put reads back through a combined get-or-method call.
  const DISPID label = IdOf(object, u"Label");
  EXPECT_EQ(Call(object, label, DISPATCH_PROPERTYPUT, {ComVariant(u"tag"sv)}).result, S_OK);
  Call read(object, label, DISPATCH_PROPERTYGET | DISPATCH_METHOD, {});
  EXPECT_EQ(read.result, S_OK);
  EXPECT_EQ(BStrView(read.value.bstrVal), u"tag");

  struct Case {
    const char* what;
    DISPID member;
    WORD kind;
    std::vector<ComVariant> args;
    bool unnamed;
    HRESULT expected;
  };
  // Each case breaks one rule of Invoke: 99 is no member, join (DISPID 1) cannot be written, a
  // write must name its value, a method takes no named arguments, and join wants three arguments.
  const std::vector<Case> cases = {
      {"unknown member", 99, DISPATCH_METHOD, {}, false, DISP_E_MEMBERNOTFOUND},
      {"method written to", 1, DISPATCH_PROPERTYPUT, {ComVariant(true)}, false, DISP_E_MEMBERNOTFOUND},
      {"write without its named value", label, DISPATCH_PROPERTYPUT, {ComVariant(u"x"sv)}, true, DISP_E_PARAMNOTFOUND},
      {"named argument to a method", 1, DISPATCH_METHOD, {ComVariant(true)}, true, DISP_E_NONAMEDARGS},
      {"too few arguments", 1, DISPATCH_METHOD, {ComVariant(u"x"sv), ComVariant(LONG{1})}, false, DISP_E_BADPARAMCOUNT},
  };
  for (const Case& c : cases) EXPECT_EQ(Call(object, c.member, c.kind, c.args, c.unnamed).result, c.expected) << c.what;

  // The argument at fault is reported by its place in DISPPARAMS (the first written is last).
  Call mismatch(object, 1, DISPATCH_METHOD, {ComVariant(LONG{1}), ComVariant(LONG{7}), ComVariant(true)});
  EXPECT_EQ(mismatch.result, DISP_E_TYPEMISMATCH);
  // The first argument written, a number where join takes text, sits at index 2 of three.
  EXPECT_EQ(mismatch.argumentError, 2u);

  // Fail reports through EXCEPINFO, so Invoke answers DISP_E_EXCEPTION and the actual code travels
  // in scode.
  Call failed(object, IdOf(object, u"Fail"), DISPATCH_METHOD, {});
  EXPECT_EQ(failed.result, DISP_E_EXCEPTION);
  EXPECT_EQ(BStrView(failed.exception.bstrSource), u"Calculator");
  EXPECT_EQ(BStrView(failed.exception.bstrDescription), u"refused on purpose");
  EXPECT_EQ(failed.exception.scode, DISP_E_OVERFLOW);
}

}  // namespace
