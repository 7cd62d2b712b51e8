/*
 * Installs a modal driver that records each form's class and passes the form to the driver
 * function, or plays it with the next queued script. A missing script, a class mismatch or a
 * throwing script fails the test, and scripts left over fail it at destruction.
 */
#include "tests/support/scripted_user.h"

#include <gtest/gtest.h>

#include <exception>
#include <utility>

namespace testsupport {

ScriptedUser::ScriptedUser() : ScriptedUser(Script()) {}

ScriptedUser::ScriptedUser(Script driver) : driver_(std::move(driver)) {
  vcl::SetModalDriver([this](vcl::TCustomForm& form) { Drive(form); });
}

ScriptedUser::~ScriptedUser() {
  vcl::SetModalDriver(nullptr);
  for (const Entry& entry : scripts_)
    ADD_FAILURE() << "the modal form " << entry.formClass << " was never shown";
}

void ScriptedUser::Expect(const std::string& formClass, Script script) {
  scripts_.push_back(Entry{formClass, std::move(script)});
}

void ScriptedUser::EndWith(const std::string& formClass, int result) {
  Expect(formClass, [result](vcl::TCustomForm& form) { form.SetModalResult(result); });
}

void ScriptedUser::Drive(vcl::TCustomForm& form) {
  const std::string shown = form.ClassName();
  shown_.push_back(shown);
  // With a driver, the queued scripts are never consumed.
  if (driver_) {
    driver_(form);
    return;
  }
  if (scripts_.empty()) {
    ADD_FAILURE() << "the modal form " << shown << " was shown with no script left";
    return;
  }
  Entry entry = std::move(scripts_.front());
  scripts_.pop_front();
  // A script of the wrong class is still consumed, so the next form is checked against the script
  // after it.
  if (entry.formClass != shown) {
    ADD_FAILURE() << "expected the modal form " << entry.formClass << ", shown " << shown;
    return;
  }
  if (!entry.script) return;
  try {
    entry.script(form);
  } catch (const std::exception& e) {
    ADD_FAILURE() << "the script of " << shown << " failed: " << e.what();
  }
}

}  // namespace testsupport
