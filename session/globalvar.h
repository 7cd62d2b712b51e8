// TGlobalVar: QVBaseV1's session record, one for each thread that initialised the library (slot 5
// of its ThreadObjects, sysinfo/threadobjects.h): the offset between the server's clock and the
// local clock, the credentials of the last successful login, and the session's keep-alive thread.
//
// The credentials stay until the next successful login replaces them (a login of type "-1"
// reuses them); the session reset leaves them, and the destructor wipes them. They are never
// logged or shown.
//
// The keep-alive thread (session/alivethread.h) runs from StartAlive until StopAlive, at most
// one per record, over shares of the calling thread's communication and crypto wrappers (slots 0
// and 1). The record owns the thread object. StopAlive asks the thread to stop and waits for it
// up to the stop timeout; a thread still inside a probe then is left running, with its shares,
// and frees itself when it ends (session/alivethread.h): the block's release stops the record
// (StopAlive) before it lets any wrapper go, and waits no longer than that. Only the owning
// thread uses the record; no lock. QVBaseV1 only.
#pragma once

#include <memory>
#include <string>

#include "edition/export.h"
#if !QV_EDITION_V1
#error "the session record belongs to QVBaseV1 only"
#endif

#include "util/sysdatetime.h"

class TAliveThread;

class TGlobalVar {
 public:
  // Offset 0, no credentials, no thread.
  TGlobalVar();
  // StopAlive, then the credentials wiped.
  ~TGlobalVar();
  TGlobalVar(const TGlobalVar&) = delete;
  TGlobalVar& operator=(const TGlobalVar&) = delete;

  // Stores the credentials of a successful login.
  void SetLoginInfo(const std::string& loginName, const std::string& password, const std::string& cardPassword);

  // Starts the keep-alive thread unless one runs (one that ended on its own, or a fork's copy of
  // the parent's, is replaced).
  void StartAlive();
  // Stops the keep-alive thread if there is one: the stop asked, the thread waited for up to the
  // stop timeout and released; one still running then is left running (above), and a fork's
  // copy is released at once. Never throws.
  void StopAlive();
  // Whether a keep-alive thread is held and has not ended.
  bool AliveRunning() const;
  // Whether the keep-alive thread held is a fork's copy: this process is a child of the one
  // whose session it keeps alive.
  bool AliveInAnotherProcess() const;

  // The thread's system information back to the logged-out state: the class library's number
  // formats (no currency text, 2 decimals, "," and "."), the business part's defaults, the
  // corporation part's and the user part's defaults (machine-binding items and the login name
  // kept), the local information's defaults, and the reference data's tables emptied. The base
  // part, the local files, the style tables and this record stay as they are. Throws "BAS0000
  // System has not been inited." when the thread lacks its system information or reference data.
  void ResetSessionInfo();

  // Server time minus local time.
  TSysDateTime m_SysDateTime;
  std::string m_LoginName;
  std::string m_Password;
  std::string m_CardPassword;

 private:
  std::unique_ptr<TAliveThread> alive_;
};
