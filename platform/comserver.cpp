/*
 * Supplies the server side of COM. RegisterInprocServer writes the three registry values that
 * com.cpp reads back. Hand-written UTF-8/UTF-16 converters replace what is no character with
 * U+FFFD. DispatchObject reference-counts an Automation object, maps names to numbers
 * case-insensitively and checks each Invoke against the subclass's member table. It gathers the
 * arguments in written order through DispatchArgs, runs Call and turns anything thrown into an
 * HRESULT, filling EXCEPINFO where applicable. ClassFactory wraps a creation function so that
 * DllGetClassObject can hand it out, and each new object starts with one reference that HandOut
 * exchanges for the requested interface.
 */
#include "platform/comserver.h"

#include <new>

#include "text/ascii.h"

#include "platform/internal/com.h"
#include "platform/paths.h"
#include "platform/registry.h"

namespace platform {

namespace {

// Writes the default value of a key below HKEY_CLASSES_ROOT, creating the key.
LONG WriteClassesText(const std::string& subKey, std::string_view text) {
  HKEY key = nullptr;
  LONG result = RegCreateKeyEx(HKEY_CLASSES_ROOT, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                               nullptr, &key, nullptr);
  if (result != ERROR_SUCCESS) return result;
  // The NUL is appended and counted in the size, which is how REG_SZ stores a text;
  // ReadClassesText strips it on reading.
  const std::string data = std::string(text) + '\0';
  result = RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.data()),
                         static_cast<DWORD>(data.size()));
  RegCloseKey(key);
  return result;
}

// A member's ASCII name against the name asked, ASCII letters in either case.
bool SameName(std::u16string_view asked, std::string_view name) {
  // Sizes are compared in UTF-16 units against bytes, which agree because any non-ASCII unit fails
  // below.
  if (asked.size() != name.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (asked[i] >= 0x80 || ascii::ToLower(static_cast<char>(asked[i])) != ascii::ToLower(name[i])) return false;
  }
  return true;
}

// Encodes one code point as 1 to 4 bytes. For example, U+FFFD becomes EF BF BD. Callers pass at
// most 0x10FFFF.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

constexpr char32_t kReplacement = 0xFFFD;

// The character at text[i] and its length in bytes; kReplacement and 1 for a byte that starts
// no character (overlong forms and surrogates included).
char32_t DecodeUtf8(std::string_view text, size_t i, size_t& length) {
  const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(i);
  // length stays 1 for every replacement, so decoding resumes at the next byte.
  length = 1;
  if (lead < 0x80) return lead;
  size_t count = 0;
  char32_t c = 0;
  char32_t least = 0;
  // The lead byte fixes how many continuation bytes follow and the smallest value that many may
  // encode; the smallest value is what catches overlong forms.
  if ((lead & 0xE0) == 0xC0) {
    count = 1, c = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    count = 2, c = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    count = 3, c = lead & 0x07, least = 0x10000;
  } else {
    // A continuation byte (0x80–0xBF) or 0xF8–0xFF cannot lead a character.
    return kReplacement;
  }
  // The last continuation byte, at i + count, must lie inside the text; a truncated sequence
  // yields one replacement.
  if (i + count >= text.size()) return kReplacement;
  for (size_t k = 1; k <= count; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return kReplacement;
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  // E4 B8 AD builds 4, then 0x138, then 0x4E2D, which is accepted. C0 80 builds 0, below 0x80, and
  // is rejected, as are surrogate values and F4 90 80 80 and above.
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
  length = count + 1;
  return c;
}

}  // namespace

HRESULT RegisterInprocServer(std::string_view progId, REFCLSID clsid, std::string_view libraryPath) {
  // The path must pass CheckPathText and its native form must start with '/'. The text is stored
  // as given, not in native form.
  if (!detail::IsProgId(progId) || !CheckPathText(libraryPath) || NativePath(libraryPath).rfind('/', 0) != 0) {
    return E_INVALIDARG;
  }
  const std::string classKey = detail::ClassKey(clsid);
  // The ProgID points to the class, and the class key points back to the ProgID and to its
  // library.
  const std::pair<std::string, std::string> values[] = {{detail::ProgIdClassKey(progId), GuidText(clsid)},
                                                        {classKey + "\\ProgID", std::string(progId)},
                                                        {classKey + "\\InprocServer32", std::string(libraryPath)}};
  for (const auto& [key, text] : values) {
    const LONG result = WriteClassesText(key, text);
    // Writing stops at the first failure; values written before it stay in the registry.
    if (result != ERROR_SUCCESS) return HRESULT_FROM_WIN32(static_cast<DWORD>(result));
  }
  return S_OK;
}

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string out;
  // Each UTF-16 unit gives at least one byte, so the input size is a lower bound.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit < 0xD800 || unit > 0xDFFF) {
      AppendUtf8(out, unit);
    } else if (unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and both units are consumed.
      AppendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00));
      ++i;
    } else {
      // A lone low surrogate, or a high surrogate not followed by a low one, becomes U+FFFD and
      // consumes one unit.
      AppendUtf8(out, kReplacement);
    }
  }
  return out;
}

std::u16string Utf16FromUtf8(std::string_view text) {
  std::u16string out;
  // Each byte yields at most one UTF-16 unit (four bytes give two), so the byte count is an upper
  // bound.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t length = 1;
    const char32_t c = DecodeUtf8(text, i, length);
    if (c < 0x10000) {
      out += static_cast<char16_t>(c);
    } else {
      // 0x1F600 - 0x10000 = 0xF600, giving D800 + 0x3D = D83D and DC00 + 0x200 = DE00.
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
    i += length;
  }
  return out;
}

const char* DispatchFailure::what() const noexcept { return "member call refused"; }

const char* AutomationError::what() const noexcept { return description_.c_str(); }

DispatchArgs::DispatchArgs(const DISPPARAMS* params) {
  // Null params or rgvarg leave no arguments, so Require with a nonzero least answers
  // DISP_E_BADPARAMCOUNT.
  if (params == nullptr || params->rgvarg == nullptr) return;
  args_.reserve(params->cArgs);
  // rgvarg holds the last argument first; a property write's value (the named argument) sits at
  // rgvarg[0] and so comes last here too.
  for (UINT i = params->cArgs; i-- > 0;) {
    const VARIANT* arg = &params->rgvarg[i];
    // Only one level of VT_BYREF | VT_VARIANT is followed; a null pointer keeps the reference
    // itself, which then fails the typed reads.
    if (arg->vt == (VT_BYREF | VT_VARIANT) && arg->pvarVal != nullptr) arg = arg->pvarVal;
    args_.push_back(arg);
  }
}

void DispatchArgs::Require(size_t least, size_t most) const {
  if (args_.size() < least || args_.size() > most) throw DispatchFailure(DISP_E_BADPARAMCOUNT);
}

LONG DispatchArgs::Int(size_t i) const {
  // at() throws std::out_of_range for a position past the count, which Invoke answers as
  // DISP_E_EXCEPTION with E_FAIL.
  const VARIANT& arg = *args_.at(i);
  if (arg.vt == VT_I4) return arg.lVal;
  if (arg.vt == VT_I2) return arg.iVal;
  throw DispatchFailure(DISP_E_TYPEMISMATCH, i);
}

bool DispatchArgs::Bool(size_t i) const {
  const VARIANT& arg = *args_.at(i);
  if (arg.vt != VT_BOOL) throw DispatchFailure(DISP_E_TYPEMISMATCH, i);
  // Any value other than VARIANT_FALSE reads as true.
  return arg.boolVal != VARIANT_FALSE;
}

std::u16string_view DispatchArgs::Text(size_t i) const {
  const VARIANT& arg = *args_.at(i);
  if (arg.vt != VT_BSTR) throw DispatchFailure(DISP_E_TYPEMISMATCH, i);
  return BStrView(arg.bstrVal);
}

IDispatch* DispatchArgs::Object(size_t i) const {
  const VARIANT& arg = *args_.at(i);
  if (arg.vt != VT_DISPATCH || arg.pdispVal == nullptr) throw DispatchFailure(DISP_E_TYPEMISMATCH, i);
  return arg.pdispVal;
}

DispatchObject::DispatchObject(std::string source) : source_(std::move(source)) {}

DispatchObject::~DispatchObject() = default;

void* DispatchObject::OtherInterface(REFIID) { return nullptr; }

HRESULT DispatchObject::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  void* found = nullptr;
  // IDispatch derives from IUnknown, so both requests receive the same pointer.
  if (iid == IID_IUnknown || iid == IID_IDispatch) {
    found = static_cast<IDispatch*>(this);
  } else {
    found = OtherInterface(iid);
  }
  *object = found;
  if (found == nullptr) return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

ULONG DispatchObject::AddRef() { return references_.fetch_add(1, std::memory_order_relaxed) + 1; }

ULONG DispatchObject::Release() {
  // acq_rel makes every earlier write of other holders visible before the last holder deletes the
  // object.
  const ULONG left = references_.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (left == 0) delete this;
  return left;
}

HRESULT DispatchObject::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_INVALIDARG;
  *count = 0;
  return S_OK;
}

HRESULT DispatchObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info != nullptr) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT DispatchObject::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  if (names == nullptr || ids == nullptr || count == 0) return E_INVALIDARG;
  HRESULT result = S_OK;
  ids[0] = DISPID_UNKNOWN;
  // A null name matches no member, since every member name is compared by size and none is empty
  // in a real table.
  const std::u16string_view asked = names[0] == nullptr ? std::u16string_view() : std::u16string_view(names[0]);
  // The whole table is scanned, so when two members share a name the later one's number wins.
  for (const DispatchMember& member : Members()) {
    if (SameName(asked, member.name)) ids[0] = member.id;
  }
  if (ids[0] == DISPID_UNKNOWN) result = DISP_E_UNKNOWNNAME;
  // Any further names would be named arguments, so each gets DISPID_UNKNOWN and the call answers
  // DISP_E_UNKNOWNNAME even when names[0] matched.
  for (UINT i = 1; i < count; ++i) {
    ids[i] = DISPID_UNKNOWN;
    result = DISP_E_UNKNOWNNAME;
  }
  return result;
}

HRESULT DispatchObject::Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                               EXCEPINFO* exception, UINT* argumentError) {
  if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  const DispatchMember* member = nullptr;
  for (const DispatchMember& candidate : Members()) {
    // When two members share a number, the later one in the table is called.
    if (candidate.id == id) member = &candidate;
  }
  if (member == nullptr) return DISP_E_MEMBERNOTFOUND;
  const UINT named = params == nullptr ? 0 : params->cNamedArgs;
  WORD kind = 0;
  // A put and a putref are both run as a put. The call must carry exactly one named argument,
  // DISPID_PROPERTYPUT, plus at least one value.
  if ((flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0) {
    if ((member->kinds & DISPATCH_PROPERTYPUT) == 0) return DISP_E_MEMBERNOTFOUND;
    if (named != 1 || params->rgdispidNamedArgs == nullptr || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT ||
        params->cArgs == 0) {
      return DISP_E_PARAMNOTFOUND;
    }
    kind = DISPATCH_PROPERTYPUT;
  } else {
    if (named != 0) return DISP_E_NONAMEDARGS;
    // When the call allows both a method and a property read and the member answers both, the
    // method is chosen.
    if ((flags & DISPATCH_METHOD) != 0 && (member->kinds & DISPATCH_METHOD) != 0) {
      kind = DISPATCH_METHOD;
    } else if ((flags & DISPATCH_PROPERTYGET) != 0 && (member->kinds & DISPATCH_PROPERTYGET) != 0) {
      kind = DISPATCH_PROPERTYGET;
    } else {
      return DISP_E_MEMBERNOTFOUND;
    }
  }
  // result is set empty before Call, so every failure leaves it VT_EMPTY.
  if (result != nullptr) VariantInit(result);
  // EXCEPINFO is zeroed before the source and description are set. DISP_E_EXCEPTION is returned
  // even when the caller passed no EXCEPINFO.
  const auto fail = [&](const std::string& description, HRESULT code) {
    if (exception != nullptr) {
      *exception = EXCEPINFO{};
      exception->bstrSource = SysAllocString(Utf16FromUtf8(source_));
      exception->bstrDescription = SysAllocString(Utf16FromUtf8(description));
      exception->scode = code;
    }
    return DISP_E_EXCEPTION;
  };
  // DispatchFailure, AutomationError and bad_alloc all derive from std::exception, so each handler
  // must come before the std::exception one or it would never be reached.
  try {
    const DispatchArgs args(params);
    ComVariant answer;
    Call(*member, kind, args, answer);
    if (result != nullptr) {
      *result = static_cast<VARIANT&>(answer);
      VariantInit(&answer);
    }
    return S_OK;
  } catch (const DispatchFailure& failure) {
    if (argumentError != nullptr && failure.Argument() != DispatchFailure::kNoArgument && params != nullptr) {
      *argumentError = static_cast<UINT>(params->cArgs - 1 - failure.Argument());
    }
    return failure.Result();
  } catch (const AutomationError& error) {
    return fail(error.Description(), error.Code());
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (const std::exception& error) {
    return fail(error.what(), E_FAIL);
  } catch (...) {
    return E_UNEXPECTED;
  }
}

HRESULT DispatchObject::HandOut(DispatchObject* created, REFIID iid, void** object) {
  // created arrives with 1 reference. A successful query raises it to 2, and Release leaves 1 held
  // by the caller. On failure it drops to 0 and the object is deleted.
  const HRESULT result = created->QueryInterface(iid, object);
  created->Release();
  return result;
}

HRESULT ClassFactory::GetClassObject(REFCLSID clsid, REFCLSID served, Create create, REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (clsid != served) return CLASS_E_CLASSNOTAVAILABLE;
  // nothrow new lets an allocation failure answer E_OUTOFMEMORY instead of throwing across
  // DllGetClassObject.
  auto* factory = new (std::nothrow) ClassFactory(create);
  if (factory == nullptr) return E_OUTOFMEMORY;
  // The same exchange as HandOut: the starting reference is traded for the interface handed out,
  // or the factory is deleted when the query fails.
  const HRESULT result = factory->QueryInterface(iid, object);
  factory->Release();
  return result;
}

HRESULT ClassFactory::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (iid != IID_IUnknown && iid != IID_IClassFactory) {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  *object = static_cast<IClassFactory*>(this);
  AddRef();
  return S_OK;
}

ULONG ClassFactory::AddRef() { return references_.fetch_add(1, std::memory_order_relaxed) + 1; }

ULONG ClassFactory::Release() {
  const ULONG left = references_.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (left == 0) delete this;
  return left;
}

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  // create_ receives the caller's iid and object and is expected to hand out one reference, as
  // HandOut does.
  return create_(iid, object);
}

// No lock count is kept; the library stays loaded in any case once CoCreateInstance has loaded it.
HRESULT ClassFactory::LockServer(BOOL) { return S_OK; }

}  // namespace platform
