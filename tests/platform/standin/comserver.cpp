// A tiny in-process COM server for the COM tests: one class whose object joins its arguments,
// keeps a label and fails on request, built on the platform's server side.
#include <string>

#include "platform/comserver.h"
#include "platform/ordinal.h"

namespace {

using namespace platform;

// {6D0C7B3A-2E41-4F5C-9A8B-1C2D3E4F5A6B}
constexpr CLSID kCalculator{0x6D0C7B3A, 0x2E41, 0x4F5C, {0x9A, 0x8B, 0x1C, 0x2D, 0x3E, 0x4F, 0x5A, 0x6B}};

// Automation object the COM tests drive by name: Members lists its three names with their ids and
// call kinds, and Call runs the one the caller picked.
class Calculator final : public DispatchObject {
 public:
  Calculator() : DispatchObject("Calculator") {}

 private:
  // Ids count on from one, so Label is 2 and Fail is 3.
  enum : DISPID { kJoin = 1, kLabel, kFail };

  std::span<const DispatchMember> Members() const override {
    static constexpr DispatchMember kMembers[] = {{"Join", kJoin, DISPATCH_METHOD},
                                                  {"Label", kLabel, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT},
                                                  {"Fail", kFail, DISPATCH_METHOD}};
    return kMembers;
  }

  void Call(const DispatchMember& member, WORD kind, const DispatchArgs& args, ComVariant& result) override {
    switch (member.id) {
      case kJoin: {
        // Join(text, number, flag) -> "text|number|flag"
        args.Require(3, 3);
        // Join("ab", 7, true) yields "ab|7|true"; the text argument is turned into UTF-8 to be
        // joined, and the result is turned back into UTF-16 for the variant.
        const std::string text = Utf8FromUtf16(args.Text(0)) + "|" + std::to_string(args.Int(1)) + "|" +
                                 (args.Bool(2) ? "true" : "false");
        result = ComVariant(std::u16string_view(Utf16FromUtf8(text)));
        return;
      }
      case kLabel:
        // Label is listed for both get and put, so the call kind decides whether the one argument
        // is stored or the stored text is returned; before any put, a get returns an empty string.
        if (kind == DISPATCH_PROPERTYPUT) {
          args.Require(1, 1);
          label_ = args.Text(0);
        } else {
          args.Require(0, 0);
          result = ComVariant(std::u16string_view(label_));
        }
        return;
      // Fail, the only listed member without a case of its own, ends here.
      default:
        throw AutomationError("refused on purpose", DISP_E_OVERFLOW);
    }
  }

  std::u16string label_;
};

// Each request makes a new object and hands it out under the interface asked for.
HRESULT CreateCalculator(REFIID iid, void** object) { return DispatchObject::HandOut(new Calculator, iid, object); }

}  // namespace

QV_EXPORT_NAMED HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  return ClassFactory::GetClassObject(clsid, kCalculator, &CreateCalculator, iid, object);
}
