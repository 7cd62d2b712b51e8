// TException: the one exception type of the system.
//
// It carries a single text: a message code ("QVFR036", "BAS0009"), a code followed by a
// parameter ("QVMF101  ;20240230") or a sentence ("BAS0002 Invalid application name."), or a
// plain sentence. Thrown by value, caught by reference to its type.
//
// DisplayTextException is the TException whose text is already in the display code page (a
// message looked up in the language database, with what follows it): a box that maps the texts
// it is given shows this one as it stands. Everywhere else it is caught as the TException it is.
#pragma once

#include <string>

#include "edition/export.h"

class TException {
 public:
#if QV_EDITION_V1
  QV_V1_API TException();
#endif
  QV_V1_API explicit TException(const std::string& text);
  QV_V1_API TException(const TException& other);
  TException& operator=(const TException& other) = default;
  ~TException() = default;

  std::string message;
};

class DisplayTextException : public TException {
 public:
  using TException::TException;
};
