// A modal driver for tests: plays the user of each modal form by a script, and fails the test
// when the forms shown are not those expected.
//
// Scripts are taken in order, one per ShowModal, each naming the form class it expects; a form
// shown inside a script (a dialog opened by a click) takes the next script, so nested modal forms
// each find theirs. A script acts through vcl/input.h (vcl::user::Click, Type, Press, Wait, ...)
// and usually ends its form that way; EndWith ends it with a given modal result, as a handler
// would. A script that returns with its form still open leaves it to the headless answer
// (mrCancel). A form with no script left, a form of another class than expected, an exception
// leaving a script and scripts left over at the end each fail the test.
//
// Message boxes stay with the platform's responder (testsupport::ScriptedUi). Both are the parts
// of testsupport::ScriptedSession, which keeps forms and boxes in one order and drives the forms
// in this driver's place.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "vcl/forms.h"

namespace testsupport {

class ScriptedUser {
 public:
  using Script = std::function<void(vcl::TCustomForm& form)>;

  ScriptedUser();
  // Drives every modal form by the function in place of the scripts below.
  explicit ScriptedUser(Script driver);
  ~ScriptedUser();
  ScriptedUser(const ScriptedUser&) = delete;
  ScriptedUser& operator=(const ScriptedUser&) = delete;

  // The next modal form must be of class formClass; script plays it (none: the headless answer).
  void Expect(const std::string& formClass, Script script = {});
  // The same, with the form as its own class.
  template <class TFormClass>
  void Expect(std::function<void(TFormClass& form)> script) {
    Expect(TFormClass::StaticClass()->ClassName(),
           [script](vcl::TCustomForm& form) { script(dynamic_cast<TFormClass&>(form)); });
  }
  // The next modal form must be of class formClass; it ends with result.
  void EndWith(const std::string& formClass, int result);

  // The classes of the modal forms shown so far, in order.
  const std::vector<std::string>& Shown() const { return shown_; }

 private:
  struct Entry {
    std::string formClass;
    Script script;
  };
  void Drive(vcl::TCustomForm& form);

  const Script driver_;
  std::deque<Entry> scripts_;
  std::vector<std::string> shown_;
};

}  // namespace testsupport
