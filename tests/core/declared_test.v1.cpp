// The core types and text formats as QVBaseV1 holds them where they differ from QVBase's.
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "core/csvwriter.h"
#include "core/iniplus.h"
#include "edition/exception.h"

// TException also has a default constructor, leaving the message empty.
static_assert(std::is_default_constructible_v<TException>);

// TIniPlus turns every line break into its one token, and drops every section with Clear.
static_assert(std::is_same_v<decltype(&TIniPlus::ReplaceRetChar),
                             std::string (*)(const std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(&TIniPlus::Clear), void (TIniPlus::*)()>);

// The CSV writer takes the records as a list of standard maps. It answers whether the file was
// written (the failure of a write is reported, not passed over).
static_assert(std::is_same_v<decltype(&SavePropertiesAsCsv),
                             bool (*)(std::vector<std::map<std::string, std::string>>&, const std::string&,
                                      const std::string&, const std::string&)>);
