// Scripted faults: what the bank does instead of answering a call.
//
// A fault is one record (in the FAULTS section of bank.txt, or handed to the test-control entry
// QVComTestFailNext as a record line):
//   ORD=22 ;KEY=NTUSRLGN ;FAULT=ERROR ;TEXT=NCB1001 ... ;TIMES=1 ;DELAY=0 ;CUT=10 ;
// ORD    the entry point it hits (required)
// KEY    the call's key it hits (absent: every call of the entry); README.md lists each entry's key
// FAULT  NOCONN   the call fails with the no-connection text (TEXT, else the bank's NOCONN text)
//        TIMEOUT  the call waits DELAY ms, then fails with the time-out text
//        ERROR    the call fails with TEXT
//        SHORT    the call succeeds and every reply is cut to CUT bytes (absent: half)
//        NULL     the call succeeds without handing out a reply buffer
//        HOLD     the call waits DELAY ms, then goes on as usual
// TIMES  how many calls it hits, then it is gone (absent or 0: every call)
// DELAY  milliseconds TIMEOUT and HOLD wait; -1 (the default) waits until QVComTestRelease
// Faults are tried in the order they were given; the first that hits a call is taken.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qvcom {

enum class FaultKind { NoConnection, Timeout, Error, Short, NullReply, Hold };

struct Fault {
  int ordinal = 0;
  std::optional<std::string> key;
  FaultKind kind = FaultKind::Error;
  std::optional<std::string> text;
  int times = 0;     // 0: every call
  int delayMs = -1;  // -1: until released
  int cut = -1;      // -1: half of each reply
};

// Reads one fault record (fields as above). False with the reason in error.
bool ParseFault(const std::map<std::string, std::string>& record, Fault& out, std::string& error);

// The faults in force, in the order given.
class FaultList {
 public:
  void Add(const Fault& fault) { faults_.push_back(fault); }
  void Clear() { faults_.clear(); }
  // The first fault that hits a call of the ordinal with the key, counted as used (a fault
  // whose TIMES are used up is dropped); none when no fault hits.
  std::optional<Fault> Take(int ordinal, const std::string& key);

 private:
  std::vector<Fault> faults_;
};

// The reply cut as the fault says (SHORT): to cut bytes, or to half when cut is -1.
std::string CutReply(const std::string& reply, int cut);

}  // namespace qvcom
