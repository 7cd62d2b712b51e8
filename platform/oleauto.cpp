/*
 * Implements BSTR texts, VARIANT values, SAFEARRAYs of VARIANT elements and the owning ComVariant
 * wrapper on top of malloc and calloc. A BSTR is one malloc block: a 32-bit byte count, the
 * characters, then a NUL. The pointer handed out points past the count, so freeing and measuring
 * step back by kLengthPrefix. VariantClear and VariantCopy switch on the type. Plain types are
 * just bits, BSTRs are reallocated, objects get AddRef or Release, and arrays are copied or
 * destroyed element by element, so nested arrays recurse through SafeArrayCopy and
 * SafeArrayDestroy. SafeArrayAccessData raises a lock count, and SafeArrayDestroy refuses to run
 * while that count is not zero.
 */
#include "platform/oleauto.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace platform {

namespace {

// A BSTR's block: the length in bytes, the characters, a NUL.
constexpr size_t kLengthPrefix = sizeof(uint32_t);

// A type whose value is the VARIANT's own bits: nothing to copy or give back.
bool HoldsPlainValue(VARTYPE vt) {
  // Types outside this list reach the switches in VariantClear and VariantCopy, which handle only
  // BSTR, the two object types and VT_ARRAY | VT_VARIANT, and answer DISP_E_BADVARTYPE for any
  // other.
  switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_I2:
    case VT_I4:
    case VT_R8:
    case VT_ERROR:
    case VT_BOOL:
      return true;
    default:
      return false;
  }
}

// The count of elements of an array's bounds, or false when it leaves the range of a size or
// an index of 32 bits.
bool ElementCount(UINT dims, const SAFEARRAYBOUND* bounds, size_t& count) {
  count = 1;
  for (UINT d = 0; d < dims; ++d) {
    // Worked in 64 bits so the sum cannot overflow: lLbound 2147483647 with 2 elements gives
    // 2147483648, above LONG's maximum, and is refused. A zero-count dimension gives lLbound - 1
    // and passes.
    const int64_t last = int64_t{bounds[d].lLbound} + int64_t{bounds[d].cElements} - 1;
    if (last > std::numeric_limits<LONG>::max()) return false;
    // Dividing by sizeof(VARIANT) as well keeps the later count * sizeof(VARIANT) of calloc within
    // size_t. A dimension of zero elements skips the test and makes the count 0.
    if (bounds[d].cElements != 0 && count > std::numeric_limits<size_t>::max() / sizeof(VARIANT) / bounds[d].cElements) {
      return false;
    }
    count *= bounds[d].cElements;
  }
  return true;
}

size_t ElementCount(const SAFEARRAY& array) {
  size_t count = 1;
  // Recomputed without checks, because SafeArrayCreate accepted these bounds only after bounding
  // their product.
  for (UINT d = 0; d < array.cDims; ++d) count *= array.rgsabound[d].cElements;
  return count;
}

VARIANT* ArrayElements(const SAFEARRAY& array) { return static_cast<VARIANT*>(array.pvData); }

// The position of the element at the indices, or false outside the bounds.
bool Offset(const SAFEARRAY& array, const LONG* indices, size_t& offset) {
  offset = 0;
  for (UINT d = 0; d < array.cDims; ++d) {
    const SAFEARRAYBOUND& bound = array.rgsabound[d];
    const int64_t position = int64_t{indices[d]} - bound.lLbound;
    if (position < 0 || position >= int64_t{bound.cElements}) return false;
    // Row-major, with the last dimension fastest. For bounds {2 from 1, 3 from 0} and indices {2,
    // 1}, both positions are 1, and the offset goes 0*2+1 = 1, then 1*3+1 = 4.
    offset = offset * bound.cElements + static_cast<size_t>(position);
  }
  return true;
}

}  // namespace

BSTR SysAllocStringLen(const OLECHAR* source, UINT length) {
  // Keeps the byte count within the 32-bit prefix, with room left for the prefix itself and the
  // NUL.
  if (length > (std::numeric_limits<uint32_t>::max() - kLengthPrefix) / sizeof(OLECHAR) - 1) return nullptr;
  const uint32_t bytes = length * sizeof(OLECHAR);
  auto* block = static_cast<char*>(std::malloc(kLengthPrefix + bytes + sizeof(OLECHAR)));
  if (block == nullptr) return nullptr;
  std::memcpy(block, &bytes, kLengthPrefix);
  auto* text = reinterpret_cast<OLECHAR*>(block + kLengthPrefix);
  if (source != nullptr) {
    std::memcpy(text, source, bytes);
  } else {
    std::memset(text, 0, bytes);
  }
  // The NUL is not counted in the prefix, so the text also reads as a NUL-terminated string.
  text[length] = u'\0';
  return text;
}

BSTR SysAllocString(const OLECHAR* source) {
  if (source == nullptr) return nullptr;
  return SysAllocString(std::u16string_view(source));
}

BSTR SysAllocString(std::u16string_view text) {
  if (text.size() > std::numeric_limits<UINT>::max()) return nullptr;
  return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

void SysFreeString(BSTR text) {
  if (text != nullptr) std::free(reinterpret_cast<char*>(text) - kLengthPrefix);
}

UINT SysStringLen(BSTR text) {
  if (text == nullptr) return 0;
  uint32_t bytes = 0;
  std::memcpy(&bytes, reinterpret_cast<const char*>(text) - kLengthPrefix, kLengthPrefix);
  // The prefix holds bytes, so halving it gives characters. A text of 3 characters stores 6.
  return bytes / sizeof(OLECHAR);
}

void VariantInit(VARIANT* value) {
  // Zeroing the whole struct also clears the reserved words and the union, not just vt.
  std::memset(value, 0, sizeof *value);
  value->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* value) {
  if (value == nullptr) return E_INVALIDARG;
  // A VT_BYREF value points at storage owned elsewhere, so nothing is given back for it.
  if ((value->vt & VT_BYREF) == 0 && !HoldsPlainValue(value->vt)) {
    switch (value->vt) {
      case VT_BSTR:
        SysFreeString(value->bstrVal);
        break;
      case VT_DISPATCH:
      case VT_UNKNOWN:
        if (value->punkVal != nullptr) value->punkVal->Release();
        break;
      case VT_ARRAY | VT_VARIANT:
        if (value->parray != nullptr) {
          const HRESULT result = SafeArrayDestroy(value->parray);
          // Returning before VariantInit leaves a locked array still owned by the value.
          if (FAILED(result)) return result;
        }
        break;
      default:
        return DISP_E_BADVARTYPE;
    }
  }
  VariantInit(value);
  return S_OK;
}

HRESULT VariantCopy(VARIANT* target, const VARIANT* source) {
  if (target == nullptr || source == nullptr) return E_INVALIDARG;
  // Without this early return, clearing the target would free what the source holds before it is
  // copied.
  if (target == source) return S_OK;
  // The target is cleared first. A later failure returns with it VT_EMPTY, because *target is
  // written only at the end.
  const HRESULT cleared = VariantClear(target);
  if (FAILED(cleared)) return cleared;
  // The bitwise copy already serves plain types and VT_BYREF pointers. Owned contents are replaced
  // below.
  VARIANT copy = *source;
  if ((source->vt & VT_BYREF) == 0 && !HoldsPlainValue(source->vt)) {
    switch (source->vt) {
      case VT_BSTR:
        if (source->bstrVal != nullptr) {
          // The length comes from the prefix, so NULs inside the text are copied too.
          copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
          if (copy.bstrVal == nullptr) return E_OUTOFMEMORY;
        }
        break;
      case VT_DISPATCH:
      case VT_UNKNOWN:
        if (source->punkVal != nullptr) source->punkVal->AddRef();
        break;
      case VT_ARRAY | VT_VARIANT:
        if (source->parray != nullptr) {
          const HRESULT result = SafeArrayCopy(source->parray, &copy.parray);
          if (FAILED(result)) return result;
        }
        break;
      default:
        return DISP_E_BADVARTYPE;
    }
  }
  *target = copy;
  return S_OK;
}

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, const SAFEARRAYBOUND* bounds) {
  if (vt != VT_VARIANT || dims == 0 || dims > kSafeArrayMaxDims || bounds == nullptr) return nullptr;
  size_t count = 0;
  if (!ElementCount(dims, bounds, count)) return nullptr;
  auto* array = new (std::nothrow) SAFEARRAY{};
  if (array == nullptr) return nullptr;
  array->cDims = dims;
  array->vt = vt;
  array->cbElements = sizeof(VARIANT);
  std::copy(bounds, bounds + dims, array->rgsabound);
  // calloc leaves every element VT_EMPTY (0) with a zero value.
  array->pvData = std::calloc(count == 0 ? 1 : count, sizeof(VARIANT));
  if (array->pvData == nullptr) {
    delete array;
    return nullptr;
  }
  return array;
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
  if (array == nullptr) return S_OK;
  if (array->cLocks != 0) return DISP_E_ARRAYISLOCKED;
  VARIANT* elements = ArrayElements(*array);
  const size_t count = ElementCount(*array);
  // Releases each element's BSTR, object or nested array before the block is freed.
  for (size_t i = 0; i < count; ++i) VariantClear(&elements[i]);
  std::free(array->pvData);
  delete array;
  return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* source, SAFEARRAY** copy) {
  if (source == nullptr || copy == nullptr) return E_INVALIDARG;
  *copy = nullptr;
  // Goes through SafeArrayCreate, so the source's type and bounds are checked again.
  SAFEARRAY* made = SafeArrayCreate(source->vt, source->cDims, source->rgsabound);
  if (made == nullptr) return E_OUTOFMEMORY;
  const size_t count = ElementCount(*source);
  for (size_t i = 0; i < count; ++i) {
    // The new elements are VT_EMPTY from calloc, so the clear inside VariantCopy releases nothing.
    const HRESULT result = VariantCopy(&ArrayElements(*made)[i], &ArrayElements(*source)[i]);
    if (FAILED(result)) {
      // Destroying the partly filled array releases the elements already copied.
      SafeArrayDestroy(made);
      return result;
    }
  }
  *copy = made;
  return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* array) { return array == nullptr ? 0 : array->cDims; }

HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* vt) {
  if (array == nullptr || vt == nullptr) return E_INVALIDARG;
  *vt = array->vt;
  return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dim, LONG* bound) {
  if (array == nullptr || bound == nullptr) return E_INVALIDARG;
  if (dim == 0 || dim > array->cDims) return DISP_E_BADINDEX;
  *bound = array->rgsabound[dim - 1].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dim, LONG* bound) {
  if (array == nullptr || bound == nullptr) return E_INVALIDARG;
  if (dim == 0 || dim > array->cDims) return DISP_E_BADINDEX;
  const SAFEARRAYBOUND& b = array->rgsabound[dim - 1];
  *bound = static_cast<LONG>(int64_t{b.lLbound} + int64_t{b.cElements} - 1);
  return S_OK;
}

HRESULT SafeArrayPtrOfIndex(SAFEARRAY* array, const LONG* indices, void** element) {
  if (array == nullptr || indices == nullptr || element == nullptr) return E_INVALIDARG;
  size_t offset = 0;
  // indices must hold one entry for each of the cDims dimensions.
  if (!Offset(*array, indices, offset)) return DISP_E_BADINDEX;
  *element = &ArrayElements(*array)[offset];
  return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* array, const LONG* indices, void* value) {
  void* element = nullptr;
  const HRESULT found = SafeArrayPtrOfIndex(array, indices, &element);
  if (FAILED(found)) return found;
  // Checked after the look-up, so bad indices are reported ahead of a null value.
  if (value == nullptr) return E_INVALIDARG;
  auto* target = static_cast<VARIANT*>(value);
  // Overwrites without releasing, so anything the target held beforehand is not given back.
  VariantInit(target);
  return VariantCopy(target, static_cast<const VARIANT*>(element));
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices, const void* value) {
  void* element = nullptr;
  const HRESULT found = SafeArrayPtrOfIndex(array, indices, &element);
  if (FAILED(found)) return found;
  if (value == nullptr) return E_INVALIDARG;
  // VariantCopy clears the element's old contents before copying into it.
  return VariantCopy(static_cast<VARIANT*>(element), static_cast<const VARIANT*>(value));
}

HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data) {
  if (array == nullptr || data == nullptr) return E_INVALIDARG;
  // Each access must be paired with SafeArrayUnaccessData, or the array can never be destroyed.
  ++array->cLocks;
  *data = array->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array) {
  if (array == nullptr) return E_INVALIDARG;
  // Refuses an unaccess with no matching access rather than wrapping the count below zero.
  if (array->cLocks == 0) return E_UNEXPECTED;
  --array->cLocks;
  return S_OK;
}

// Each constructor first delegates to the default one, so the value starts VT_EMPTY.
ComVariant::ComVariant(bool value) : ComVariant() {
  vt = VT_BOOL;
  boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

ComVariant::ComVariant(LONG value) : ComVariant() {
  vt = VT_I4;
  lVal = value;
}

ComVariant::ComVariant(std::u16string_view text) : ComVariant() {
  bstrVal = SysAllocString(text);
  // The delegated constructor has finished, so the destructor runs on this throw. vt is still
  // VT_EMPTY at that point, so it frees nothing.
  if (bstrVal == nullptr) throw std::bad_alloc();
  vt = VT_BSTR;
}

ComVariant::ComVariant(IDispatch* object) : ComVariant() {
  // A null object leaves the value VT_EMPTY with no reference taken.
  if (object == nullptr) return;
  object->AddRef();
  vt = VT_DISPATCH;
  pdispVal = object;
}

ComVariant ComVariant::AdoptArray(SAFEARRAY* array) {
  ComVariant value;
  // A null array gives VT_EMPTY rather than an array type with a null pointer.
  if (array == nullptr) return value;
  value.vt = VT_ARRAY | VT_VARIANT;
  value.parray = array;
  return value;
}

ComVariant ComVariant::Adopt(VARIANT& source) {
  ComVariant value;
  // Takes the bits and then resets the source without clearing it, so ownership moves and nothing
  // is released twice.
  static_cast<VARIANT&>(value) = source;
  VariantInit(&source);
  return value;
}

ComVariant::ComVariant(const ComVariant& other) : ComVariant() {
  // Any failure, including DISP_E_BADVARTYPE, is thrown as bad_alloc. The failed copy leaves this
  // value VT_EMPTY for the destructor.
  if (FAILED(VariantCopy(this, &other))) throw std::bad_alloc();
}

// The source is emptied so that only one of the two values releases the contents.
ComVariant::ComVariant(ComVariant&& other) noexcept : VARIANT(other) { VariantInit(&other); }

ComVariant& ComVariant::operator=(const ComVariant& other) {
  // The copy is built before anything changes, so a throw leaves this value as it was. The
  // move-assignment then hands the old value to the temporary, which frees it.
  if (this != &other) *this = ComVariant(other);
  return *this;
}

ComVariant& ComVariant::operator=(ComVariant&& other) noexcept {
  // The old value goes to other and is released when other is destroyed.
  std::swap(static_cast<VARIANT&>(*this), static_cast<VARIANT&>(other));
  return *this;
}

ComVariant::~ComVariant() { VariantClear(this); }

VARIANT* ComVariant::Put() {
  // Clearing first keeps a call that writes over the VARIANT from leaking what it held.
  VariantClear(this);
  return this;
}

}  // namespace platform
