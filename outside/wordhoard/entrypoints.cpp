// The entry points of wordhoard.so (declared from the table of wordhoard.h): argument checks,
// the library's state and test control. What they answer comes from LanguageLibrary; buffers and
// the test control of calls and failures from the stand-in kit.
#include "outside/wordhoard/wordhoard.h"

#include <array>
#include <atomic>
#include <climits>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "outside/standin/entrycontrol.h"
#include "outside/standin/handout.h"
#include "outside/standin/librarystate.h"
#include "outside/wordhoard/languagelibrary.h"
#include "outside/wordhoard/location.h"
#include "outside/wordhoard/messagetext.h"
#include "platform/codepage.h"
#include "platform/ordinal.h"

// Every entry point of the table, declared with its row's type: a definition below that differs
// from its row does not compile.
#define WORDHOARD_DECLARE(name, result, params) QV_EXPORT_NAMED result name params;
// The table is expanded again below, for the Entry enum and kEntryNames, so declarations, enum
// values and names all follow the same row order.
WORDHOARD_ENTRY_POINTS(WORDHOARD_DECLARE)
#undef WORDHOARD_DECLARE

namespace wordhoard {
namespace {

// The entry points, in the order of the table.
#define WORDHOARD_ENTRY(name, result, params) k##name,
// Each row becomes k<name>, so an entry's value is its row index and kEntryCount is the number of
// rows, which sizes kEntryNames and the call control.
enum Entry { WORDHOARD_ENTRY_POINTS(WORDHOARD_ENTRY) kEntryCount };
#undef WORDHOARD_ENTRY

// FindEntry maps a name to an Entry by its position here, so WORDHOARD_ENTRY_NAMES must list names
// in the table's order; a list longer than kEntryCount does not compile.
constexpr std::array<const char*, kEntryCount> kEntryNames = {WORDHOARD_ENTRY_NAMES};

// Everything the entry points share between calls; TheState gives the one instance.
struct State {
  std::mutex mutex;  // guards everything below except the atomics
  std::unique_ptr<LanguageLibrary> library;
  // Set by WordhoardTestSetDatabase; when empty, DatabasePath looks at the environment and the
  // installation.
  std::string testDatabase;
  std::optional<int> currentCodePage;  // unset: the process's ANSI code page
  std::string appName;
  // Set by WordhoardTestInjectVclBuffer; the next GetVCLString answers it instead of the database
  // and clears it.
  std::optional<std::string> injectedVcl;
};

// The library's state lasts while it is loaded and registers no exit handler (librarystate.h).
State& TheState() {
  // constinit requires constant initialization, so this static does not depend on the order of
  // dynamic initializers across translation units.
  constinit static standin::LibraryState<State> state;
  return state.Get();
}

standin::HandOut& HandedOut() {
  constinit static standin::LibraryState<standin::HandOut> handOut;
  return handOut.Get();
}

// The calls of each entry point and the results asked for their next calls.
standin::EntryControl<int>& Control() {
  constinit static standin::LibraryState<standin::EntryControl<int>> control;
  // Get is handed a factory that sizes the control with kEntryCount slots, one per row of the
  // table.
  return control.Get([] { return standin::EntryControl<int>(kEntryCount); });
}

// Counts the call; the result a test asked for it, if any.
std::optional<int> Enter(Entry entry) { return Control().Enter(entry); }

// Linear search by name; the index it returns equals the Entry value. It returns -1 for a null or
// unknown name, which the test control passes back to its caller.
int FindEntry(const char* name) {
  if (name == nullptr) return -1;
  for (int i = 0; i < kEntryCount; ++i) {
    if (std::strcmp(kEntryNames[i], name) == 0) return i;
  }
  return -1;
}

// The text of a (pointer, length) argument; none for a negative length or a null pointer with
// bytes.
std::optional<std::string_view> TextArgument(const char* text, int len) {
  // Example: (nullptr, 0) is accepted as empty text, while (nullptr, 3) and (text, -1) are
  // rejected.
  if (len < 0 || (text == nullptr && len > 0)) return std::nullopt;
  // A zero length never reads text, so text may be null then.
  return len == 0 ? std::string_view() : std::string_view(text, static_cast<size_t>(len));
}

// Clears what a failed call leaves in the caller's out-arguments.
void ClearOut(char** p, int* len) {
  // Each pointer is checked on its own, so a call that is then rejected for a null p still clears
  // a non-null len.
  if (p != nullptr) *p = nullptr;
  if (len != nullptr) *len = 0;
}

// Hands bytes out through p and len.
int Answer(std::string_view bytes, char** p, int* len) {
  // len is an int, so an answer over INT_MAX bytes cannot be reported and is given as a memory
  // failure.
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return WORDHOARD_E_MEMORY;
  // The buffer comes from HandedOut, whose buffers FreeBuffer takes back and
  // WordhoardTestOutstandingBuffers counts; callers have already checked that p and len are
  // non-null.
  char* buffer = HandedOut().Bytes(bytes);
  if (buffer == nullptr) return WORDHOARD_E_MEMORY;
  *p = buffer;
  *len = static_cast<int>(bytes.size());
  return WORDHOARD_OK;
}

// The open library, opening the database when it is not; null when it cannot be opened.
// Called with the state's mutex held.
LanguageLibrary* OpenLibrary(State& state) {
  // The database is opened at the first need and kept. A failed open leaves library null, so the
  // next call tries again.
  if (!state.library) {
    const std::string path = DatabasePath(state.testDatabase);
    // An empty path means no location was found, and no open is tried.
    if (path.empty()) return nullptr;
    // The reason written to error is dropped; callers only see WORDHOARD_E_DATABASE.
    std::string error;
    state.library = LanguageLibrary::Open(path, error);
  }
  return state.library.get();
}

int CurrentCodePage(const State& state) {
  // Example: after SetCurrentLanguage(950) this gives 950 until UnLoad leaves it or
  // WordhoardTestReset clears it; before any such call it gives platform::GetACP().
  return state.currentCodePage ? *state.currentCodePage : static_cast<int>(platform::GetACP());
}

// Runs body with the state locked, turning an exception into a result (none may leave an entry
// point).
template <typename Body>
int Locked(Body body) {
  State& state = TheState();
  try {
    // The lock is taken inside try, so unwinding releases it before a handler turns the exception
    // into a code, and body runs under the lock that OpenLibrary requires.
    std::lock_guard<std::mutex> lock(state.mutex);
    return body(state);
  } catch (const std::bad_alloc&) {
    return WORDHOARD_E_MEMORY;
  } catch (...) {
    // Any other exception, such as the runtime_error GbBig5Converter throws when iconv lacks a
    // code page, is reported as a database failure.
    return WORDHOARD_E_DATABASE;
  }
}

// GB2Big5 and Big52GB.
int ConvertSameLength(const char* text, int len, char** p, bool toBig5) {
  // p is the only out-argument, because the converted text has the input's length, which the
  // caller already knows.
  if (p == nullptr) return WORDHOARD_E_ARGUMENT;
  *p = nullptr;
  const std::optional<std::string_view> input = TextArgument(text, len);
  if (!input) return WORDHOARD_E_ARGUMENT;
  return Locked([&](State& state) {
    LanguageLibrary* library = OpenLibrary(state);
    if (library == nullptr) return WORDHOARD_E_DATABASE;
    const GbBig5Converter& converter = library->Converter();
    // Blank is asked for exactly input->size() bytes, and the converter writes one output byte per
    // input byte.
    char* buffer = HandedOut().Blank(input->size());
    if (buffer == nullptr) return WORDHOARD_E_MEMORY;
    if (toBig5) {
      converter.GbToBig5(*input, buffer);
    } else {
      converter.Big5ToGb(*input, buffer);
    }
    *p = buffer;
    return WORDHOARD_OK;
  });
}

// The definition entry points have no data: each call is counted, its outputs are cleared, and
// NOTFOUND is returned unless a test asked for another result.
int NoDefinition(Entry entry, char** p, int* outLen) {
  ClearOut(p, outLen);
  const std::optional<int> injected = Enter(entry);
  return injected ? *injected : WORDHOARD_E_NOTFOUND;
}

}  // namespace
}  // namespace wordhoard

using namespace wordhoard;

QV_EXPORT_NAMED void FreeBuffer(void* p) {
  // The call is counted, but a result a test asks for cannot leave a void function, so TakeBack
  // runs either way.
  Enter(kFreeBuffer);
  HandedOut().TakeBack(p);
}

QV_EXPORT_NAMED int UnLoad(void) {
  if (const std::optional<int> injected = Enter(kUnLoad)) return *injected;
  // Only the open library is dropped; the current code page, test database and handed-out buffers
  // stay, and the next call reopens the database.
  return Locked([](State& state) {
    state.library.reset();
    return WORDHOARD_OK;
  });
}

QV_EXPORT_NAMED int GetCurrentCharset(int* codePage) {
  if (const std::optional<int> injected = Enter(kGetCurrentCharset)) return *injected;
  if (codePage == nullptr) return WORDHOARD_E_ARGUMENT;
  return Locked([&](State& state) {
    *codePage = CurrentCodePage(state);
    return WORDHOARD_OK;
  });
}

QV_EXPORT_NAMED int GetLanguageName(char** p, int* len, int language, int codePage) {
  ClearOut(p, len);
  // Out-arguments are cleared before an injected result is returned, so a forced failure leaves
  // them as a real one does.
  if (const std::optional<int> injected = Enter(kGetLanguageName)) return *injected;
  if (p == nullptr || len == nullptr) return WORDHOARD_E_ARGUMENT;
  return Locked([&](State& state) {
    LanguageLibrary* library = OpenLibrary(state);
    if (library == nullptr) return WORDHOARD_E_DATABASE;
    std::string name;
    // language chooses whose name is given and codePage the bytes it is encoded in, so the two may
    // differ.
    const int rc = library->LanguageName(language, codePage, name);
    return rc != WORDHOARD_OK ? rc : Answer(name, p, len);
  });
}

QV_EXPORT_NAMED int GetSupportedLanguages(char** p, int* len) {
  ClearOut(p, len);
  if (const std::optional<int> injected = Enter(kGetSupportedLanguages)) return *injected;
  if (p == nullptr || len == nullptr) return WORDHOARD_E_ARGUMENT;
  return Locked([&](State& state) {
    LanguageLibrary* library = OpenLibrary(state);
    if (library == nullptr) return WORDHOARD_E_DATABASE;
    // The list is ASCII digits and commas, such as "936,950", and is handed out without encoding.
    return Answer(library->SupportedCodePages(), p, len);
  });
}

QV_EXPORT_NAMED int SetCurrentLanguage(int codePage) {
  if (const std::optional<int> injected = Enter(kSetCurrentLanguage)) return *injected;
  return Locked([&](State& state) {
    LanguageLibrary* library = OpenLibrary(state);
    if (library == nullptr) return WORDHOARD_E_DATABASE;
    // Only a code page the database knows is stored; an unknown one leaves the previous setting.
    if (!library->HasCodePage(codePage)) return WORDHOARD_E_CODEPAGE;
    state.currentCodePage = codePage;
    return WORDHOARD_OK;
  });
}

QV_EXPORT_NAMED int GetVCLString(const char* module, int moduleLen, int codePage, const char* form,
                                 int formLen, char** p, int* len) {
  ClearOut(p, len);
  if (const std::optional<int> injected = Enter(kGetVCLString)) return *injected;
  const std::optional<std::string_view> moduleName = TextArgument(module, moduleLen);
  const std::optional<std::string_view> formName = TextArgument(form, formLen);
  if (!moduleName || !formName || p == nullptr || len == nullptr) return WORDHOARD_E_ARGUMENT;
  return Locked([&](State& state) {
    // An injected buffer comes before the database and is used once: it is moved out and reset,
    // and no database is opened for it.
    if (state.injectedVcl) {
      const std::string bytes = std::move(*state.injectedVcl);
      state.injectedVcl.reset();
      return Answer(bytes, p, len);
    }
    LanguageLibrary* library = OpenLibrary(state);
    if (library == nullptr) return WORDHOARD_E_DATABASE;
    std::string records;
    const int rc = library->FormRecords(*moduleName, *formName, codePage, records);
    // A class without records gives WORDHOARD_OK with p null and len 0, as cleared at entry, and
    // no buffer is handed out.
    if (rc != WORDHOARD_OK || records.empty()) return rc;
    return Answer(records, p, len);
  });
}

QV_EXPORT_NAMED int GetString(const char* text, int len, int codePage, int kind, unsigned char flag, char** p,
                              int* outLen) {
  ClearOut(p, outLen);
  if (const std::optional<int> injected = Enter(kGetString)) return *injected;
  const std::optional<std::string_view> input = TextArgument(text, len);
  MessageRequest request;
  // Only kind 1 is answered. Example: "QVMF006  ;8" gives code QVMF006 and the single parameter
  // "8".
  if (!input || p == nullptr || outLen == nullptr || kind != 1 || !ParseMessageRequest(*input, request)) {
    return WORDHOARD_E_ARGUMENT;
  }
  return Locked([&](State& state) {
    LanguageLibrary* library = OpenLibrary(state);
    if (library == nullptr) return WORDHOARD_E_DATABASE;
    std::string message;
    // The request's views point into the caller's text, which stays valid until this call returns.
    // A nonzero flag appends " (QVMF006)".
    const int rc = library->Message(request, codePage, flag != 0, message);
    return rc != WORDHOARD_OK ? rc : Answer(message, p, outLen);
  });
}

QV_EXPORT_NAMED int GetMappedString(const char* text, int len, int codePage, char** p, int* outLen) {
  ClearOut(p, outLen);
  if (const std::optional<int> injected = Enter(kGetMappedString)) return *injected;
  const std::optional<std::string_view> input = TextArgument(text, len);
  if (!input || p == nullptr || outLen == nullptr) return WORDHOARD_E_ARGUMENT;
  return Locked([&](State& state) {
    LanguageLibrary* library = OpenLibrary(state);
    if (library == nullptr) return WORDHOARD_E_DATABASE;
    std::string mapped;
    const int rc = library->MappedText(*input, codePage, mapped);
    return rc != WORDHOARD_OK ? rc : Answer(mapped, p, outLen);
  });
}

QV_EXPORT_NAMED int UpdateResourceDB(const char*, int) {
  // The parameters are not read: the answer is WORDHOARD_E_READONLY unless a test asked for
  // another.
  const std::optional<int> injected = Enter(kUpdateResourceDB);
  return injected ? *injected : WORDHOARD_E_READONLY;
}

QV_EXPORT_NAMED int GB2Big5(const char* text, int len, char** p) {
  if (const std::optional<int> injected = Enter(kGB2Big5)) {
    // ConvertSameLength nulls p itself, so the injected path has to do it here.
    if (p != nullptr) *p = nullptr;
    return *injected;
  }
  return ConvertSameLength(text, len, p, true);
}

QV_EXPORT_NAMED int Big52GB(const char* text, int len, char** p) {
  if (const std::optional<int> injected = Enter(kBig52GB)) {
    if (p != nullptr) *p = nullptr;
    return *injected;
  }
  return ConvertSameLength(text, len, p, false);
}

QV_EXPORT_NAMED int Init(const char* appName, int len) {
  if (const std::optional<int> injected = Enter(kInit)) return *injected;
  const std::optional<std::string_view> name = TextArgument(appName, len);
  if (!name) return WORDHOARD_E_ARGUMENT;
  return Locked([&](State& state) {
    state.appName.assign(*name);
    // The database is opened now, so Init reports a database that cannot be opened.
    return OpenLibrary(state) != nullptr ? WORDHOARD_OK : WORDHOARD_E_DATABASE;
  });
}

QV_EXPORT_NAMED int GetFieldTransformDef(const char*, int, char** p, int* outLen) {
  return NoDefinition(kGetFieldTransformDef, p, outLen);
}
QV_EXPORT_NAMED int GetFieldDef(const char*, int, char** p, int* outLen) {
  return NoDefinition(kGetFieldDef, p, outLen);
}
QV_EXPORT_NAMED int GetInterfaceDef(const char*, int, char** p, int* outLen) {
  return NoDefinition(kGetInterfaceDef, p, outLen);
}
QV_EXPORT_NAMED int GetRequestDef(const char*, int, char** p, int* outLen) {
  return NoDefinition(kGetRequestDef, p, outLen);
}
QV_EXPORT_NAMED int GetInterfaceFieldDef(const char*, int, char** p, int* outLen) {
  return NoDefinition(kGetInterfaceFieldDef, p, outLen);
}
QV_EXPORT_NAMED int GetRequestInterfaceDef(const char*, int, char** p, int* outLen) {
  return NoDefinition(kGetRequestInterfaceDef, p, outLen);
}

// Test control.

QV_EXPORT_NAMED void WordhoardTestReset(void) {
  // The lock is taken directly rather than through Locked, because this entry point returns
  // nothing. HandedOut is not reset, so buffers handed out earlier are still counted.
  State& state = TheState();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.library.reset();
  state.testDatabase.clear();
  state.currentCodePage.reset();
  state.appName.clear();
  state.injectedVcl.reset();
  Control().Reset();
}

QV_EXPORT_NAMED int WordhoardTestSetDatabase(const char* path) {
  return Locked([&](State& state) {
    // The open library is dropped so the next call opens the new path; a null path clears the
    // setting.
    state.library.reset();
    state.testDatabase = path != nullptr ? path : "";
    return WORDHOARD_OK;
  });
}

QV_EXPORT_NAMED int WordhoardTestFailNext(const char* entry, int result) {
  const int index = FindEntry(entry);
  if (index < 0) return -1;
  // The next call of that entry point returns result instead of doing its work.
  Control().FailNext(index, result);
  return 0;
}

QV_EXPORT_NAMED int WordhoardTestInjectVclBuffer(const char* data, int len) {
  const std::optional<std::string_view> bytes = TextArgument(data, len);
  if (!bytes) return WORDHOARD_E_ARGUMENT;
  return Locked([&](State& state) {
    // Replaces a buffer that has not been used yet.
    state.injectedVcl.emplace(*bytes);
    return WORDHOARD_OK;
  });
}

QV_EXPORT_NAMED int WordhoardTestCallCount(const char* entry) {
  const int index = FindEntry(entry);
  return index < 0 ? -1 : static_cast<int>(Control().Calls(index));
}

QV_EXPORT_NAMED int WordhoardTestOutstandingBuffers(void) { return static_cast<int>(HandedOut().Outstanding()); }

// The test control has the types its callers bind.
static_assert(std::is_same_v<decltype(WordhoardTestReset), WordhoardTestResetFn>);
static_assert(std::is_same_v<decltype(WordhoardTestSetDatabase), WordhoardTestSetDatabaseFn>);
static_assert(std::is_same_v<decltype(WordhoardTestFailNext), WordhoardTestFailNextFn>);
static_assert(std::is_same_v<decltype(WordhoardTestInjectVclBuffer), WordhoardTestInjectVclBufferFn>);
static_assert(std::is_same_v<decltype(WordhoardTestCallCount), WordhoardTestCallCountFn>);
static_assert(std::is_same_v<decltype(WordhoardTestOutstandingBuffers), WordhoardTestOutstandingBuffersFn>);
