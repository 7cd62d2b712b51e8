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

/* The 19 entry names, in the order a caller resolves them. */
#define WORDHOARD_ENTRY_NAMES                                                                              \
  "FreeBuffer", "UnLoad", "GetCurrentCharset", "GetLanguageName", "GetSupportedLanguages",                 \
      "SetCurrentLanguage", "GetVCLString", "GetString", "GetMappedString", "UpdateResourceDB", "GB2Big5", \
      "Big52GB", "Init", "GetFieldTransformDef", "GetFieldDef", "GetInterfaceDef", "GetRequestDef",        \
      "GetInterfaceFieldDef", "GetRequestInterfaceDef"

#define WORDHOARD_OK 0
#define WORDHOARD_E_ARGUMENT 1   /* a null pointer, a negative length, a text of the wrong form */
#define WORDHOARD_E_NOTFOUND 2   /* no such message, mapping or definition */
#define WORDHOARD_E_DATABASE 3   /* the database is missing or unreadable */
#define WORDHOARD_E_CONVERSION 4 /* the text cannot be converted to or from its code page */
#define WORDHOARD_E_CODEPAGE 5   /* a code page that has no language in the database */
#define WORDHOARD_E_READONLY 6   /* the database is built with the program and never changed */
#define WORDHOARD_E_MEMORY 7     /* memory ran out */

/* 1. Gives back a buffer the library handed out; null is ignored. */
typedef void WordhoardFreeBufferFn(void* p);
/* 2. Closes the database and drops the conversion tables; the next call opens it again. */
typedef int WordhoardUnLoadFn(void);
/* 3. The current code page (the process's ANSI code page until SetCurrentLanguage). */
typedef int WordhoardGetCurrentCharsetFn(int* codePage);
/* 4. The name of the language of code page `language` ("English", "Simplified Chinese",
 *    "Traditional Chinese") in code page `codePage`. */
typedef int WordhoardGetLanguageNameFn(char** p, int* len, int language, int codePage);
/* 5. The code pages of the database's languages in decimal, ascending, separated by ','. */
typedef int WordhoardGetSupportedLanguagesFn(char** p, int* len);
/* 6. Makes a code page of the database the current one. */
typedef int WordhoardSetCurrentLanguageFn(int codePage);
/* 7. The string resources of one form class in one code page: records of three fields
 *    (control, property, content), each a 32-bit little-endian length n then n bytes. A class
 *    without records answers 0 with *p null and *len 0. */
typedef int WordhoardGetVCLStringFn(const char* module, int moduleLen, int codePage, const char* form,
                                    int formLen, char** p, int* len);
/* 8. The text of a message code in a code page: text is the code alone, or the code, a blank and
 *    its parameters (" ;" before each) or a sentence; "%1".."%9" of the message take the
 *    parameters. kind must be 1 (message text). A non-zero flag appends " (<code>)", so a
 *    user can quote the code of an error. */
typedef int WordhoardGetStringFn(const char* text, int len, int codePage, int kind, unsigned char flag,
                                 char** p, int* outLen);
/* 9. A Simplified Chinese (GBK) text of the library or of reference data in the language of a
 *    code page; 936 answers the text itself; WORDHOARD_E_NOTFOUND when it has no mapping. */
typedef int WordhoardGetMappedStringFn(const char* text, int len, int codePage, char** p, int* outLen);
/* 10. Always WORDHOARD_E_READONLY. */
typedef int WordhoardUpdateResourceDBFn(const char* path, int len);
/* 11, 12. GBK to Big5 and back; the output has exactly len bytes (characters without a
 *    counterpart become "？", stray bytes '?'). */
typedef int WordhoardGB2Big5Fn(const char* text, int len, char** p);
typedef int WordhoardBig52GBFn(const char* text, int len, char** p);
/* 13. Opens the database for the application (null and 0 for none). */
typedef int WordhoardInitFn(const char* appName, int len);
/* 14-19. Field, interface and request definitions: this database holds none, so each answers
 *    WORDHOARD_E_NOTFOUND with nothing handed out. */
typedef int WordhoardDefinitionFn(const char* name, int len, char** p, int* outLen);

/* Test control (exported by name beside the 19 entry points). Entry names are the 19 above. */
/* Back to the state after loading: database closed and its path setting cleared, failures and
 * call counts cleared, the current code page back to the process's. */
typedef void WordhoardTestResetFn(void);
/* Uses this database file from the next call on (null: back to the usual rule). */
typedef int WordhoardTestSetDatabaseFn(const char* path);
/* From now until reset, the entry answers `result` at once and hands out nothing; -1 for a name
 * that is not an entry. */
typedef int WordhoardTestInjectFailureFn(const char* entry, int result);
/* The next GetVCLString answers exactly these bytes (a damaged buffer for a reader's tests). */
typedef int WordhoardTestInjectVclBufferFn(const char* data, int len);
/* Calls of the entry since loading or reset; -1 for a name that is not an entry. */
typedef int WordhoardTestCallCountFn(const char* entry);
/* Buffers handed out and not yet given back. */
typedef int WordhoardTestOutstandingBuffersFn(void);

#endif
