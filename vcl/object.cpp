/*
 * Implements the class records' ancestry test, TObject's own record at the root of every chain,
 * and TPersistent's default copying, where Assign asks the source to copy itself.
 */
#include "vcl/object.h"

#include "vcl/sysutils.h"

namespace vcl {

bool TMetaClass::InheritsFrom(const TMetaClass* other) const {
  if (other == nullptr) return false;
  for (const TMetaClass* c = this; c != nullptr; c = c->parent_) {
    // A match by name as well as by address lets records of one class made in separate libraries
    // count as the same class.
    if (c == other || c->ClassName() == other->ClassName()) return true;
  }
  return false;
}

TObject::~TObject() = default;

TClass TObject::StaticClass() {
  static const TMetaClass meta("TObject", nullptr);
  return &meta;
}

TClass TObject::ClassType() const { return StaticClass(); }

void TObject::Dispatch(void* message) { DefaultHandler(message); }

void TObject::DefaultHandler(void*) {}

void TPersistent::Assign(TPersistent* source) {
  if (source == nullptr) throw EConvertError("Cannot assign a nil to a " + ClassName());
  source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* dest) {
  throw EConvertError("Cannot assign a " + ClassName() + " to a " + dest->ClassName());
}

}  // namespace vcl
