// DataProcessor over any definition text and any data text (the input split at its first NUL):
// a definition text is either read or refused with TException; checks report one message per
// record and agree with their result; reducing lines and filtering records twice changes
// nothing the second time.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "edition/exception.h"
#include "core/ini.h"
#include "util/dataprocessor.h"
#include "util/strutil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string input(reinterpret_cast<const char*>(bytes), size);
  const size_t nul = input.find('\0');
  const std::string definitions = input.substr(0, nul);
  const std::string data = nul == std::string::npos ? definitions : input.substr(nul + 1);

  std::optional<DataProcessor> processor;
  try {
    processor.emplace(definitions);
  } catch (const TException&) {
    return 0;
  }
  TIni ini;
  ini.LoadFromStream(definitions);
  for (const std::string& section : ini.ListSection()) {
    for (const std::string& dataType : ini.ListKey(section)) {
      DataProcessor::StringList messages = {"earlier"};
      const bool passed = processor->CheckFormat(data, dataType, messages, StrUtil::ToInt(section));
      bool anyMessage = false;
      for (size_t i = 1; i < messages.size(); ++i) anyMessage = anyMessage || !messages[i].empty();
      if (passed == anyMessage) __builtin_trap();

      std::string output;
      const int32_t length = processor->ProcessBuf(data, output, dataType);
      if (length >= 0) {
        if (static_cast<size_t>(length) != output.size()) __builtin_trap();
        std::string again;
        if (!output.empty() && (processor->ProcessBuf(output, again, dataType) < 0 || again != output)) {
          __builtin_trap();
        }
      }

      DataProcessor::RecordList records = {{{"ACC", data.substr(0, 20)}, {data.substr(0, 3), " "}}};
      if (processor->Filter(records, dataType)) {
        const DataProcessor::RecordList filtered = records;
        processor->Filter(records, dataType);
        if (records != filtered) __builtin_trap();
      }
      DataProcessor::StringList fields;
      std::vector<FldDef> defs;
      if (processor->GetFields(dataType, 20, fields) != processor->GetFieldsDef(dataType, 20, defs))
        __builtin_trap();
      if (defs.size() != fields.size()) __builtin_trap();
    }
  }
  return 0;
}
