// The boundary between the host's C calls and the library's C++ bodies.
//
// A body works on a std::string error text; the export writes it once into the host's buffer
// with WriteErrorText, bounded to QVBASE_ERR_SIZE - 1 bytes and a NUL (session/qvbase_api.h).
// Guarded runs a body under the boundary rule, so that no exception leaves an export: a
// TException gives its text, a class-library exception its message, anything else the fixed
// text "[<library> <export>]Unspecified error!" (QVBase or QVBaseV1); each gives -9. A body's
// onFailure (the initialisation's teardown) runs first in every clause. Contained runs a whole
// export so that nothing escapes it even when memory runs out while a clause makes its text.
// Both editions.
#pragma once

#include <string>
#include <string_view>

#include "edition/export.h"
#include "edition/exception.h"
#include "vcl/sysutils.h"

namespace boundary {

inline constexpr int kFailed = -9;

// Copies text into err (nothing for a null err): at most QVBASE_ERR_SIZE - 1 bytes, cut before a
// double-byte character that would not fit whole, then a NUL.
void WriteErrorText(char* err, std::string_view text);

// The fixed text of an exception that is neither a TException nor the class library's.
std::string UnspecifiedError(std::string_view exportName);
// The same text written into err (nothing for a null err) without allocating.
void WriteUnspecifiedError(char* err, std::string_view exportName);

// Runs body() (returning the call's code) under the boundary rule; err receives the failure's
// text. onFailure runs before the text is written, in every clause.
template <class Body, class OnFailure>
int Guarded(const char* exportName, std::string& err, Body&& body, OnFailure&& onFailure) {
  try {
    return body();
  } catch (const TException& e) {
    onFailure();
    err = e.message;
  } catch (const vcl::Exception& e) {
    onFailure();
    err = e.Message();
  } catch (...) {
    onFailure();
    err = UnspecifiedError(exportName);
  }
  return kFailed;
}

template <class Body>
int Guarded(const char* exportName, std::string& err, Body&& body) {
  return Guarded(exportName, err, static_cast<Body&&>(body), [] {});
}

// Runs an export's call (call() returns the code, its text already in the host's err) so that no
// exception leaves the export: one that escapes the body's boundary (memory running out while a
// clause makes its text, or before the body's boundary is reached) gives -9 with the export's
// fixed text, written without allocating.
template <class Call>
int Contained(const char* exportName, char* err, Call&& call) noexcept {
  try {
    return call();
  } catch (...) {
    WriteUnspecifiedError(err, exportName);
    return kFailed;
  }
}

}  // namespace boundary
