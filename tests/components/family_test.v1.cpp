// The earlier edition's family: four classes on the class library's Custom bases, none of them
// registered (the edition has no Register).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "components/qvcombobox.h"
#include "components/qvedit.h"
#include "components/qvlistview.h"
#include "components/qvrichedit.h"
#include "vcl/component.h"

namespace {

template <class T>
void ExpectClass(const char* name, const char* baseName) {
  const size_t registered = vcl::RegisteredComponents().size();
  const std::unique_ptr<T> control(new T(nullptr));
  EXPECT_EQ(control->ClassName(), name);
  EXPECT_EQ(control->ClassParent()->ClassName(), baseName) << name;
  EXPECT_EQ(control->Language(), ltGB);
  control->SetLanguage(ltAnsi);
  EXPECT_EQ(control->Language(), ltAnsi);
  EXPECT_EQ(vcl::RegisteredComponents().size(), registered);
}

TEST(FamilyTest, FourClassesOnCustomBases) {
  ExpectClass<TQVEdit>("TQVEdit", "TCustomEdit");
  ExpectClass<TQVComboBox>("TQVComboBox", "TCustomComboBox");
  ExpectClass<TQVListView>("TQVListView", "TCustomListView");
  ExpectClass<TQVRichEdit>("TQVRichEdit", "TCustomRichEdit");
}

}  // namespace
