// QVIniPlus: named sections of records (QVPropertyVector) and their section text, with file
// load and save; the container family's counterpart of TIniPlus. QVBase only.
//
// Section text:
//   [NAME]                       a section header, CR LF
//   KEY=value ;KEY=value         one record a line (QVPropertyVector text), CR LF
// Sections are written in byte order of their names; unlike TIniPlus no " ;" follows the
// last field, and a lone CR in a value is written raw (CR LF becomes "<+Rx7Ytsc/>", a lone LF
// "<+Nx7Ytsc/>").
//
// Reading: a line is a header when its first byte other than spaces and TABs is '[' and it
// ends in a ']' followed only by spaces, TABs and CRs; the name is everything in between,
// untrimmed ("[A]x]" names "A]x", "[A]]" is no header, "[]" names ""). The lines under a
// header up to the next header are its records (QVPropertyVector::ParseLines); a header
// directly followed by another one, or standing last, gives a section without records; a
// repeated header replaces the earlier section; lines before the first header are dropped.
//
// The object is the ordered map from section name to record list: its index operator inserts
// an empty section when the name is absent; code that must not create one looks it up.
#pragma once

#include <string>

#include "edition/export.h"
#include "core/qvproperty.h"
#include "core/qvstring.h"
#include "text/recordtext.h"
#include "util/linebreak.h"

#if QV_EDITION_V1
#error "QVIniPlus belongs to QVBase only"
#endif

// The section map with file loading and saving; the derived class reads and writes the text.
template <class Content>
class QVIniAncestor : public QVMap<QVString, Content> {
 public:
  QVIniAncestor()
      : fieldSeparator(recordtext::kFieldSeparator),
        lineSeparator(recordtext::kLineSeparator),
        crToken(linebreak::kCrToken),
        lfToken(linebreak::kLfToken) {}
  QVIniAncestor(const QVIniAncestor&) = default;
  QVIniAncestor& operator=(const QVIniAncestor&) = default;
  ~QVIniAncestor() override = default;

  // Replaces all sections with those read from the text; never fails.
  virtual void Parse(const std::string& text) = 0;
  // The text of all sections.
  virtual QVString ToString() const = 0;
  // Erases the section when present.
  virtual void RemoveSection(const std::string& name) { this->erase(QVString(name)); }
  // Reads the whole file and parses its text up to its first NUL byte. False, with the
  // sections left as they were, when the file cannot be read whole.
  virtual bool LoadFromFile(const std::string& path);
  // Writes the text of all sections over the file: the text goes to a temporary file in the
  // same folder that then replaces the old one, so a failed write (false) leaves the old file
  // whole. The create flag is kept for callers; the file is created either way.
  virtual bool SaveToFile(const std::string& path, bool create);

 protected:
  std::string fieldSeparator;
  std::string lineSeparator;
  QVString crToken;
  QVString lfToken;
};

class QVIniPlus : public QVIniAncestor<QVPropertyVector> {
 public:
  void Parse(const std::string& text) override;
  QVString ToString() const override;
};

extern template class QVIniAncestor<QVPropertyVector>;
