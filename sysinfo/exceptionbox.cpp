// The class library's error box for a TException: TException has no base class, so the class
// library's Application->HandleException cannot read it by itself. The library adds a reader of
// its own exception type when it is loaded and removes it when it is unloaded, so that an
// exception leaving an event handler shows its message in the box.
#include "edition/exception.h"
#include "vcl/application.h"

namespace {

bool ReadTException(vcl::AnsiString& message) {
  try {
    throw;
  } catch (const TException& e) {
    message = e.message;
    return true;
  } catch (...) {
    return false;
  }
}

struct ReaderAdded {
  ReaderAdded() { vcl::AddExceptionReader(&ReadTException); }
  ~ReaderAdded() { vcl::RemoveExceptionReader(&ReadTException); }
  ReaderAdded(const ReaderAdded&) = delete;
  ReaderAdded& operator=(const ReaderAdded&) = delete;
};

const ReaderAdded readerAdded;

}  // namespace
