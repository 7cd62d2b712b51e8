// QVComponentsInterface: what the business modules ask of an input component through one
// interface, whatever its class: the typed check, its value as text, and the exchange of the
// value with a record (QVProperty) or a map of strings under the component's DataField.
//
// TQVEdit, TQVLabeledEdit (and through TQVEdit the list edit), TQVComboBox and TQVComboBoxEx
// implement it; their own virtual operations of the same names are its operations. No code of the library
// calls through it. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "QVComponentsInterface belongs to QVBase only"
#endif

#include "core/qvproperty.h"
#include "core/qvstring.h"
#include "util/stlutil.h"

class QV_API QVComponentsInterface {
 public:
  virtual ~QVComponentsInterface();

  // True when the component's value is acceptable; false when a message was shown. required
  // asks that an empty value be refused where the component does not allow one.
  virtual bool Check(bool required) = 0;
  // Writes the value into the map or the record.
  virtual void Get(STLUtil::StringMap& map) = 0;
  virtual void Get(QVProperty& record) = 0;
  // Reads the value from the record or the map.
  virtual void Set(QVProperty& record) = 0;
  virtual void Set(STLUtil::StringMap& map) = 0;
  // Sets the value directly.
  virtual void Set(const QVString& text) = 0;
  // The value as text.
  virtual QVString GetStr() = 0;
};
