// The library's entry points: by ordinal the store's (ordinals.h, README.md), by name the
// module registration and test control (tessera.h). Each entry point counts its call, answers
// a failure a test asked for, checks its arguments and hands the work to operations.h. No
// exception leaves the library; error texts hold at most 127 bytes and a NUL.
#include <cstdint>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <limits>
#include <new>
#include <string>
#include <string_view>

#include "outside/tessera/kit.h"
#include "outside/tessera/modules.h"
#include "outside/tessera/operations.h"
#include "outside/tessera/ordinals.h"
#include "outside/tessera/tessera.h"
#include "platform/ordinal.h"
#include "text/mbcs.h"

// Every entry point of the table, declared with its row's type: a definition below that differs
// from its row does not compile.
#define TESSERA_DECLARE(n, name, use, result, params) QV_EXPORT_ORDINAL(n, result, params);
// Only the number, result and parameter columns of each row reach the declaration; the name and
// use columns are dropped.
TESSERA_ENTRY_POINTS(TESSERA_DECLARE)
#undef TESSERA_DECLARE

namespace {

using namespace tessera;
namespace ops = tessera::operations;

// At most this many text bytes plus one NUL, 128 in all, are written to an error buffer.
constexpr size_t kErrorBytes = 127;
constexpr char kBadArguments[] = "missing or invalid argument";
constexpr char kOutOfMemory[] = "out of memory";

// The text, cut after its last whole character within 127 bytes, and a NUL.
void WriteError(char* err, std::string_view text) {
  // A null error buffer is allowed; the text is dropped and only the result code reports the
  // failure.
  if (err == nullptr) return;
  size_t end = 0;
  while (end < text.size()) {
    // Steps by whole characters so a multibyte character is never split: with 126 bytes taken and
    // a two-byte character next, next is 128, so the text stops at 126.
    const size_t next = end + mbcs::CharLength(text, end);
    if (next > kErrorBytes) break;
    end = next;
  }
  std::memcpy(err, text.data(), end);
  err[end] = '\0';
}

// Fail and Shortage answer distinct codes, so a caller can tell a lack of memory from other
// failures.
int32_t Fail(char* err, std::string_view text) {
  WriteError(err, text);
  return TESSERA_FAILED;
}

int32_t Shortage(char* err) {
  WriteError(err, kOutOfMemory);
  return TESSERA_SHORTAGE;
}

// A set Failure becomes TESSERA_FAILED with its text written; an unset one answers 0.
int32_t Done(const Failure& failure, char* err) { return failure ? Fail(err, *failure) : 0; }

// Any null pointer among the required arguments refuses the call; an empty list passes.
bool AllGiven(std::initializer_list<const void*> arguments) {
  for (const void* argument : arguments) {
    if (argument == nullptr) return false;
  }
  return true;
}

// Runs one call of entry point n with an error buffer: counted, failed when a test asked,
// refused when an argument is missing, and no exception let out.
template <int N, class F>
int32_t Call(char* err, std::initializer_list<const void*> arguments, F&& work) {
  // The call is counted and any injected failure is answered before the arguments are looked at,
  // so a call with null arguments still takes the injected text.
  if (std::optional<std::string> injected = Control().Enter(N)) return Fail(err, *injected);
  if (!AllGiven(arguments)) return Fail(err, kBadArguments);
  // bad_alloc is caught before std::exception so it maps to the shortage code; an exception's
  // what() text is cut to 127 bytes like any other error.
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return Shortage(err);
  } catch (const std::exception& e) {
    return Fail(err, e.what());
  }
}

// A call answering a text in a buffer the store hands out.
template <int N, class F>
int32_t Answer(std::initializer_list<const void*> arguments, char** p, int32_t* n, char* err, F&& get) {
  return Call<N>(err, arguments, [&]() -> int32_t {
    // p and n are not in the argument list Call checks, so they are checked here, with the same
    // error text.
    if (p == nullptr || n == nullptr) return Fail(err, kBadArguments);
    std::string text;
    if (Failure failure = get(text)) return Fail(err, *failure);
    // The length goes out as int32_t, so a text longer than 2147483647 bytes is refused rather
    // than truncated.
    if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
      return Fail(err, "answer too long");
    }
    *p = HandedOut().Bytes(text);
    // A null buffer is reported as a shortage, with *p left null and *n not written.
    if (*p == nullptr) return Shortage(err);
    *n = static_cast<int32_t>(text.size());
    return 0;
  });
}

// A call taking length bytes of text (null is allowed for length 0).
template <int N, class F>
int32_t Take(std::initializer_list<const void*> arguments, const char* text, int32_t length, char* err,
             F&& put) {
  return Call<N>(err, arguments, [&]() -> int32_t {
    // Negative lengths are refused, and a null text is accepted only with length 0, as an empty
    // value.
    if (length < 0 || (text == nullptr && length > 0)) return Fail(err, kBadArguments);
    // For length 0 the empty literal replaces a possibly null text; otherwise exactly length bytes
    // are copied, so embedded NULs survive.
    return Done(put(std::string(length > 0 ? text : "", static_cast<size_t>(length))), err);
  });
}

// A call whose result only says whether it ran (no error buffer).
template <int N, class F>
int32_t Act(const char* key, F&& act) {
  // Without an error buffer, an injected failure, a missing key and a thrown std::exception all
  // become -1; only the presence of an injected text is tested, so even an empty one fails the
  // call.
  if (Control().Enter(N) || key == nullptr) return -1;
  try {
    act(key);
  } catch (const std::exception&) {
    return -1;
  }
  return 0;
}

// How scalars cross: booleans as one byte, pointers at their full width.
template <class Stored, class Passed>
Passed ToPassed(const Stored& value) {
  // A stored pointer value is widened to uintptr_t before it is cast back to a pointer, so no
  // address bits are lost.
  if constexpr (std::is_pointer_v<Passed>) {
    return reinterpret_cast<Passed>(static_cast<uintptr_t>(value));
  } else {
    // Other scalars convert by static_cast: a stored bool true becomes the byte 1.
    return static_cast<Passed>(value);
  }
}
template <class Stored, class Passed>
Stored ToStored(Passed value) {
  // The address is kept as an integer.
  if constexpr (std::is_pointer_v<Passed>) {
    return reinterpret_cast<uintptr_t>(value);
  } else if constexpr (std::is_same_v<Stored, bool>) {
    // Any nonzero byte counts as true, so storing 2 reads back as 1.
    return value != 0;
  } else {
    return value;
  }
}

template <int N, class V, class Passed>
int32_t GetScalar(const char* key, Passed* out, char* err) {
  return Call<N>(err, {key, out}, [&]() -> int32_t {
    // value starts value-initialised; *out is written only after the get succeeds, so a failing
    // get leaves the caller's variable untouched.
    typename V::Type value{};
    if (Failure failure = ops::Get<V>(key, value)) return Fail(err, *failure);
    *out = ToPassed<typename V::Type, Passed>(value);
    return 0;
  });
}

template <int N, class V, class Passed>
int32_t SetScalar(const char* key, Passed value, char* err) {
  // Only the key is required, since the value arrives by value.
  return Call<N>(err, {key}, [&]() -> int32_t {
    // The set's result, if any, is not checked; only an exception reports failure, through Call.
    ops::Set<V>(key, ToStored<typename V::Type>(value));
    return 0;
  });
}

template <int N, class V>
int32_t GetBytes(const char* key, char** p, int32_t* n, char* err) {
  // The value is fetched as a text and handed out with its length, so binary values may hold NULs.
  return Answer<N>({key}, p, n, err, [&](std::string& text) { return ops::Get<V>(key, text); });
}

template <int N, class V>
bool Has(const char* key) {
  // An injected failure and a null key both answer false, so neither can be told from an absent
  // value.
  if (Control().Enter(N) || key == nullptr) return false;
  return ops::Has<V>(key);
}

template <int N, class V>
int32_t Remove(const char* key, char* err) {
  // Done turns the removal's Failure into a code and an error text.
  return Call<N>(err, {key}, [&] { return Done(ops::Remove<V>(key), err); });
}

// A call storing a text under a key with store(key, text).
template <int N, class F>
int32_t Put(const char* key, const char* text, int32_t length, char* err, F&& store) {
  // Success is reported once store returns, since store's own result is not consulted.
  return Take<N>({key}, text, length, err, [&](std::string bytes) -> Failure {
    store(key, std::move(bytes));
    return std::nullopt;
  });
}

}  // namespace

// Life of the store.

QV_EXPORT_ORDINAL(1, int32_t, ()) {
  // Ordinal 1 marks the store ready and ordinal 2 clears it; an injected failure answers -1 and
  // leaves readiness as it was.
  if (Control().Enter(1)) return -1;
  Store::Instance().SetReady(true);
  return 0;
}

QV_EXPORT_ORDINAL(2, int32_t, ()) {
  if (Control().Enter(2)) return -1;
  Store::Instance().SetReady(false);
  return 0;
}

// With no result to report, the call is still counted, an injected failure is ignored, and the
// buffer is taken back regardless.
QV_EXPORT_ORDINAL(3, void, (void* buffer)) {
  Control().Enter(3);
  HandedOut().TakeBack(buffer);
}

// An injected failure reads as not ready.
QV_EXPORT_ORDINAL(7, bool, ()) {
  if (Control().Enter(7)) return false;
  return Store::Instance().IsReady();
}

// Commands.

QV_EXPORT_ORDINAL(5, int32_t,
                  (const char* module, const char* command, const char* request, char** reply, char* err)) {
  // All four pointers are required, reply included; the module's own result code is passed
  // through, and err gets the module's error text only when that code is nonzero.
  return Call<5>(err, {module, command, request, reply}, [&]() -> int32_t {
    std::string error;
    const int32_t result = Modules::Instance().Send(module, command, request, reply, error);
    if (result != 0) WriteError(err, error);
    return result;
  });
}

QV_EXPORT_ORDINAL(6, void, (const char* module, char* reply)) {
  Control().Enter(6);
  // A null module skips the give-back, because replies are matched to the module that answered.
  if (module != nullptr) HandedOut().TakeBack(reply, module);
}

// Scalars: get, set, has, remove.

QV_EXPORT_ORDINAL(110, int32_t, (const char* key, uint8_t* out, char* err)) {
  // Booleans cross as one byte: a get writes 0 or 1 into *out.
  return GetScalar<110, BoolValue>(key, out, err);
}
QV_EXPORT_ORDINAL(111, int32_t, (const char* key, uint8_t value, char* err)) {
  // Any nonzero byte is stored as true.
  return SetScalar<111, BoolValue>(key, value, err);
}
QV_EXPORT_ORDINAL(112, bool, (const char* key)) { return Has<112, BoolValue>(key); }
QV_EXPORT_ORDINAL(113, int32_t, (const char* key, char* err)) { return Remove<113, BoolValue>(key, err); }

QV_EXPORT_ORDINAL(120, int32_t, (const char* key, int32_t* out, char* err)) {
  return GetScalar<120, IntValue>(key, out, err);
}
QV_EXPORT_ORDINAL(121, int32_t, (const char* key, int32_t value, char* err)) {
  return SetScalar<121, IntValue>(key, value, err);
}
QV_EXPORT_ORDINAL(122, bool, (const char* key)) { return Has<122, IntValue>(key); }
QV_EXPORT_ORDINAL(123, int32_t, (const char* key, char* err)) { return Remove<123, IntValue>(key, err); }

QV_EXPORT_ORDINAL(130, int32_t, (const char* key, int32_t* out, char* err)) {
  // LongValue crosses as int32_t, the same width as IntValue.
  return GetScalar<130, LongValue>(key, out, err);
}
QV_EXPORT_ORDINAL(131, int32_t, (const char* key, int32_t value, char* err)) {
  return SetScalar<131, LongValue>(key, value, err);
}
QV_EXPORT_ORDINAL(132, bool, (const char* key)) { return Has<132, LongValue>(key); }

QV_EXPORT_ORDINAL(140, int32_t, (const char* key, int64_t* out, char* err)) {
  return GetScalar<140, Int64Value>(key, out, err);
}
QV_EXPORT_ORDINAL(141, int32_t, (const char* key, int64_t value, char* err)) {
  return SetScalar<141, Int64Value>(key, value, err);
}
QV_EXPORT_ORDINAL(142, bool, (const char* key)) { return Has<142, Int64Value>(key); }
QV_EXPORT_ORDINAL(143, int32_t, (const char* key, char* err)) { return Remove<143, Int64Value>(key, err); }

QV_EXPORT_ORDINAL(150, int32_t, (const char* key, double* out, char* err)) {
  return GetScalar<150, DoubleValue>(key, out, err);
}
QV_EXPORT_ORDINAL(151, int32_t, (const char* key, double value, char* err)) {
  return SetScalar<151, DoubleValue>(key, value, err);
}
QV_EXPORT_ORDINAL(152, bool, (const char* key)) { return Has<152, DoubleValue>(key); }
QV_EXPORT_ORDINAL(153, int32_t, (const char* key, char* err)) { return Remove<153, DoubleValue>(key, err); }

QV_EXPORT_ORDINAL(160, int32_t, (const char* key, char** p, int32_t* n, char* err)) {
  return GetBytes<160, TextValue>(key, p, n, err);
}
QV_EXPORT_ORDINAL(161, int32_t, (const char* key, const char* text, int32_t length, char* err)) {
  // Texts come with an explicit length, so they may hold NULs and need no terminator.
  return Put<161>(key, text, length, err, ops::Set<TextValue>);
}
QV_EXPORT_ORDINAL(162, bool, (const char* key)) { return Has<162, TextValue>(key); }
QV_EXPORT_ORDINAL(163, int32_t, (const char* key, char* err)) { return Remove<163, TextValue>(key, err); }

QV_EXPORT_ORDINAL(170, int32_t, (const char* key, void** out, char* err)) {
  // The address is carried through uintptr_t both ways, at full width.
  return GetScalar<170, PointerValue>(key, out, err);
}
QV_EXPORT_ORDINAL(171, int32_t, (const char* key, void* value, char* err)) {
  return SetScalar<171, PointerValue>(key, value, err);
}
QV_EXPORT_ORDINAL(172, bool, (const char* key)) { return Has<172, PointerValue>(key); }
QV_EXPORT_ORDINAL(173, int32_t, (const char* key, char* err)) { return Remove<173, PointerValue>(key, err); }

QV_EXPORT_ORDINAL(230, int32_t, (const char* key, char** p, int32_t* n, char* err)) {
  // Binary values are answered through the same handed-out buffers as texts, with their length in
  // *n.
  return GetBytes<230, BinaryValue>(key, p, n, err);
}
QV_EXPORT_ORDINAL(231, int32_t, (const char* key, const char* text, int32_t length, char* err)) {
  return Put<231>(key, text, length, err, ops::Set<BinaryValue>);
}
QV_EXPORT_ORDINAL(232, bool, (const char* key)) { return Has<232, BinaryValue>(key); }
QV_EXPORT_ORDINAL(233, int32_t, (const char* key, char* err)) { return Remove<233, BinaryValue>(key, err); }

// Maps.

QV_EXPORT_ORDINAL(200, int32_t, (const char* key, char** p, int32_t* n, char* err)) {
  // The whole map comes out in the store's map text form.
  return Answer<200>({key}, p, n, err, [&](std::string& text) { return ops::GetMap(key, text); });
}
QV_EXPORT_ORDINAL(201, int32_t, (const char* key, const char* text, int32_t length, char* err)) {
  return Put<201>(key, text, length, err, ops::SetMap);
}
QV_EXPORT_ORDINAL(202, bool, (const char* key)) { return Has<202, MapValue>(key); }
QV_EXPORT_ORDINAL(203, int32_t, (const char* key, char* err)) { return Remove<203, MapValue>(key, err); }
QV_EXPORT_ORDINAL(204, int32_t, (const char* key, const char* item, char** p, int32_t* n, char* err)) {
  // item is required along with key; a missing one is refused before the map is read.
  return Answer<204>({key, item}, p, n, err,
                     [&](std::string& text) { return ops::GetMapItem(key, item, text); });
}
QV_EXPORT_ORDINAL(205, int32_t,
                  (const char* key, const char* item, const char* value, int32_t length, char* err)) {
  // The item's value uses the length-checked path, so it may be empty or hold NULs.
  return Take<205>({key, item}, value, length, err, [&](std::string bytes) -> Failure {
    ops::SetMapItem(key, item, std::move(bytes));
    return std::nullopt;
  });
}
// Resetting answers only 0 or -1, and a thrown std::exception becomes -1 with no text.
QV_EXPORT_ORDINAL(206, int32_t, (const char* key)) { return Act<206>(key, ops::ResetMap); }

// Lists: in joined by CR LF, out joined by " ;".

QV_EXPORT_ORDINAL(210, int32_t, (const char* key, char** p, int32_t* n, char* err)) {
  return Answer<210>({key}, p, n, err, [&](std::string& text) { return ops::GetList(key, text); });
}
QV_EXPORT_ORDINAL(211, int32_t, (const char* key, const char* text, int32_t length, char* err)) {
  return Put<211>(key, text, length, err, ops::SetList);
}
QV_EXPORT_ORDINAL(212, bool, (const char* key)) { return Has<212, ListValue>(key); }
QV_EXPORT_ORDINAL(213, int32_t, (const char* key, char* err)) { return Remove<213, ListValue>(key, err); }
QV_EXPORT_ORDINAL(214, int32_t, (const char* key, int32_t index, char** p, int32_t* n, char* err)) {
  // index is passed on unchecked, and its range is for ops::GetListItem to judge.
  return Answer<214>({key}, p, n, err, [&](std::string& text) { return ops::GetListItem(key, index, text); });
}
QV_EXPORT_ORDINAL(215, int32_t, (const char* key, const char* text, int32_t length, char* err)) {
  // Adding an item takes the same length-checked text as setting the whole list.
  return Put<215>(key, text, length, err, ops::AddListItem);
}
QV_EXPORT_ORDINAL(216, int32_t, (const char* key)) { return Act<216>(key, ops::ResetList); }

// Tables: records in map form, each followed by CR LF.

QV_EXPORT_ORDINAL(220, int32_t, (const char* key, char** p, int32_t* n, char* err)) {
  return Answer<220>({key}, p, n, err, [&](std::string& text) { return ops::GetTable(key, text); });
}
QV_EXPORT_ORDINAL(221, int32_t, (const char* key, const char* text, int32_t length, char* err)) {
  return Put<221>(key, text, length, err, ops::SetTable);
}
QV_EXPORT_ORDINAL(222, bool, (const char* key)) { return Has<222, TableValue>(key); }
QV_EXPORT_ORDINAL(223, int32_t, (const char* key, char* err)) { return Remove<223, TableValue>(key, err); }
QV_EXPORT_ORDINAL(224, int32_t, (const char* key, int32_t index, char** p, int32_t* n, char* err)) {
  // The record index is passed on unchecked, as for list items.
  return Answer<224>({key}, p, n, err,
                     [&](std::string& text) { return ops::GetTableRecord(key, index, text); });
}
QV_EXPORT_ORDINAL(225, int32_t, (const char* key, const char* text, int32_t length, char* err)) {
  return Put<225>(key, text, length, err, ops::AddTableRecord);
}
QV_EXPORT_ORDINAL(226, int32_t, (const char* key)) { return Act<226>(key, ops::ResetTable); }

// INI areas.

QV_EXPORT_ORDINAL(300, int32_t, (const char* key, char** p, int32_t* n, char* err)) {
  // Answers the whole INI area; the queries below each also require their section and, where used,
  // a name or value.
  return Answer<300>({key}, p, n, err, [&](std::string& text) { return ops::GetIni(key, text); });
}
QV_EXPORT_ORDINAL(301, int32_t, (const char* key, const char* text, int32_t length, char* err)) {
  return Put<301>(key, text, length, err, ops::SetIni);
}
QV_EXPORT_ORDINAL(302, bool, (const char* key)) { return Has<302, IniValue>(key); }
QV_EXPORT_ORDINAL(303, int32_t, (const char* key, char* err)) { return Remove<303, IniValue>(key, err); }
QV_EXPORT_ORDINAL(306, int32_t, (const char* key, const char* section, char** p, int32_t* n, char* err)) {
  return Answer<306>({key, section}, p, n, err,
                     [&](std::string& text) { return ops::GetIniSection(key, section, text); });
}
QV_EXPORT_ORDINAL(308, int32_t,
                  (const char* key, const char* section, const char* name, char** p, int32_t* n, char* err)) {
  return Answer<308>({key, section, name}, p, n, err,
                     [&](std::string& text) { return ops::GetIniValue(key, section, name, text); });
}
QV_EXPORT_ORDINAL(309, int32_t,
                  (const char* key, const char* section, const char* value, char** p, int32_t* n,
                   char* err)) {
  // The value to look up is required like the key and section.
  return Answer<309>({key, section, value}, p, n, err,
                     [&](std::string& text) { return ops::GetIniKey(key, section, value, text); });
}
QV_EXPORT_ORDINAL(311, int32_t, (const char* key, const char* section, char** p, int32_t* n, char* err)) {
  return Answer<311>({key, section}, p, n, err,
                     [&](std::string& text) { return ops::GetIniChildren(key, section, text); });
}

// Record areas.

QV_EXPORT_ORDINAL(350, int32_t, (const char* key, char** p, int32_t* n, char* err)) {
  // Answers the whole record area; the section query below answers only one section's records.
  return Answer<350>({key}, p, n, err, [&](std::string& text) { return ops::GetRecordArea(key, text); });
}
QV_EXPORT_ORDINAL(351, int32_t, (const char* key, const char* text, int32_t length, char* err)) {
  return Put<351>(key, text, length, err, ops::SetRecordArea);
}
QV_EXPORT_ORDINAL(352, bool, (const char* key)) { return Has<352, RecordsValue>(key); }
QV_EXPORT_ORDINAL(353, int32_t, (const char* key, char* err)) { return Remove<353, RecordsValue>(key, err); }
QV_EXPORT_ORDINAL(355, int32_t, (const char* key, const char* section, char** p, int32_t* n, char* err)) {
  // section joins key as a required argument.
  return Answer<355>({key, section}, p, n, err,
                     [&](std::string& text) { return ops::GetRecords(key, section, text); });
}

// Reserved entry points: exported so that the binding finds them; they take no arguments and
// answer -1.

#define TESSERA_RESERVED(n)           \
  QV_EXPORT_ORDINAL(n, int32_t, ()) { \
    Control().Enter(n);               \
    return -1;                        \
  }

// Each reserved ordinal still counts its call and answers -1, whatever failure was injected for
// it.
TESSERA_RESERVED(4)
TESSERA_RESERVED(227)
TESSERA_RESERVED(228)
TESSERA_RESERVED(234)
TESSERA_RESERVED(235)
TESSERA_RESERVED(236)
TESSERA_RESERVED(237)
TESSERA_RESERVED(238)
TESSERA_RESERVED(304)
TESSERA_RESERVED(305)
TESSERA_RESERVED(307)
TESSERA_RESERVED(310)
TESSERA_RESERVED(312)
TESSERA_RESERVED(354)
TESSERA_RESERVED(356)
TESSERA_RESERVED(357)
TESSERA_RESERVED(358)
TESSERA_RESERVED(359)
TESSERA_RESERVED(360)
TESSERA_RESERVED(361)
#undef TESSERA_RESERVED

// Named entry points (tessera.h).

QV_EXPORT_NAMED int32_t tessera_RegisterModule(const char* module, TesseraCommandHandler handler,
                                               void* context) {
  // A null or empty module name is refused; handler and context are passed on unchecked, and this
  // entry point is not counted by Control.
  if (module == nullptr || *module == '\0') return -1;
  try {
    // Any std::exception from registration is reported only as -1.
    Modules::Instance().Register(module, handler, context);
  } catch (const std::exception&) {
    return -1;
  }
  return 0;
}

// Clears the store, then the modules, then the control state; handed-out buffers are left alone,
// so TesseraTestOutstandingBuffers still counts those not given back.
QV_EXPORT_NAMED void TesseraTestReset(void) {
  Store::Instance().Clear();
  Modules::Instance().Clear();
  Control().Reset();
}

QV_EXPORT_NAMED void TesseraTestFailNext(int32_t ordinal, const char* text) {
  // A null text becomes the empty text, which the entry points still treat as a failure, since
  // they test only whether a text is present.
  Control().FailNext(ordinal, text != nullptr ? text : "");
}

QV_EXPORT_NAMED int64_t TesseraTestCallCount(int32_t ordinal) { return Control().Calls(ordinal); }

QV_EXPORT_NAMED int64_t TesseraTestOutstandingBuffers(void) { return HandedOut().Outstanding(); }
