// The bodies of the seven C functions and what they share: the initialisation check, the result
// buffers, the coded texts and, in QVBase, the process-wide objects and their teardown.
//
// Each body takes the host's arguments with the error text as a std::string, which the export
// writes into the host's buffer after MapReturnCode (session/qvbase.cpp); a body runs its work
// under the boundary rule (session/boundary.h) and returns 0 or a result code of
// session/qvbase_api.h. Null params read as the empty list. The bodies reach the objects they
// work on through session/sessionobjects.h.
//
// QVBase's process-wide objects: g_QVCrypt and g_QVCom (bridges/globals.h), g_SysInfo,
// g_SysProperty. InitModule makes them and ReleaseGlobals destroys them, InitModule's export
// holding their guard alone (session/objectsguard.h) while the other exports read them under a
// shared hold. The two wrappers are shared: the library holds one share (SetWrappers, SharedCom,
// SharedCrypt) and a keep-alive thread another, so they outlive a teardown that a running probe
// would not survive.
//
// QVBaseV1 keeps its objects per thread (sysinfo/threadobjects.h): InitModule fills the calling
// thread's block, and the other calls work on that block; a thread whose block is empty is not
// initialised. Its coded texts come from its literal table (sysinfo/messagetext.h).
#pragma once

#include <memory>
#include <string>

#include "edition/export.h"

class TQVCom;
class TQVCrypt;

// The result codes of session/qvbase_api.h.
inline constexpr int kResultOk = 0;
inline constexpr int kResultNotOnline = -4;
inline constexpr int kResultCardUsersOnly = -6;
inline constexpr int kResultCancelled = -7;
inline constexpr int kResultFailed = -9;

// The coded text of a message code: the code, a blank and its text, the code's parameters (after
// "  ;") placed in it. QVBase: from the language library; when that cannot answer or has no
// text, the text the library keeps for the host's codes (session/hosttexts.h). QVBaseV1: from
// its literal table. The code unchanged when there is no text at all. Never throws (a text that
// cannot be made in memory leaves the code).
std::string CodedText(const char* code);

// A message code alone, as the login steps and the wrappers raise one: seven bytes, or seven
// bytes followed by "  ;" and its parameters. A text with anything else after the code's blank
// (the bank's "NCB1001 Wrong ...", "BAS0002 Invalid application name.") is no bare code.
bool IsBareCode(const std::string& text);

// 0: err becomes empty; -4, -6, -7: the coded text of BAS0001, BAS0007, BAS0008 in place of the
// body's; any other code keeps the body's text, but for a bare code, which becomes its coded
// text (CodedText), so that no code reaches the host without its text. Returns the code. Never
// throws (a coded text that cannot be made leaves the code).
int MapReturnCode(int code, std::string& err);

// 0 with err empty when the library is initialised (QVBase: the four objects set and the store
// ready; QVBaseV1: the calling thread's six slots filled) and, with needOnline, a user is online
// (status 1); else -9 with "BAS0000 System has not been inited." or (QVBase) "BAS0000 System
// TESSERA has not been inited.", or -4 with the coded text of BAS0001.
int CheckInited(bool needOnline, std::string& err);

// Hands the text to the host: a buffer of its length plus one byte, zeroed, the text copied in,
// its address through out and the length through outLen. TException with the coded text of
// BAS0009 when out or outLen is null or nothing can be allocated.
void AllocOutBuffer(char** out, int* outLen, const std::string& text);

// 0 when the call took the login lock (session/loginlock.h), and InitModule the process-wide
// objects alone (session/objectsguard.h); -9 with the coded text of BAS0013 when it did not (a
// Login, InitModule or Logout holds the lock). The exports Login, InitModule and Logout
// (session/qvbase.cpp) keep the lock over their whole body, so none of them starts while another
// runs.
int CheckLoginLock(bool taken, std::string& err);

// Releases a buffer of AllocOutBuffer; null is accepted. Returns 0.
int DoFreeBuffer(void* buf);

// The bodies.
int DoInitModule(const char* params, char** out, int* outLen, std::string& err);
int DoLogin(const char* params, char** out, int* outLen, std::string& err);
int DoLogout(std::string& err);
int DoGetSysInfo(const char* params, char** out, int* outLen, std::string& err);
int DoSetAlive(std::string& err);
int DoSetConfig(int type, std::string& err);

#if !QV_EDITION_V1

// Releases the process-wide objects: ends the keep-alive thread (EndAliveThread, with unloading
// at the library's unloading and the process's end), drops the library's share of g_QVCom and
// g_QVCrypt, deletes g_SysProperty and g_SysInfo and unloads the language library. Leaves the
// store, QVCom and QVCrypt loaded. Returns 1; never throws.
int ReleaseGlobals(bool unloading = false);

// The library's shares of the wrappers, which g_QVCom and g_QVCrypt point to.
void SetWrappers(std::shared_ptr<TQVCrypt> crypt, std::shared_ptr<TQVCom> com);
std::shared_ptr<TQVCom> SharedCom();
std::shared_ptr<TQVCrypt> SharedCrypt();

#endif
