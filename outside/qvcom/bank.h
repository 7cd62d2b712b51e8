// The scripted bank: the server side that the communication library's entry points talk to.
//
// It answers from its fixture (fixture.h) and checks each call as a bank would: the calling
// thread needs a session, its own (each thread that calls ordinal 1 opens one, beside the other
// threads' sessions) or that of the thread whose id ordinal 29 bound it to; a login names a
// known user with the right password; a card login names a known card of the bank's
// certificate system, with the certificate the bank issued for it (when the fixture holds one)
// and bound to the user; other transactions need a logged-in user. Refusals carry the error
// texts of errortexts.h (or the fixture's own). The bank's state (sessions with their logged-in
// users, thread bindings, renamed users, changed passwords, card bindings and states) lives in
// memory until the fixture is loaded again. The fixture, the faults and the call record are the
// bank's, shared by every session.
//
// Sessions are kept by the id of the thread that opened them, bindings by the id of the bound
// thread, both in tables of the bank (no thread-local data in a library that is unloaded while
// threads live). A thread's session ends at its ordinal 2 or a failed ordinal 1, and the bindings
// to that thread end with it: a thread bound to it is bound to nothing then (so the bindings of
// keep-alive threads, which end without a call, go with the session they served). A thread bound
// to a thread that has no session finds none (NOSESSION) until that thread opens one. A thread
// that ends without ordinal 2 leaves its session under its id until the fixture is loaded again.
//
// Thread safety: one lock around the bank; a call held by a TIMEOUT or HOLD fault waits
// without it, so other threads are served meanwhile.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "outside/qvcom/faults.h"
#include "outside/qvcom/fixture.h"

namespace qvcom {

// What a call answers: success with its replies, or failure with the error text.
struct Outcome {
  bool ok = false;
  std::string error;
  std::vector<std::string> replies;  // one per reply buffer of the entry point
  bool nullReply = false;            // hand out no buffer (the NULL fault)
  int status = 0;                    // ordinal 33's result

  static Outcome Fail(std::string text) { return Outcome{false, std::move(text), {}, false, 0}; }
  static Outcome Reply(std::vector<std::string> replies) {
    return Outcome{true, "", std::move(replies), false, 0};
  }
};

class Bank {
 public:
  // installation: the folder (a path text with its final '/') of the installation the library
  // was loaded from; its "bank" folder is the default fixture and its "SysProp" folder where the property
  // download puts its files.
  explicit Bank(std::string installation);

  // Test control.
  // Forgets the sessions, bindings, injected faults and replies, and loads the fixture again.
  void Reset();
  // Takes the fixture from folder (null: the environment setting QV_BANK, else the
  // installation's) and loads it; false with the reason when it cannot be loaded.
  bool SetFixture(const char* folder, std::string& error);
  // The installation whose "SysProp" folder the property download fills (null: the one above
  // the library's folder); kept across resets, like the fixture folder.
  void SetInstallation(const char* folder);
  // Adds a fault given as a record line of the FAULTS section (UTF-8).
  bool InjectFault(const std::string& recordLine, std::string& error);
  // Answers transaction code with these bytes as they stand, until the next reset.
  void SetReply(const std::string& code, std::string bytes);
  // Ends the waits of held calls.
  void Release();
  // The number of calls waiting in a TIMEOUT or HOLD fault.
  int Held() const;

  // Serves one call of the ordinal: loads the fixture when needed (until a load succeeds: one
  // that failed, also by running out of memory, is tried again), applies the first fault
  // that hits (ordinal, key), otherwise runs the operation under the bank's lock.
  Outcome Serve(int ordinal, const std::string& key, const std::function<Outcome()>& operation);

  // The operations, one per entry point; run inside Serve.
  Outcome InitCom(bool certLogin, const std::string& params);
  void UninitCom();
  Outcome BindThread(uint32_t threadId);
  Outcome Probe();
  Outcome ServerTime(int64_t& ms);
  int Speed();
  Outcome Transact(const std::string& code, const std::string& request);
  Outcome CertLogin(const std::string& card, const std::string& cert, const std::string& request);
  Outcome SetCertRelation(const std::string& card, const std::string& cert, const std::string& request);
  Outcome RenewCert(const std::string& card, const std::string& cert, const std::string& data);
  Outcome NeedRenewCert(const std::string& card);
  Outcome GetCert(const std::string& card);
  Outcome GetDoubleCert(const std::string& card);
  Outcome GetFile(const std::string& name);
  Outcome ReadSvrFiles(const std::vector<std::string>& names);
  Outcome DownloadProp();
  Outcome RequestUrl(const std::string& url);
  Outcome DataToProperty(const std::string& data);

 private:
  struct Session {
    std::string user;  // logged-in user, empty before a login
  };

  void LoadLocked();
  // Ends the session of the thread, and with it the bindings to that thread.
  void EndSession(uint32_t threadId);
  std::string FixtureFolder() const;
  std::string ErrorText(const std::string& errorCase) const;
  // The id of the thread whose session the calling thread uses: the one ordinal 29 bound it
  // to, else its own.
  uint32_t ActingThreadId() const;
  // The failure of a call that needs a session from this thread, or none with the session the
  // thread uses (valid while the operation runs under the bank's lock).
  std::optional<Outcome> CheckSession(Session*& session);
  std::optional<Outcome> CheckSession();
  std::optional<Outcome> CheckLogin(Session*& session);
  Record* FindUser(const std::string& name);
  Record* FindCard(const std::string& number);
  // The failure of a card call: unknown card, another certificate system, another certificate.
  std::optional<Outcome> CheckCard(const std::string& number, const std::string* cert, Record*& card);
  std::optional<Outcome> CheckPassword(const Record& request, Record*& user);
  bool ReadOffered(const std::string& path, std::string& bytes) const;
  const OfferedFile* FindFile(const std::string& name) const;
  int64_t ServerNowMs() const;
  // The reply of a transaction: a reply set by test control, else the template rendered.
  std::optional<std::string> ReplyOf(const std::string& code, const Record& request, const Record* user,
                                     const Record* card);

  std::string installation_;
  std::optional<std::string> folderSetting_;   // set by test control
  std::optional<std::string> installSetting_;  // set by test control
  mutable std::mutex mutex_;
  std::condition_variable released_;
  uint64_t releaseCount_ = 0;
  int held_ = 0;

  bool loaded_ = false;
  std::string fixtureError_;
  Fixture fixture_;
  int64_t localAtLoadMs_ = 0;
  std::vector<Record> users_;
  std::vector<Record> cards_;
  FaultList faults_;
  std::map<std::string, std::string> setReplies_;
  // The open sessions, by the id of the thread that opened each.
  std::map<uint32_t, Session> sessions_;
  // The threads bound by ordinal 29 (thread id -> the id whose session it uses), until the
  // thread opens a session of its own, that session ends or the fixture is loaded again.
  std::map<uint32_t, uint32_t> bindings_;
};

}  // namespace qvcom
