// TQVLabel (unit Qvlabel): the class library's TLabel with a data field for the forms that use it
// (the label never reads it), on palette page "QVComponents Stand". It takes its caption from a
// string, also with line breaks inserted so that the caption fits its width. QVBase only; used on
// the thread that runs the windows.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVLabel belongs to QVBase only"
#endif

#include <string>

#include "core/qvstring.h"
#include "vcl/stdctrls.h"

class QV_API TQVLabel : public vcl::TLabel {
  VCL_CLASS(TQVLabel, vcl::TLabel)
  explicit TQVLabel(vcl::TComponent* owner);

  // Published; the setter stores.
  const vcl::AnsiString& DataField() const { return dataField_; }
  void SetDataField(const vcl::AnsiString& dataField) { dataField_ = dataField; }

  // The text becomes the caption.
  void Set(const std::string& text) { SetCaption(text); }
  // When AutoSize is false or WordWrap is true the text becomes the caption. Otherwise (an
  // auto-sized label that does not wrap by itself) the caption is the text with CR LF inserted
  // where a line, measured in the label's font, would be wider than the label; line breaks in the
  // text stay, and the label keeps its width. See components/internal/wordwrap.h.
  void SetForWordWrap(const QVString& text);

 private:
  vcl::AnsiString dataField_;
};

namespace Qvlabel {

// Registers TQVLabel on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvlabel
