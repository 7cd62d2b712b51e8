// OLE Automation's data and its calling interface: texts (BSTR), values of several types
// (VARIANT), arrays of values with lower bounds (SAFEARRAY), and IDispatch, the interface that
// calls an object's members by name.
//
// A BSTR is a UTF-16 text with its length stored before it and a NUL after it; null is the
// empty text. A VARIANT owns what it holds (a BSTR, a reference to an object, an array) and
// gives it back in VariantClear. These functions need no CoInitialize.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <utility>

#include "platform/api.h"
#include "platform/comtypes.h"

namespace platform {

using OLECHAR = char16_t;
using BSTR = OLECHAR*;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
using SCODE = LONG;
using DISPID = LONG;
using VARTYPE = WORD;
using VARIANT_BOOL = int16_t;

inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// The text of length characters (null source: that many NULs); null when it cannot be made.
QV_SYSTEM_API BSTR SysAllocStringLen(const OLECHAR* source, UINT length);
// The text up to the source's NUL; null for a null source.
QV_SYSTEM_API BSTR SysAllocString(const OLECHAR* source);
QV_SYSTEM_API BSTR SysAllocString(std::u16string_view text);
// Gives the text back; null is ignored.
QV_SYSTEM_API void SysFreeString(BSTR text);
// Length in characters; 0 for null.
QV_SYSTEM_API UINT SysStringLen(BSTR text);
// The text as a view (empty for null).
inline std::u16string_view BStrView(BSTR text) { return {text == nullptr ? u"" : text, SysStringLen(text)}; }

// The types a VARIANT holds. VT_ARRAY | VT_VARIANT is an array of values; VT_BYREF | VT_VARIANT
// points at a value owned elsewhere.
enum : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R8 = 5,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
};

struct IDispatch;
struct SAFEARRAY;

struct VARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    LONG lVal;
    int16_t iVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    SAFEARRAY* parray;
    VARIANT* pvarVal;
  };
};
using VARIANTARG = VARIANT;

// Makes the value VT_EMPTY without looking at what it held.
QV_SYSTEM_API void VariantInit(VARIANT* value);
// Gives back what the value owns and makes it VT_EMPTY. DISP_E_BADVARTYPE (the value left as it
// is) for a type not listed above.
QV_SYSTEM_API HRESULT VariantClear(VARIANT* value);
// Clears the target, then copies the source into it: a new BSTR, a new reference, a new array
// with copies of the elements. A VT_BYREF value is copied as the pointer.
QV_SYSTEM_API HRESULT VariantCopy(VARIANT* target, const VARIANT* source);

// One dimension of an array: its count of elements and its lowest index.
struct SAFEARRAYBOUND {
  ULONG cElements;
  LONG lLbound;
};

// The most dimensions an array has here.
inline constexpr UINT kSafeArrayMaxDims = 8;

// An array of VARIANT elements with one to kSafeArrayMaxDims dimensions. Element indices are
// given in the order of the dimensions (indices[0] is the first, the row of a two-dimensional
// array); pvData holds the elements with the last dimension varying fastest.
struct SAFEARRAY {
  UINT cDims;
  VARTYPE vt;
  ULONG cLocks;
  ULONG cbElements;
  void* pvData;
  SAFEARRAYBOUND rgsabound[kSafeArrayMaxDims];
};

// A new array of empty elements; vt must be VT_VARIANT. Null for another type, a dimension
// count out of range, an index range that leaves the 32-bit range, or no memory.
QV_SYSTEM_API SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, const SAFEARRAYBOUND* bounds);
// Clears every element and frees the array; DISP_E_ARRAYISLOCKED while its data is accessed.
QV_SYSTEM_API HRESULT SafeArrayDestroy(SAFEARRAY* array);
QV_SYSTEM_API HRESULT SafeArrayCopy(SAFEARRAY* source, SAFEARRAY** copy);
QV_SYSTEM_API UINT SafeArrayGetDim(SAFEARRAY* array);
QV_SYSTEM_API HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* vt);
// Bounds of dimension dim, counting from 1; DISP_E_BADINDEX for a dimension it does not have.
QV_SYSTEM_API HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dim, LONG* bound);
QV_SYSTEM_API HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dim, LONG* bound);
// The element at the indices (one per dimension): a copy of it into value (which must hold
// nothing: it is not cleared first), a copy of value into it, or its address.
// DISP_E_BADINDEX for indices outside the bounds.
QV_SYSTEM_API HRESULT SafeArrayGetElement(SAFEARRAY* array, const LONG* indices, void* value);
QV_SYSTEM_API HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices, const void* value);
QV_SYSTEM_API HRESULT SafeArrayPtrOfIndex(SAFEARRAY* array, const LONG* indices, void** element);
// The elements, locked against destruction until SafeArrayUnaccessData.
QV_SYSTEM_API HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data);
QV_SYSTEM_API HRESULT SafeArrayUnaccessData(SAFEARRAY* array);

// Calling members by name.
inline constexpr WORD DISPATCH_METHOD = 0x1;
inline constexpr WORD DISPATCH_PROPERTYGET = 0x2;
inline constexpr WORD DISPATCH_PROPERTYPUT = 0x4;
inline constexpr WORD DISPATCH_PROPERTYPUTREF = 0x8;
// The named argument that carries the new value of a property write.
inline constexpr DISPID DISPID_PROPERTYPUT = -3;
inline constexpr DISPID DISPID_UNKNOWN = -1;

// The arguments of a call, the last one first (rgvarg[0] is the last argument); named
// arguments come first in rgvarg, their identifiers in rgdispidNamedArgs.
struct DISPPARAMS {
  VARIANTARG* rgvarg;
  DISPID* rgdispidNamedArgs;
  UINT cArgs;
  UINT cNamedArgs;
};

// What a member that failed with DISP_E_EXCEPTION says: its source, its description and its
// code (scode). The caller gives the texts back (SysFreeString).
struct EXCEPINFO {
  WORD wCode;
  WORD wReserved;
  BSTR bstrSource;
  BSTR bstrDescription;
  BSTR bstrHelpFile;
  DWORD dwHelpContext;
  void* pvReserved;
  HRESULT (*pfnDeferredFillIn)(EXCEPINFO*);
  SCODE scode;
};

struct ITypeInfo;

// An object whose members are called by name: GetIDsOfNames gives each name's number, Invoke
// calls the member of that number as a method (DISPATCH_METHOD), a property read
// (DISPATCH_PROPERTYGET) or a property write (DISPATCH_PROPERTYPUT, the value as the named
// argument DISPID_PROPERTYPUT).
struct IDispatch : IUnknown {
  virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
  virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) = 0;
  virtual HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) = 0;
  virtual HRESULT Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                         VARIANT* result, EXCEPINFO* exception, UINT* argumentError) = 0;

 protected:
  ~IDispatch() = default;
};

// A BSTR owned by the holder.
class BStr {
 public:
  BStr() = default;
  explicit BStr(std::u16string_view text) : text_(SysAllocString(text)) {}
  BStr(const BStr&) = delete;
  BStr& operator=(const BStr&) = delete;
  BStr(BStr&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}
  BStr& operator=(BStr&& other) noexcept {
    std::swap(text_, other.text_);
    return *this;
  }
  ~BStr() { SysFreeString(text_); }

  static BStr Adopt(BSTR text) {
    BStr holder;
    holder.text_ = text;
    return holder;
  }
  BSTR Get() const { return text_; }
  BSTR* Put() {
    SysFreeString(std::exchange(text_, nullptr));
    return &text_;
  }
  BSTR Detach() { return std::exchange(text_, nullptr); }
  std::u16string_view View() const { return BStrView(text_); }

 private:
  BSTR text_ = nullptr;
};

// A VARIANT that owns its value: cleared when it goes, copied with VariantCopy. It is a VARIANT,
// so its address goes wherever a VARIANT* is asked for.
class QV_SYSTEM_API ComVariant : public VARIANT {
 public:
  ComVariant() { VariantInit(this); }
  explicit ComVariant(bool value);
  explicit ComVariant(LONG value);
  explicit ComVariant(std::u16string_view text);
  // A new reference to the object (VT_DISPATCH); null is VT_EMPTY.
  explicit ComVariant(IDispatch* object);
  // Takes the array (VT_ARRAY | VT_VARIANT), which the value then owns.
  static ComVariant AdoptArray(SAFEARRAY* array);
  // Takes what the value holds; the source becomes VT_EMPTY.
  static ComVariant Adopt(VARIANT& value);
  ComVariant(const ComVariant& other);
  ComVariant(ComVariant&& other) noexcept;
  ComVariant& operator=(const ComVariant& other);
  ComVariant& operator=(ComVariant&& other) noexcept;
  ~ComVariant();

  // Clears the value and hands its address to a call that fills it in.
  VARIANT* Put();
};

}  // namespace platform
