// What the login dialogs' launchers share (QVBase's online and offline dialogs, QVBaseV1's online
// one): COM for the dialog's lifetime on the calling thread (uninitialised once after it, when the
// initialisation succeeded), the dialog owned by the application object, shown modally and
// deleted; err gets its message text (the dialog's getter of its ResultMessage). 0 for mrOk, -7
// for mrCancel, -9 for any other result and for a TException on the way (its text in err).
#pragma once

#include <memory>
#include <string>

#include "edition/exception.h"
#include "platform/com.h"
#include "session/dialoglaunchers.h"
#include "vcl/application.h"
#include "vcl/forms.h"

namespace logindialog {

class ComScope {
 public:
  ComScope() : initialised_(platform::SUCCEEDED(platform::CoInitialize(nullptr))) {}
  ~ComScope() {
    if (initialised_) platform::CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  bool initialised_;
};

template <class Form>
int Show(std::string& err, std::string (*message)(const Form& form)) {
  const ComScope com;
  try {
    const std::unique_ptr<Form> form(vcl::Create<Form>(vcl::Application));
    const int result = form->ShowModal();
    err = message(*form);
    if (result == vcl::mrOk) return dialoglaunchers::kCompleted;
    if (result == vcl::mrCancel) return dialoglaunchers::kCancelled;
    return -9;
  } catch (const TException& e) {
    err = e.message;
    return -9;
  }
}

}  // namespace logindialog
