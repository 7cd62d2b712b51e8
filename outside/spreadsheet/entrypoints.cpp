// The stand-in's exported entry points: the class factory and test control.
#include <cstring>
#include <string>

#include "outside/spreadsheet/automation.h"
#include "outside/spreadsheet/control.h"
#include "outside/spreadsheet/spreadsheet.h"
#include "platform/comserver.h"

QV_EXPORT_NAMED platform::HRESULT DllGetClassObject(const platform::CLSID& clsid, const platform::IID& iid,
                                                    void** object) {
  return platform::ClassFactory::GetClassObject(clsid, spreadsheet::kApplicationClass, &spreadsheet::CreateApplication,
                                                iid, object);
}

QV_EXPORT_NAMED void SpreadsheetTestReset(void) { spreadsheet::Control::Instance().Reset(); }

QV_EXPORT_NAMED int64_t SpreadsheetTestCallCount(const char* member) {
  // A null member is read as the empty name, which counts every member's calls.
  return spreadsheet::Control::Instance().Calls(member == nullptr ? "" : member);
}

QV_EXPORT_NAMED void SpreadsheetTestFailNext(const char* member, const char* text) {
  // A null member queues nothing. A null text makes the call fail with an empty message.
  if (member == nullptr) return;
  spreadsheet::Control::Instance().FailNext(member, text == nullptr ? "" : text);
}

// Reports the live objects other than the registered running instance.
QV_EXPORT_NAMED int64_t SpreadsheetTestOutstandingBuffers(void) {
  return spreadsheet::Control::Instance().Outstanding();
}

QV_EXPORT_NAMED int32_t SpreadsheetTestCallRecord(char* out, int32_t size) {
  const std::string record = spreadsheet::Control::Instance().Record();
  // Copies only when the record and its terminating zero fit, so a 10-byte record needs size 11 or
  // more; otherwise out is left untouched.
  if (out != nullptr && size > 0 && record.size() < static_cast<size_t>(size)) {
    std::memcpy(out, record.c_str(), record.size() + 1);
  }
  // Returns the record's length either way, so a caller whose buffer was too small can call again
  // with length + 1 bytes.
  return static_cast<int32_t>(record.size());
}
