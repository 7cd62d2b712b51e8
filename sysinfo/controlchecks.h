// Checks run on a dialog's controls: a numeric password typed into an edit (on demand, and when
// the focus leaves the edit), and the exit checks of a container's edits fired at once.
//
// A password check that fails shows an error box (ShowErrorBox, sysinfo/messageboxes.h) with
// MessageOf ("QVMF006", the minimum length) or MessageOf ("QVMF007") (sysinfo/messagetext.h:
// the codes in QVBase, their literal texts in QVBaseV1), moves the focus back to the edit when
// the edit can take it, and answers false; it never throws itself (the box's failures pass
// through). The edits are the class library's (TCustomEdit and its descendants); the controls
// must not be null. Everything runs on the thread of the windows.
#pragma once

#include "edition/export.h"

#include "vcl/buttons.h"
#include "vcl/controls.h"
#include "vcl/stdctrls.h"

// The edit's text, trimmed (leading and trailing bytes up to 0x20), must be at least minLength
// bytes of the digits '0' to '9' only ("QVMF006  ;" + minLength), and with strict it must not be
// a simple password (IsSimplePasswd: "QVMF007"). An empty text fails the length test.
bool CheckNumericPassword(vcl::TCustomEdit* control, int minLength, bool strict);

// CheckNumericPassword for the edit's exit event: true without a check when the trimmed text is
// empty, or when the focus is leaving for cancelButton (the active control of the form the edit
// lies on, through any panels, is that button). A null cancelButton is no button.
bool CheckNumericPasswordOnExit(vcl::TCustomEdit* control, const vcl::TBitBtn* cancelButton, int minLength,
                                bool strict);

// Sets ok to true and fires the exit checks of the container's children in child order: an
// enabled child of an exact class (not a class derived under another name) that has an OnExit
// has it called with sender. QVBase: the classes "TEdit", "TQVEdit", "TRichEdit" and
// "TComboBox", and a child whose class is exactly "TPanel", enabled or not, is walked the same
// way. QVBaseV1: the class "TEdit" only, and no panel is entered. The handlers clear ok when
// their field fails (ok is the calling form's flag); the walk stops at the first false.
// Returns ok.
bool CheckEditControls(bool& ok, vcl::TWinControl* container, vcl::TObject* sender);
