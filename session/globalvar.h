// TGlobalVar: QVBaseV1's session record, one for each thread that initialised the library (slot 5
// of its ThreadObjects, sysinfo/threadobjects.h): the offset between the server's clock and the
// local clock, the credentials of the last successful login, and the session's keep-alive thread.
//
// The credentials stay until the next successful login replaces them (a login of type "-1"
// reuses them); the session reset leaves them, and the destructor wipes them. They are never
// logged or shown.
//
// The keep-alive thread (session/alivethread.h) runs from StartAlive until StopAlive, at most
// one per record, over the calling thread's communication and crypto wrappers (slots 0 and 1),
// which it uses without owning them. The record alone owns the thread object. StopAlive asks the
// thread to stop and waits for it up to the stop timeout; a thread still inside a probe then is
// kept aside until it ends, and Stop waits for it, so that the wrappers never go while it runs:
// the block's release stops the record (Stop) before it deletes any wrapper. Only the owning
// thread uses the record; no lock. QVBaseV1 only.
#pragma once

#include <memory>
#include <string>
#include <vector>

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
  // Stop, then the credentials wiped.
  ~TGlobalVar();
  TGlobalVar(const TGlobalVar&) = delete;
  TGlobalVar& operator=(const TGlobalVar&) = delete;

  // Stores the credentials of a successful login.
  void SetLoginInfo(const std::string& loginName, const std::string& password, const std::string& cardPassword);

  // Starts the keep-alive thread unless one runs (one that ended on its own is replaced).
  void StartAlive();
  // Stops the keep-alive thread if there is one: the stop asked, the thread waited for up to the
  // stop timeout and released; one still running then is kept aside (above). Never throws.
  void StopAlive();
  // Stops every keep-alive thread of the record and waits until each has ended (the block's
  // release, the destructor).
  void Stop();
  // Whether a keep-alive thread is held and has not ended.
  bool AliveRunning() const;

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
  // Threads told to stop that had not ended within the stop timeout.
  std::vector<std::unique_ptr<TAliveThread>> stopping_;
};
