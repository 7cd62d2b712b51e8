#include "outside/qvcom/bank.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "core/iniplus.h"
#include "outside/qvcom/errortexts.h"
#include "outside/qvcom/replytemplate.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/threads.h"
#include "util/stlutil.h"

namespace qvcom {

namespace fs = std::filesystem;

namespace {

// Separates the items of a record text, for example "LGNNAM=demo ;LGNPWD=x".
constexpr char kFieldSeparator[] = " ;";

// A missing key reads as empty text, so a missing field and an empty one compare equal.
std::string FieldOf(const Record& record, const std::string& key) {
  auto it = record.find(key);
  return it == record.end() ? "" : it->second;
}

// The built-in transactions answer the empty text when the fixture gives them no reply.
bool IsLoginTransaction(const std::string& code) {
  // Only these six codes answer empty text without a template; any other code without one makes
  // Transact fail with NOREPLY.
  for (const char* known : {"NTUSRLGN", "NTRTVNIC", "NTSETRLT", "NTUSREXT", "NTMDFLGN", "NTMDFPWD"}) {
    if (code == known) return true;
  }
  return false;
}

}  // namespace

// installation_ is joined to "bank" and "SysProp" without a separator, so it must end with '/'.
Bank::Bank(std::string installation) : installation_(std::move(installation)) {}

// Reloading discards all sessions, bindings, faults, SetReply replies and any changes made to
// users and cards.
void Bank::Reset() {
  std::lock_guard lock(mutex_);
  LoadLocked();
}

// A null folder returns to QV_BANK or the installation's bank. The new setting is kept even when
// this load fails, and error reports that failure.
bool Bank::SetFixture(const char* folder, std::string& error) {
  std::lock_guard lock(mutex_);
  folderSetting_.reset();
  if (folder != nullptr) folderSetting_ = folder;
  LoadLocked();
  error = fixtureError_;
  return fixtureError_.empty();
}

// Affects only where DownloadProp writes; nothing is reloaded.
void Bank::SetInstallation(const char* folder) {
  std::lock_guard lock(mutex_);
  installSetting_.reset();
  if (folder != nullptr) installSetting_ = folder;
}

// The fault is read before the lock is taken. Loading before adding matters because LoadLocked
// clears faults_ and would otherwise drop this fault.
bool Bank::InjectFault(const std::string& recordLine, std::string& error) {
  std::string text;
  if (!FixtureText(recordLine, text)) {
    error = "the fault is not UTF-8 text that GBK can hold";
    return false;
  }
  Record record;
  TIniPlus::ParseString(text, record, kFieldSeparator);
  Fault fault;
  if (!ParseFault(record, fault, error)) return false;
  std::lock_guard lock(mutex_);
  if (!loaded_) LoadLocked();
  faults_.Add(fault);
  return true;
}

// The load comes first for the same reason: loading clears setReplies_. The bytes then answer
// every later transaction of this code, unrendered, until the next load.
void Bank::SetReply(const std::string& code, std::string bytes) {
  std::lock_guard lock(mutex_);
  if (!loaded_) LoadLocked();
  setReplies_[code] = std::move(bytes);
}

// Each held call compares this count with its value when the call began, so one Release frees
// every call held now but none held later.
void Bank::Release() {
  std::lock_guard lock(mutex_);
  ++releaseCount_;
  released_.notify_all();
}

// The number of calls waiting in Serve right now, so a test can wait for it to reach a value
// before calling Release.
int Bank::Held() const {
  std::lock_guard lock(mutex_);
  return held_;
}

void Bank::LoadLocked() {
  // Until it has succeeded: a load that memory cut short (std::bad_alloc) or that failed is
  // tried again by the next call, whatever it failed on may have passed.
  loaded_ = false;
  bindings_.clear();
  // Bumping the release count frees any call still held under the old fixture.
  ++releaseCount_;
  released_.notify_all();
  fixtureError_.clear();
  std::string error;
  // After a failure, Serve answers every call with fixtureError_ until a later load succeeds.
  if (!LoadFixture(FixtureFolder(), fixture_, error)) fixtureError_ = "bank fixture: " + error;
  // Working copies: renames, new passwords, card bindings and STATE changes never touch fixture_,
  // so the next load restores the fixture's values.
  users_ = fixture_.users;
  cards_ = fixture_.cards;
  faults_.Clear();
  for (const Fault& fault : fixture_.faults) faults_.Add(fault);
  setReplies_.clear();
  sessions_.clear();
  // The local time at load anchors the server clock in ServerNowMs.
  localAtLoadMs_ = platform::NowMs();
  loaded_ = fixtureError_.empty();
}

// The order of precedence is the SetFixture folder, then a non-empty QV_BANK, then
// <installation>bank.
std::string Bank::FixtureFolder() const {
  if (folderSetting_) return *folderSetting_;
  const char* setting = std::getenv("QV_BANK");
  if (setting != nullptr && *setting != '\0') return setting;
  return platform::NativePath(installation_ + "bank");
}

Outcome Bank::Serve(int ordinal, const std::string& key, const std::function<Outcome()>& operation) {
  std::unique_lock lock(mutex_);
  if (!loaded_) LoadLocked();
  if (!fixtureError_.empty()) return Outcome::Fail(fixtureError_);
  // At most one fault applies per call, matched by ordinal and key.
  std::optional<Fault> fault = faults_.Take(ordinal, key);
  // Timeout and Hold both wait until Release, Reset or the delay ends. Timeout then fails, while
  // Hold goes on to run the operation. The predicate ignores spurious wakeups.
  if (fault && (fault->kind == FaultKind::Timeout || fault->kind == FaultKind::Hold)) {
    const uint64_t start = releaseCount_;
    auto released = [&] { return releaseCount_ != start; };
    ++held_;
    // A negative delay waits for a release only; a delay of 2000 waits at most 2 s.
    if (fault->delayMs < 0) {
      released_.wait(lock, released);
    } else {
      released_.wait_for(lock, std::chrono::milliseconds(fault->delayMs), released);
    }
    --held_;
  }
  // These kinds fail without running the operation, so no state changes. Their text is the fault's
  // own, otherwise the fixture's or the default text, and Error falls back to empty text.
  if (fault) {
    switch (fault->kind) {
      case FaultKind::NoConnection:
        return Outcome::Fail(fault->text.value_or(ErrorText("NOCONN")));
      case FaultKind::Timeout:
        return Outcome::Fail(fault->text.value_or(ErrorText("TIMEOUT")));
      case FaultKind::Error:
        return Outcome::Fail(fault->text.value_or(""));
      default:
        break;
    }
  }
  // The operation runs under the lock, which is why the operations take none themselves.
  Outcome outcome = operation();
  // Short and NullReply alter only successful outcomes; a failure passes through unchanged.
  if (fault && outcome.ok && fault->kind == FaultKind::Short) {
    for (std::string& reply : outcome.replies) reply = CutReply(reply, fault->cut);
  }
  if (fault && outcome.ok && fault->kind == FaultKind::NullReply) outcome.nullReply = true;
  return outcome;
}

// A thread bound to another acts as it: thread 7 bound to 3 uses thread 3's session.
uint32_t Bank::ActingThreadId() const {
  const uint32_t self = platform::GetCurrentThreadId();
  auto it = bindings_.find(self);
  return it != bindings_.end() ? it->second : self;
}

// A text in the fixture overrides the default text for that error case.
std::string Bank::ErrorText(const std::string& errorCase) const {
  auto it = fixture_.errors.find(errorCase);
  return it != fixture_.errors.end() ? it->second : DefaultErrorText(errorCase);
}

// Besides the case noted below, a bound thread whose target has no session, or a thread when no
// session exists at all, gets NOSESSION.
std::optional<Outcome> Bank::CheckSession(Session*& session) {
  const uint32_t self = platform::GetCurrentThreadId();
  const uint32_t acting = ActingThreadId();
  auto it = sessions_.find(acting);
  if (it != sessions_.end()) {
    session = &it->second;
    return std::nullopt;
  }
  // A thread with neither a session nor a binding, while other threads have theirs.
  if (acting == self && !sessions_.empty()) return Outcome::Fail(ErrorText("NOTBOUND"));
  return Outcome::Fail(ErrorText("NOSESSION"));
}

std::optional<Outcome> Bank::CheckSession() {
  Session* session = nullptr;
  return CheckSession(session);
}

// A session without a user, for instance after NTUSREXT cleared it, fails with NOLOGIN.
std::optional<Outcome> Bank::CheckLogin(Session*& session) {
  if (auto failure = CheckSession(session)) return failure;
  if (session->user.empty()) return Outcome::Fail(ErrorText("NOLOGIN"));
  return std::nullopt;
}

Record* Bank::FindUser(const std::string& name) {
  for (Record& user : users_) {
    if (FieldOf(user, "LGNNAM") == name) return &user;
  }
  return nullptr;
}

Record* Bank::FindCard(const std::string& number) {
  for (Record& card : cards_) {
    if (FieldOf(card, "ICCNBR") == number) return &card;
  }
  return nullptr;
}

// The card must exist and its CERTSYS must equal the fixture's certSystem as decimal text.
// Certificate bytes are compared only when a certificate is offered and the card names a CERT
// file; a card without one accepts any certificate.
std::optional<Outcome> Bank::CheckCard(const std::string& number, const std::string* cert, Record*& card) {
  card = FindCard(number);
  if (card == nullptr || FieldOf(*card, "CERTSYS") != std::to_string(fixture_.certSystem)) {
    return Outcome::Fail(ErrorText("CARD"));
  }
  auto issued = card->find("CERT");
  if (cert == nullptr || issued == card->end()) return std::nullopt;
  std::string bytes;
  if (!ReadOffered(issued->second, bytes) || bytes != *cert) return Outcome::Fail(ErrorText("CERT"));
  return std::nullopt;
}

// The request must carry LGNPWD, but an empty value matches a user whose LGNPWD is empty or
// missing.
std::optional<Outcome> Bank::CheckPassword(const Record& request, Record*& user) {
  user = FindUser(FieldOf(request, "LGNNAM"));
  if (user == nullptr) return Outcome::Fail(ErrorText("USER"));
  auto password = request.find("LGNPWD");
  if (password == request.end() || password->second != FieldOf(*user, "LGNPWD")) {
    return Outcome::Fail(ErrorText("PASSWORD"));
  }
  return std::nullopt;
}

// The path is joined directly to the fixture folder, and the read is capped at the installation
// file limit.
bool Bank::ReadOffered(const std::string& path, std::string& bytes) const {
  return platform::ReadNativeFile(fixture_.folder + path, bytes, platform::kMaxInstallationFileSize);
}

const OfferedFile* Bank::FindFile(const std::string& name) const {
  for (const OfferedFile& file : fixture_.files) {
    if (file.name == name) return &file;
  }
  return nullptr;
}

// With a fixture server time, the clock starts at that value at load and advances with the local
// clock: 1000000 plus 500 ms since load gives 1000500.
int64_t Bank::ServerNowMs() const {
  const int64_t now = platform::NowMs();
  return fixture_.serverTimeMs ? *fixture_.serverTimeMs + (now - localAtLoadMs_) : now;
}

// Precedence is the SetReply bytes as they stand, then the fixture template rendered, then empty
// text for login codes, else nothing. each lists the users whose ICCNBR is this card's.
std::optional<std::string> Bank::ReplyOf(const std::string& code, const Record& request, const Record* user,
                                         const Record* card) {
  if (auto set = setReplies_.find(code); set != setReplies_.end()) return set->second;
  auto text = fixture_.replies.find(code);
  if (text == fixture_.replies.end()) {
    if (IsLoginTransaction(code)) return std::string();
    return std::nullopt;
  }
  ReplyContext context;
  context.request = &request;
  context.user = user;
  context.card = card;
  context.bank = &fixture_.bank;
  context.now = TimeText(ServerNowMs());
  if (card != nullptr) {
    const std::string number = FieldOf(*card, "ICCNBR");
    for (const Record& bound : users_) {
      if (FieldOf(bound, "ICCNBR") == number) context.each.push_back(&bound);
    }
  }
  return RenderReply(text->second, context);
}

namespace {

// The first record of the request's section code + "X"; an empty request gives no record.
bool ReadRequest(const std::string& code, const std::string& text, Record& out) {
  // A text with no sections gives an empty record and succeeds; one whose sections lack code+"X"
  // (NTUSRLGN reads NTUSRLGNX) fails. Only the section's first record is read.
  TIniPlus request;
  request.LoadStream(text, false);
  if (request.size() == 0) return true;
  if (!request.IsSectionExist(code + "X")) return false;
  request.GetProperty(out, code + "X", 0);
  return true;
}

}  // namespace

// The first parameter is unused; an empty or missing URL item counts as no connection.
Outcome Bank::InitCom(bool, const std::string& params) {
  STLUtil::StringMap items;
  STLUtil::ParseString(params, items, kFieldSeparator);
  const uint32_t self = platform::GetCurrentThreadId();
  // The thread's own session is replaced (a failed opening ends it); other threads' sessions
  // stay.
  if (FieldOf(items, "URL").empty()) {
    EndSession(self);
    return Outcome::Fail(ErrorText("NOCONN"));
  }
  // A new Session drops any login, and removing this thread's binding makes it act as itself
  // again.
  sessions_[self] = Session();
  bindings_.erase(self);
  return Outcome::Reply({});
}

void Bank::UninitCom() { EndSession(platform::GetCurrentThreadId()); }

// Threads bound to the ended thread lose their binding too and act as themselves from then on.
void Bank::EndSession(uint32_t threadId) {
  sessions_.erase(threadId);
  std::erase_if(bindings_, [threadId](const auto& binding) { return binding.second == threadId; });
}

// Thread 0 is refused. The target's session is not checked here but on each later call.
Outcome Bank::BindThread(uint32_t threadId) {
  if (threadId == 0) return Outcome::Fail(ErrorText("THREAD"));
  bindings_[platform::GetCurrentThreadId()] = threadId;
  return Outcome::Reply({});
}

Outcome Bank::Probe() {
  if (auto failure = CheckSession()) return *failure;
  return Outcome::Reply({});
}

Outcome Bank::ServerTime(int64_t& ms) {
  if (auto failure = CheckSession()) return *failure;
  ms = ServerNowMs();
  return Outcome::Reply({});
}

// Answers without any session check.
int Bank::Speed() { return fixture_.speed; }

Outcome Bank::Transact(const std::string& code, const std::string& requestText) {
  Session* session = nullptr;
  if (auto failure = CheckSession(session)) return *failure;
  Record request;
  if (!ReadRequest(code, requestText, request)) return Outcome::Fail(ErrorText("REQUEST"));
  Record* user = nullptr;
  Record* card = nullptr;
  // NTUSRLGN records the user in the session before the reply; NTRTVNIC checks only the card;
  // NTSETRLT carries no certificate; every other code needs a login.
  if (code == "NTUSRLGN") {
    if (auto failure = CheckPassword(request, user)) return *failure;
    session->user = FieldOf(*user, "LGNNAM");
  } else if (code == "NTRTVNIC") {
    if (auto failure = CheckCard(FieldOf(request, "ICCNBR"), nullptr, card)) return *failure;
  } else if (code == "NTSETRLT") {
    return SetCertRelation(FieldOf(request, "ICCNBR"), std::string(), requestText);
  } else {
    if (auto failure = CheckLogin(session)) return *failure;
    user = FindUser(session->user);
    // NTUSREXT keeps the session but clears its user; the reply is still rendered with the user
    // found above.
    if (code == "NTUSREXT") {
      session->user.clear();
    } else if (code == "NTMDFLGN") {
      const std::string newName = FieldOf(request, "NEWLGN");
      // The request's LGNNAM must be the logged-in user, and the new name must be non-empty and
      // not yet taken.
      if (FieldOf(request, "LGNNAM") != session->user) return Outcome::Fail(ErrorText("USER"));
      if (newName.empty()) return Outcome::Fail(ErrorText("REQUEST"));
      if (FindUser(newName) != nullptr) return Outcome::Fail(ErrorText("NAMETAKEN"));
      // Every session of the user, this thread's and others', goes on under the new name.
      const std::string oldName = session->user;
      for (auto& entry : sessions_) {
        if (entry.second.user == oldName) entry.second.user = newName;
      }
      (*user)["LGNNAM"] = newName;
    } else if (code == "NTMDFPWD") {
      // The old password must match, and NEWPWD must be present, although it may be empty.
      if (FieldOf(request, "LGNNAM") != session->user) return Outcome::Fail(ErrorText("USER"));
      if (FieldOf(request, "LGNPWD") != FieldOf(*user, "LGNPWD")) return Outcome::Fail(ErrorText("PASSWORD"));
      if (request.find("NEWPWD") == request.end()) return Outcome::Fail(ErrorText("REQUEST"));
      (*user)["LGNPWD"] = request["NEWPWD"];
    }
  }
  // The reply is built after the change, so templates see the new name or password.
  std::optional<std::string> reply = ReplyOf(code, request, user, card);
  if (!reply) return Outcome::Fail(ErrorText("NOREPLY"));
  return Outcome::Reply({*reply});
}

// The certificate travels with the call and is checked against the card. An empty request is
// refused, the user must be bound to this card through ICCNBR, and a missing template answers
// empty text.
Outcome Bank::CertLogin(const std::string& number, const std::string& cert, const std::string& requestText) {
  Session* session = nullptr;
  if (auto failure = CheckSession(session)) return *failure;
  Record* card = nullptr;
  if (auto failure = CheckCard(number, &cert, card)) return *failure;
  Record request;
  if (!ReadRequest("NTUSRLGN", requestText, request) || request.empty()) {
    return Outcome::Fail(ErrorText("REQUEST"));
  }
  Record* user = nullptr;
  if (auto failure = CheckPassword(request, user)) return *failure;
  if (FieldOf(*user, "ICCNBR") != number) return Outcome::Fail(ErrorText("UNBOUND"));
  session->user = FieldOf(*user, "LGNNAM");
  return Outcome::Reply({ReplyOf("NTUSRLGN", request, user, card).value_or("")});
}

Outcome Bank::SetCertRelation(const std::string& number, const std::string& cert,
                              const std::string& requestText) {
  if (auto failure = CheckSession()) return *failure;
  Record* card = nullptr;
  // Through ordinal 16 the certificate travels beside the request; through a transaction
  // (ordinal 22) there is none to check.
  if (auto failure = CheckCard(number, cert.empty() ? nullptr : &cert, card)) return *failure;
  Record request;
  if (!ReadRequest("NTSETRLT", requestText, request) || request.empty()) {
    return Outcome::Fail(ErrorText("REQUEST"));
  }
  // An ICCNBR in the request, when present, must be the card the call names.
  if (auto named = request.find("ICCNBR"); named != request.end() && named->second != number) {
    return Outcome::Fail(ErrorText("CARD"));
  }
  Record* user = nullptr;
  if (auto failure = CheckPassword(request, user)) return *failure;
  // The card is bound only when the user's AUTSTS is "F"; otherwise the call still answers with a
  // reply and changes nothing.
  if (FieldOf(*user, "AUTSTS") == "F") (*user)["ICCNBR"] = number;
  return Outcome::Reply({ReplyOf("NTSETRLT", request, user, card).value_or("")});
}

// Sets STATE, which NeedRenewCert reports until the next load.
Outcome Bank::RenewCert(const std::string& number, const std::string& cert, const std::string& data) {
  if (auto failure = CheckSession()) return *failure;
  Record* card = nullptr;
  if (auto failure = CheckCard(number, &cert, card)) return *failure;
  if (data.empty()) return Outcome::Fail(ErrorText("RENEW"));
  (*card)["STATE"] = "FRMINIUPT";
  return Outcome::Reply({});
}

Outcome Bank::NeedRenewCert(const std::string& number) {
  if (auto failure = CheckSession()) return *failure;
  Record* card = nullptr;
  if (auto failure = CheckCard(number, nullptr, card)) return *failure;
  auto state = card->find("STATE");
  // A card without STATE reads as FRMINIFIN.
  return Outcome::Reply({state == card->end() ? "FRMINIFIN" : state->second});
}

Outcome Bank::GetCert(const std::string& number) {
  if (auto failure = CheckSession()) return *failure;
  Record* card = nullptr;
  if (auto failure = CheckCard(number, nullptr, card)) return *failure;
  std::string bytes;
  auto path = card->find("CERT");
  if (path == card->end() || !ReadOffered(path->second, bytes)) return Outcome::Fail(ErrorText("NOFILE"));
  return Outcome::Reply({bytes});
}

Outcome Bank::GetDoubleCert(const std::string& number) {
  if (auto failure = CheckSession()) return *failure;
  Record* card = nullptr;
  if (auto failure = CheckCard(number, nullptr, card)) return *failure;
  std::vector<std::string> texts;
  // All three certificates are required; any one missing fails the whole call.
  for (const char* key : {"CERT1", "CERT2", "CERT3"}) {
    std::string bytes;
    auto path = card->find(key);
    if (path == card->end() || !ReadOffered(path->second, bytes)) return Outcome::Fail(ErrorText("NOFILE"));
    texts.push_back(std::move(bytes));
  }
  return Outcome::Reply(std::move(texts));
}

Outcome Bank::GetFile(const std::string& name) {
  if (auto failure = CheckSession()) return *failure;
  const OfferedFile* file = FindFile(name);
  std::string bytes;
  if (file == nullptr || !ReadOffered(file->path, bytes)) return Outcome::Fail(ErrorText("NOFILE"));
  return Outcome::Reply({bytes});
}

Outcome Bank::ReadSvrFiles(const std::vector<std::string>& names) {
  if (auto failure = CheckSession()) return *failure;
  std::vector<std::string> texts;
  // Stops at the first missing file and names it; an empty list of names answers an empty reply
  // list.
  for (const std::string& name : names) {
    const OfferedFile* file = FindFile(name);
    std::string bytes;
    if (file == nullptr || !ReadOffered(file->path, bytes)) {
      return Outcome::Fail(ErrorText("NOFILE") + " " + name);
    }
    texts.push_back(std::move(bytes));
  }
  return Outcome::Reply(std::move(texts));
}

Outcome Bank::DownloadProp() {
  Session* session = nullptr;
  if (auto failure = CheckLogin(session)) return *failure;
  // installSetting_ lacks a final '/', so one is added here.
  const std::string install = installSetting_ ? *installSetting_ + "/" : installation_;
  const std::string folder = platform::NativePath(install + "SysProp") + "/";
  std::error_code ec;
  // The error is not checked; a folder that was not made shows up as the WRITE failure below.
  fs::create_directories(folder, ec);
  for (const OfferedFile& file : fixture_.files) {
    if (!file.prop) continue;
    std::string bytes;
    if (!ReadOffered(file.path, bytes)) return Outcome::Fail(ErrorText("NOFILE") + " " + file.name);
    // A file that already holds these bytes is left as it is: no rewrite, no sync.
    std::string held;
    if (platform::ReadNativeFile(folder + file.name, held, bytes.size()) && held == bytes) continue;
    if (!platform::ReplaceNativeFile(folder + file.name, bytes)) {
      return Outcome::Fail(ErrorText("WRITE") + " " + file.name);
    }
  }
  return Outcome::Reply({});
}

// Answers without a session check. The first answer whose URL matches exactly wins: status 0
// succeeds, and any other status fails with the reply as its error text.
Outcome Bank::RequestUrl(const std::string& url) {
  for (const UrlAnswer& answer : fixture_.urls) {
    if (answer.url != url) continue;
    Outcome outcome = Outcome::Reply({answer.reply});
    outcome.ok = answer.status == 0;
    outcome.status = answer.status;
    if (!outcome.ok) outcome.error = answer.reply;
    return outcome;
  }
  // An unknown URL fails with NOURL and status 404.
  Outcome missing = Outcome::Fail(ErrorText("NOURL"));
  missing.status = 404;
  return missing;
}

// Only the items containing '=' are kept from every line; the pieces "A=1", "junk" and "B=2" keep
// "A=1" and "B=2", joined with " ;".
Outcome Bank::DataToProperty(const std::string& data) {
  STLUtil::StringList lines, items;
  STLUtil::SplitLines(data, lines);
  for (const std::string& line : lines) {
    STLUtil::StringList pieces;
    STLUtil::ParseString(line, kFieldSeparator, pieces);
    for (const std::string& piece : pieces) {
      if (piece.find('=') != std::string::npos) items.push_back(piece);
    }
  }
  return Outcome::Reply({STLUtil::ToString(items, kFieldSeparator, false)});
}

}  // namespace qvcom
