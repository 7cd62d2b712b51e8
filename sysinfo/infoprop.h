// TInfoProp: named sections of key=value pairs and their text form, in which the host API's
// Login hands its result to the host.
//
// Text form: for each section in byte order of its name, "[" name "]" and the line separator,
// then the section's pairs as key "=" value in byte order of their keys, joined by the field
// separator with none after the last, then the line separator. A section without pairs gives
// its header line followed by an empty line; no section gives the empty text. Values are
// written as STLUtil::ToString writes a map (in QVBase a line break inside a value travels as a
// token); names and keys are not escaped. Users fill `sections` directly or through SetSection.
#pragma once

#include <map>
#include <string>

#include "edition/export.h"
#include "util/stlutil.h"

class TInfoProp {
 public:
  // Separators "\r\n" and " ;", no sections.
  TInfoProp();
  virtual ~TInfoProp();

  std::string ToString() const;
  // Stores the pairs as the section name, in place of a section of that name.
  void SetSection(const std::string& name, const STLUtil::StringMap& pairs);

  std::string lineSeparator;
  std::string fieldSeparator;
  std::map<std::string, STLUtil::StringMap> sections;
};
