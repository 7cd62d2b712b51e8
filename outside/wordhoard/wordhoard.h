/* The language database library, wordhoard: its entry points, exported by name, as a caller
 * binds them with GetProcAddress. C prototypes; every text is bytes with its length in bytes.
 *
 * Results: 0 for success, else one of WORDHOARD_E_*. A buffer handed out through char** p
 * belongs to the library: the caller copies it and gives it back with FreeBuffer. It holds
 * exactly the length reported (plus a NUL the length does not count). On failure *p is null
 * and a length out is 0. Code pages: 936 Simplified Chinese (GBK), 950 Traditional Chinese
 * (Big5), 437 English; others are refused with WORDHOARD_E_CODEPAGE.
 *
 * The database: with no setting, "wordhoard.db" in the installation the library was loaded
 * from (the folder above its bin folder); QV_WORDHOARD_DB names another file; the test-control
 * entry WordhoardTestSetDatabase overrides both. It is opened read-only at the first call that
 * needs it (or by Init) and closed by UnLoad. All entry points are safe to call from any thread.
 */
#ifndef QV_OUTSIDE_WORDHOARD_WORDHOARD_H
#define QV_OUTSIDE_WORDHOARD_WORDHOARD_H

/* The table of the 19 entry points, in the order a caller resolves them, as both sides of the
 * library boundary know them: the stand-in defines each from its row (entrypoints.cpp), the
 * language-library loader resolves each by its name (bridges/dllwrapper.h) and the language
 * client calls each through its type. A row: X(name, result, parameters). What each does is
 * said below. */
#define WORDHOARD_DEFINITION (const char* name, int len, char** p, int* outLen)
#define WORDHOARD_ENTRY_POINTS(X)                                                                       \
  X(FreeBuffer, void, (void* p))                                                                        \
  X(UnLoad, int, (void))                                                                                \
  X(GetCurrentCharset, int, (int* codePage))                                                            \
  X(GetLanguageName, int, (char** p, int* len, int language, int codePage))                             \
  X(GetSupportedLanguages, int, (char** p, int* len))                                                   \
  X(SetCurrentLanguage, int, (int codePage))                                                            \
  X(GetVCLString, int,                                                                                  \
    (const char* module, int moduleLen, int codePage, const char* form, int formLen, char** p, int* len)) \
  X(GetString, int,                                                                                     \
    (const char* text, int len, int codePage, int kind, unsigned char flag, char** p, int* outLen))      \
  X(GetMappedString, int, (const char* text, int len, int codePage, char** p, int* outLen))             \
  X(UpdateResourceDB, int, (const char* path, int len))                                                 \
  X(GB2Big5, int, (const char* text, int len, char** p))                                                \
  X(Big52GB, int, (const char* text, int len, char** p))                                                \
  X(Init, int, (const char* appName, int len))                                                          \
  X(GetFieldTransformDef, int, WORDHOARD_DEFINITION)                                                    \
  X(GetFieldDef, int, WORDHOARD_DEFINITION)                                                             \
  X(GetInterfaceDef, int, WORDHOARD_DEFINITION)                                                         \
  X(GetRequestDef, int, WORDHOARD_DEFINITION)                                                           \
  X(GetInterfaceFieldDef, int, WORDHOARD_DEFINITION)                                                    \
  X(GetRequestInterfaceDef, int, WORDHOARD_DEFINITION)

/* The 19 entry names, in the table's order. */
#define WORDHOARD_ENTRY_NAME(name, result, params) #name,
#define WORDHOARD_ENTRY_NAMES WORDHOARD_ENTRY_POINTS(WORDHOARD_ENTRY_NAME)

/* The type of each entry point: WordhoardGetStringFn for GetString. */
#define WORDHOARD_ENTRY_TYPE(name, result, params) typedef result Wordhoard##name##Fn params;
WORDHOARD_ENTRY_POINTS(WORDHOARD_ENTRY_TYPE)
#undef WORDHOARD_ENTRY_TYPE

#define WORDHOARD_OK 0
#define WORDHOARD_E_ARGUMENT 1   /* a null pointer, a negative length, a text of the wrong form */
#define WORDHOARD_E_NOTFOUND 2   /* no such message, mapping or definition */
#define WORDHOARD_E_DATABASE 3   /* the database is missing or unreadable */
#define WORDHOARD_E_CONVERSION 4 /* the text cannot be converted to or from its code page */
#define WORDHOARD_E_CODEPAGE 5   /* a code page that has no language in the database */
#define WORDHOARD_E_READONLY 6   /* the database is built with the program and never changed */
#define WORDHOARD_E_MEMORY 7     /* memory ran out */

/* What each entry point does, in the table's order:
 *  FreeBuffer: gives back a buffer the library handed out; null is ignored.
 *  UnLoad: closes the database and drops the conversion tables; the next call opens it again.
 *  GetCurrentCharset: the current code page (the process's ANSI code page until
 *    SetCurrentLanguage).
 *  GetLanguageName: the name of the language of code page `language` ("English", "Simplified
 *    Chinese", "Traditional Chinese") in code page `codePage`.
 *  GetSupportedLanguages: the code pages of the database's languages in decimal, ascending,
 *    separated by ','.
 *  SetCurrentLanguage: makes a code page of the database the current one.
 *  GetVCLString: the string resources of one form class in one code page: records of three
 *    fields (control, property, content), each a 32-bit little-endian length n then n bytes. A
 *    class without records answers 0 with *p null and *len 0.
 *  GetString: the text of a message code in a code page: text is the code alone, or the code, a
 *    blank and its parameters (" ;" before each) or a sentence; "%1".."%9" of the message take
 *    the parameters. kind must be 1 (message text). A non-zero flag appends " (<code>)", so a
 *    user can quote the code of an error.
 *  GetMappedString: a Simplified Chinese (GBK) text of the library or of reference data in the
 *    language of a code page; 936 answers the text itself; WORDHOARD_E_NOTFOUND when it has no
 *    mapping.
 *  UpdateResourceDB: always WORDHOARD_E_READONLY.
 *  GB2Big5, Big52GB: GBK to Big5 and back; the output has exactly len bytes (characters without
 *    a counterpart become "？", stray bytes '?').
 *  Init: opens the database for the application (null and 0 for none).
 *  GetFieldTransformDef ... GetRequestInterfaceDef: field, interface and request definitions:
 *    this database holds none, so each answers WORDHOARD_E_NOTFOUND with nothing handed out. */

/* Test control (exported by name beside the 19 entry points). Entry names are the 19 above. */
/* Back to the state after loading: database closed and its path setting cleared, failures and
 * call counts cleared, the current code page back to the process's. */
typedef void WordhoardTestResetFn(void);
/* Uses this database file from the next call on (null: back to the usual rule). */
typedef int WordhoardTestSetDatabaseFn(const char* path);
/* The next call of the entry answers `result` at once and hands out nothing; -1 for a name that
 * is not an entry. */
typedef int WordhoardTestFailNextFn(const char* entry, int result);
/* The next GetVCLString answers exactly these bytes (a damaged buffer for a reader's tests). */
typedef int WordhoardTestInjectVclBufferFn(const char* data, int len);
/* Calls of the entry since loading or reset; -1 for a name that is not an entry. */
typedef int WordhoardTestCallCountFn(const char* entry);
/* Buffers handed out and not yet given back. */
typedef int WordhoardTestOutstandingBuffersFn(void);

#endif
