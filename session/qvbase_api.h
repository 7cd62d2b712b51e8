/*
 * The C interface of QVBase and of its earlier edition QVBaseV1: the seven functions a host
 * program calls, and the only header it includes. Plain C; a host loads the library at run time and binds the functions by name, or
 * by ordinal through the platform's ordinal scheme (entry point N is the symbol qv_ordinal_N).
 *
 * Texts are bytes in the system's code page (GBK by default), but for two kinds kept as they are:
 * the bank's texts in an error text and in GetSysInfo's values pass as the bank sent them (a host
 * may map them itself), and QVBaseV1's literal texts are GBK under every code page.
 * A parameter list is one
 * NUL-terminated text of items KEY=VALUE separated by " ;" (a blank and a semicolon); a null
 * params reads as the empty list. A call that answers with values writes a list of the same
 * form (keys in byte order, no separator after the last item) into a buffer the library
 * allocates: its address goes to *out, its length without the closing NUL to *outLen. The
 * buffer belongs to the host, which gives it back through FreeBuffer, never its own free; an
 * empty list is a one-byte buffer holding NUL. A null out or outLen when a result is due makes
 * the call fail (-9).
 *
 * err is the host's error buffer of at least QVBASE_ERR_SIZE bytes: every call writes into it
 * a NUL-terminated text of at most QVBASE_ERR_SIZE - 1 bytes, cut on a whole character: the
 * empty text on success, else the failure's text. A null err receives nothing.
 *
 * Results: 0 success; -4 the call needs a user logged in online and none is (an offline session
 * does not count); -6 only for users who log in with a certificate card; -7 the user cancelled
 * a dialog; -9 any other failure. Before a successful InitModule every call but InitModule and
 * FreeBuffer answers -9 "BAS0000 System has not been inited.".
 *
 * Every failure's text is one a host can show. A message code comes with its text: the code, a
 * blank and the text in the code page (QVBase: from the language database, or from the texts the
 * library keeps while that cannot answer; QVBaseV1: from its literal table, a login step's text
 * without the code). A failure the bank or the card reports with a text passes that text on as
 * sent; one reported without a text answers with the library's code for the step that failed
 * (BAS0090 the session with the bank, BAS0091 the login, BAS0092 the card login, QVSM069 the
 * card's binding, BAS0093 the certificate's download, BAS0094 its installation on the card,
 * BAS0095 the property download, BAS0096 the certificate's state at the bank, BAS0097 the
 * renewal, BAS0098 the logout, BAS0099 the card password's check). Login alone may answer -9
 * with an empty text: when it stopped after telling the user in a notice of its own (a
 * new certificate installed on the card, no card in the reader, a binding awaiting approval).
 *
 * QVBaseV1 keeps a session for each host thread: InitModule initialises the calling thread, and
 * the other calls work on the calling thread's session. Its InitModule answers QVCOM and QVCRYPT;
 * its Login answers the session's information as sections of KEY=VALUE lines, among them the
 * user's password and certificate (the host keeps the text to itself), and knows the login types
 * "0" and "-1" without a dialog.
 *
 *   InitModule (100)  params APPNAM (application name), CONTYP (connection type), PARENT (the
 *                     host's window, decimal or 0x hexadecimal). Ends an earlier session, loads
 *                     the outside libraries and answers QVCOM, QVCRYPT, QVTESSERA: their module
 *                     handles as signed decimal numbers. A failure leaves the library not
 *                     initialised.
 *   Login      (200)  params PARENT, LGNTYP, LGNNAM, LGNPWD, ICCPWD; answers the empty list.
 *   Logout     (300)  ends the online session.
 *   GetSysInfo (400)  params SYSTYP=USRINF; answers CORNAM, CORTYP, GRPNAM, ICCLGN, ICCNBR (only
 *                     when ICCLGN is Y), LGNNAM, LGNTIM, USRNAM, USRTYP.
 *   SetAlive   (500)  probes the connection to the bank once.
 *   SetConfig  (600)  opens the settings dialog of the type.
 *   FreeBuffer (1000) gives back a result buffer; a null buffer is accepted.
 *
 * Threads. Login, InitModule and Logout are refused with BAS0013 while one of them runs, on any
 * host thread, and in QVBase InitModule also when it is called on a thread inside another call
 * that has not returned (from a handler that call's dialog runs). QVBase's objects belong to the
 * process: a host may call from several threads, and while InitModule builds the objects again
 * the other calls but FreeBuffer wait for it to end, then work on the new objects; InitModule in
 * turn waits for the calls already running on other threads, a settings dialog still open
 * included (a host must not make that dialog's thread wait for it). A session at the bank
 * belongs to the thread that logged in, so a Logout from another thread may be answered with the
 * bank's refusal, and a SetAlive with BAS0015. QVBaseV1's objects belong to the thread (see
 * above). The library's dialogs run on the host's user-interface thread: call SetConfig, and a
 * Login that shows a dialog (a login type other than "0"), there only.
 *
 * Waits for threads. No call waits without a bound for another thread, nor so that calls wait for
 * each other in a ring: a call that comes while InitModule waits for the calls running on other
 * threads waits at most a tenth of a second, then runs beside them. The keep-alive thread, which
 * probes the bank while a session is online, is waited for at most its stop timeout
 * (QV_KEEPALIVE_STOP_TIMEOUT milliseconds, 60000 by default) by Logout, InitModule, the end of a
 * QVBaseV1 host thread, the unloading and the process's end. One still inside a probe then (a
 * bank call that does not return) is left running with what it uses, and the library stays
 * loaded until the process ends; QVBase's Logout answers -9 "[QVBase][AliveThread]Stop
 * AliveThread timeout!" with the session still online, QVBaseV1's answers 0. Unload the library
 * after Logout: an unloading that is first to meet such a probe lets the library's code go from
 * under the thread.
 * A child of fork made after a Login has no keep-alive thread: its exit, its unloading and its
 * Logout wait for none, and its Logout ends the child's copy of the session without a call to
 * the bank, where the session remains the parent's. In QVBaseV1 a host thread that ends releases
 * its session's objects; its session at the bank, never logged out, lapses.
 *
 * Files that host processes share. Several host processes may run on one installation: every
 * change of a file they share (the registry, the log, the settings file, the soft card of the
 * sample installation) holds a lock between processes. A host is never held for good by another
 * process that stopped while it holds such a lock (a debugger, a stopped job, a hung disk): once
 * the lock has stayed taken for 2 seconds (QV_FILE_LOCK_WAIT, in milliseconds) with no change to
 * its file, the change is given up, as its own failure would be: the remembered login is not
 * written (the login goes on), the log's line is lost (and so is each later line that finds the
 * lock still taken, without a wait), a change of the settings fails, and a card check fails with
 * the card library's text (-9). A process that holds such a lock and works, changing its file,
 * is waited for. A host's signal handlers, installed with or without SA_RESTART, change none of
 * this: a lock is held or the change is given up.
 */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

/* The calling convention of the exports: the system's API convention where it has one. */
#if defined(__i386__)
#define QVBASE_CALL __attribute__((stdcall))
#else
#define QVBASE_CALL
#endif

#define QVBASE_EXPORT __attribute__((visibility("default")))

/* Result codes. */
enum {
  QVBASE_OK = 0,
  QVBASE_NOT_ONLINE = -4,
  QVBASE_CARD_USERS_ONLY = -6,
  QVBASE_CANCELLED = -7,
  QVBASE_FAILED = -9
};

/* The size of the host's error buffer that every call may fill. */
enum { QVBASE_ERR_SIZE = 256 };

/* The export ordinals. */
enum {
  QVBASE_ORDINAL_INITMODULE = 100,
  QVBASE_ORDINAL_LOGIN = 200,
  QVBASE_ORDINAL_LOGOUT = 300,
  QVBASE_ORDINAL_GETSYSINFO = 400,
  QVBASE_ORDINAL_SETALIVE = 500,
  QVBASE_ORDINAL_SETCONFIG = 600,
  QVBASE_ORDINAL_FREEBUFFER = 1000
};

QVBASE_EXPORT int QVBASE_CALL InitModule(const char* params, char** out, int* outLen, char* err);
QVBASE_EXPORT int QVBASE_CALL Login(const char* params, char** out, int* outLen, char* err);
QVBASE_EXPORT int QVBASE_CALL Logout(char* err);
QVBASE_EXPORT int QVBASE_CALL GetSysInfo(const char* params, char** out, int* outLen, char* err);
QVBASE_EXPORT int QVBASE_CALL SetAlive(char* err);
QVBASE_EXPORT int QVBASE_CALL SetConfig(int type, char* err);
QVBASE_EXPORT int QVBASE_CALL FreeBuffer(void* buf, char* err);

/* The same functions as the host binds them. */
typedef int(QVBASE_CALL* QVBaseListCall)(const char* params, char** out, int* outLen, char* err);
typedef int(QVBASE_CALL* QVBaseErrCall)(char* err);
typedef int(QVBASE_CALL* QVBaseSetConfig)(int type, char* err);
typedef int(QVBASE_CALL* QVBaseFreeBuffer)(void* buf, char* err);

#ifdef __cplusplus
}
#endif
