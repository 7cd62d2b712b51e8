// The server side of COM, shared by the in-process servers (the stand-ins of outside
// applications): the registration of a class, its factory for DllGetClassObject, and
// DispatchObject, the base of an Automation object whose members are called by name.
//
// A server defines its objects on DispatchObject (a table of members and one Call), exports
//   QV_EXPORT_NAMED HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
//     return ClassFactory::GetClassObject(clsid, kMyClass, &CreateMyObject, iid, object);
//   }
// and is registered with RegisterInprocServer (or by the lines of a registry file).
// Member failures are thrown as DispatchFailure or AutomationError and never leave Invoke.
#pragma once

#include <atomic>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/api.h"
#include "platform/com.h"
#include "platform/comtypes.h"
#include "platform/oleauto.h"

namespace platform {

// Registers the library as the in-process server of the class under the ProgID:
// HKEY_CLASSES_ROOT\<progId>\CLSID and \CLSID\{...}\ProgID name each other, and
// \CLSID\{...}\InprocServer32 holds libraryPath, which must be absolute. E_INVALIDARG for a
// ProgID that is not one (platform/com.h) or a relative path, HRESULT_FROM_WIN32 of the
// registry's failure.
QV_SYSTEM_API HRESULT RegisterInprocServer(std::string_view progId, REFCLSID clsid, std::string_view libraryPath);

// UTF-16 to UTF-8 and back, for servers that keep their texts in UTF-8. What is no character
// (a lone surrogate, a byte that starts none) becomes U+FFFD.
QV_SYSTEM_API std::string Utf8FromUtf16(std::u16string_view text);
QV_SYSTEM_API std::u16string Utf16FromUtf8(std::string_view text);

// A member call that Invoke answers with this result, such as DISP_E_BADPARAMCOUNT, or
// DISP_E_TYPEMISMATCH with the position of the argument at fault (counted in the written order
// from 0; Invoke reports it in the order of DISPPARAMS).
class QV_SYSTEM_API DispatchFailure : public std::exception {
 public:
  static constexpr size_t kNoArgument = static_cast<size_t>(-1);
  explicit DispatchFailure(HRESULT result, size_t argument = kNoArgument) : result_(result), argument_(argument) {}
  const char* what() const noexcept override;
  HRESULT Result() const { return result_; }
  size_t Argument() const { return argument_; }

 private:
  HRESULT result_;
  size_t argument_;
};

// An error of the application behind a member: Invoke answers DISP_E_EXCEPTION with the
// description (UTF-8) and the code in EXCEPINFO.
class QV_SYSTEM_API AutomationError : public std::exception {
 public:
  explicit AutomationError(std::string description, HRESULT code = E_FAIL)
      : description_(std::move(description)), code_(code) {}
  const char* what() const noexcept override;
  const std::string& Description() const { return description_; }
  HRESULT Code() const { return code_; }

 private:
  std::string description_;
  HRESULT code_;
};

// One member of an object: its name (ASCII, matched without regard to letter case), its number
// and the kinds of call it answers (DISPATCH_METHOD, DISPATCH_PROPERTYGET, DISPATCH_PROPERTYPUT).
struct DispatchMember {
  std::string_view name;
  DISPID id;
  WORD kinds;
};

// A call's arguments in the written order: the first argument first, a property write's new
// value last; a VT_BYREF | VT_VARIANT argument stands for the value it points at. The typed
// reads throw DispatchFailure(DISP_E_TYPEMISMATCH) naming the argument.
class QV_SYSTEM_API DispatchArgs {
 public:
  explicit DispatchArgs(const DISPPARAMS* params);
  size_t Count() const { return args_.size(); }
  const VARIANT& operator[](size_t i) const { return *args_[i]; }
  // DISP_E_BADPARAMCOUNT unless the count is within [least, most].
  void Require(size_t least, size_t most) const;
  // VT_I4 or VT_I2.
  LONG Int(size_t i) const;
  // VT_BOOL.
  bool Bool(size_t i) const;
  // VT_BSTR.
  std::u16string_view Text(size_t i) const;
  // VT_DISPATCH, not null.
  IDispatch* Object(size_t i) const;

 private:
  std::vector<const VARIANT*> args_;
};

// The base of an Automation object: its references (the object goes at the last Release; it is
// made holding one, its creator's), IUnknown, and IDispatch over its table of members. Invoke
// checks the call against the table (DISP_E_MEMBERNOTFOUND for a number it does not hold or a
// kind the member does not answer, DISP_E_NONAMEDARGS, DISP_E_PARAMNOTFOUND for a property
// write without its value) and runs Call, turning what Call throws into its result. Members are
// called on any thread; an object guards its own state.
class QV_SYSTEM_API DispatchObject : public IDispatch {
 public:
  DispatchObject(const DispatchObject&) = delete;
  DispatchObject& operator=(const DispatchObject&) = delete;

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  // No type information: 0 and E_NOTIMPL.
  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  // The member's number for names[0]; names after it would be named arguments, which no member
  // takes (DISPID_UNKNOWN and DISP_E_UNKNOWNNAME).
  HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  HRESULT Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* argumentError) override;

  // Hands a new object's interface iid to *object and drops the creator's reference.
  static HRESULT HandOut(DispatchObject* created, REFIID iid, void** object);

 protected:
  // source: what EXCEPINFO names as the source of the object's errors.
  explicit DispatchObject(std::string source);
  virtual ~DispatchObject();

  virtual std::span<const DispatchMember> Members() const = 0;
  // Runs the member as kind (one kind it answers that the call asked for: a method before a
  // property read when both fit). A result left VT_EMPTY is answered as it is. Anything thrown
  // other than DispatchFailure and AutomationError becomes an AutomationError of its text
  // (E_OUTOFMEMORY when memory ran out).
  virtual void Call(const DispatchMember& member, WORD kind, const DispatchArgs& args, ComVariant& result) = 0;
  // An interface besides IUnknown and IDispatch (without a new reference), or null: none here.
  virtual void* OtherInterface(REFIID iid);

 private:
  std::atomic<ULONG> references_{1};
  std::string source_;
};

// A class's factory, as DllGetClassObject hands it out.
class QV_SYSTEM_API ClassFactory final : public IClassFactory {
 public:
  // Makes an object of the class and hands out its interface iid.
  using Create = HRESULT (*)(REFIID iid, void** object);

  // DllGetClassObject's body for a server of one class: a factory of served when clsid names
  // it (CLASS_E_CLASSNOTAVAILABLE otherwise), as its interface iid.
  static HRESULT GetClassObject(REFCLSID clsid, REFCLSID served, Create create, REFIID iid, void** object);

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  // CLASS_E_NOAGGREGATION for an outer object; otherwise what create answers.
  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
  HRESULT LockServer(BOOL lock) override;

 private:
  explicit ClassFactory(Create create) : create_(create) {}
  ~ClassFactory() = default;

  std::atomic<ULONG> references_{1};
  Create create_;
};

}  // namespace platform
