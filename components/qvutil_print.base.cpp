// The list view's print hand-off: the print request completed and sent through the shared store
// to the client's print module.
#include <string>

#include "bridges/storeclient.h"
#include "components/msgpool.h"
#include "components/qvutil.h"
#include "core/datetimetext.h"
#include "util/systemcodepage.h"

namespace Qvutil {

namespace {

// The store is loaded, when nothing has loaded it yet, from the installation of this
// application name.
constexpr char kStoreApplication[] = "Quorvane";
// The store routes this command of this module to the client's print module.
constexpr char kPrintModule[] = "Common";
constexpr char kPrintCommand[] = "6";

QVProperty LabelRecord(const std::string& field, const std::string& key) {
  QVProperty label;
  label[field] = Msgpool::GetUiText(key, GetPrintLanguage());
  return label;
}

}  // namespace

int GetPrintLanguage() {
  if (IsSystemBig5()) return 2;
  if (IsSystemGB()) return 1;
  return 0;
}

bool SendPrintRequest(QVIniPlus& request) {
  QVPropertyVector& descs = request["DESC"];
  QVProperty desc = descs.empty() ? QVProperty() : descs.front();
  if (desc.find("COUNT") == desc.end()) {
    const auto records = request.find("RECORDS");
    desc["COUNT"] = std::to_string(records == request.end() ? 0 : records->second.size());
    request["DESC_FIELDS"].push_back(LabelRecord("COUNT", "cm02"));
  }
  if (desc.find("PRINT_TIME") == desc.end()) {
    desc["PRINT_TIME"] = GetDateTimeText();
    request["DESC_FIELDS"].push_back(LabelRecord("PRINT_TIME", "cm01"));
  }
  if (descs.empty()) {
    descs.push_back(std::move(desc));
  } else {
    descs.front() = std::move(desc);
  }
  InitStoreLibrary(kStoreApplication);
  std::string reply;
  std::string error;
  return SendSysCommand(kPrintModule, kPrintCommand, request.ToString(), reply, error) == 0;
}

}  // namespace Qvutil
