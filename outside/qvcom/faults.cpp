/*
 * Turns one fault record into a Fault and decides which fault hits a call. ParseFault checks every
 * field, using ParseInt from the fixture code for the numbers. FaultList::Take scans the faults in
 * the order they were added, hands out a copy of the first match and counts down its TIMES.
 * CutReply shortens a reply for SHORT faults.
 */
#include "outside/qvcom/faults.h"

#include <utility>

#include "outside/qvcom/fixture.h"

namespace qvcom {

namespace {

// Exact, case-sensitive match against the six names. On a miss, kind is left untouched and the
// result is false.
bool ParseKind(const std::string& text, FaultKind& kind) {
  static const std::pair<const char*, FaultKind> kKinds[] = {
      {"NOCONN", FaultKind::NoConnection}, {"TIMEOUT", FaultKind::Timeout}, {"ERROR", FaultKind::Error},
      {"SHORT", FaultKind::Short},         {"NULL", FaultKind::NullReply},  {"HOLD", FaultKind::Hold},
  };
  for (const auto& [name, value] : kKinds) {
    if (text == name) {
      kind = value;
      return true;
    }
  }
  return false;
}

}  // namespace

// Fields come in the map's key order, and any key outside the seven known ones refuses the record.
// The parsed fault reaches out only on success, so out is unchanged whenever the result is false.
bool ParseFault(const std::map<std::string, std::string>& record, Fault& out, std::string& error) {
  Fault fault;
  bool hasOrdinal = false;
  bool hasKind = false;
  for (const auto& [key, value] : record) {
    if (key == "ORD") {
      if (!ParseInt(value, fault.ordinal) || fault.ordinal < 1) {
        error = "ORD is not an entry point number: " + value;
        return false;
      }
      hasOrdinal = true;
    } else if (key == "KEY") {
      fault.key = value;
    } else if (key == "FAULT") {
      if (!ParseKind(value, fault.kind)) {
        error = "FAULT is not NOCONN, TIMEOUT, ERROR, SHORT, NULL or HOLD: " + value;
        return false;
      }
      hasKind = true;
    } else if (key == "TEXT") {
      fault.text = value;
    } else if (key == "TIMES") {
      if (!ParseInt(value, fault.times) || fault.times < 0) {
        error = "TIMES is not a count: " + value;
        return false;
      }
    } else if (key == "DELAY") {
      // Minus one is the only negative value accepted, because it means waiting until released.
      if (!ParseInt(value, fault.delayMs) || fault.delayMs < -1) {
        error = "DELAY is not a number of milliseconds or -1: " + value;
        return false;
      }
    } else if (key == "CUT") {
      if (!ParseInt(value, fault.cut) || fault.cut < 0) {
        error = "CUT is not a number of bytes: " + value;
        return false;
      }
    } else {
      error = "unknown field " + key;
      return false;
    }
  }
  if (!hasOrdinal) {
    error = "no ORD";
    return false;
  }
  if (!hasKind) {
    error = "no FAULT";
    return false;
  }
  out = std::move(fault);
  return true;
}

std::optional<Fault> FaultList::Take(int ordinal, const std::string& key) {
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    // A fault without KEY matches every key of its ordinal; a fault with KEY matches only that
    // exact key.
    if (it->ordinal != ordinal || (it->key && *it->key != key)) continue;
    // The copy is taken before erase, which would invalidate it.
    Fault hit = *it;
    // TIMES 0 is never counted down, so such a fault stays for good. With TIMES=2, the first call
    // leaves 1, and the second returns the fault and erases it.
    if (it->times > 0 && --it->times == 0) faults_.erase(it);
    return hit;
  }
  return std::nullopt;
}

std::string CutReply(const std::string& reply, int cut) {
  // Minus one keeps half, rounded down: an 11-byte reply keeps 5. A cut longer than the reply
  // keeps all of it, because substr clamps the count.
  size_t keep = cut < 0 ? reply.size() / 2 : static_cast<size_t>(cut);
  return reply.substr(0, keep);
}

}  // namespace qvcom
