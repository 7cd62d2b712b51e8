// The form tests' fixture dialog and its frames, whose string resources are in
// tests/forms/seeds/fixture.txt. The parts placed on the dialog, in the order its description
// makes them (every one owned by the form): a main menu with one item, a label, an edit, a list
// edit, an action list with one action, a label of the class library (outside the class table),
// a frame holding an edit and an inner frame with an edit of its own, and a button. Each text
// has a design value ending in '?', so a test sees what was replaced.
#pragma once

#include "components/qvactionlist.h"
#include "components/qvbutton.h"
#include "components/qvedit.h"
#include "components/qvlabel.h"
#include "components/qvlistedit.h"
#include "components/qvmainmenu.h"
#include "forms/templatefrm.h"
#include "vcl/actnlist.h"
#include "vcl/forms.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

namespace formtest {

// A design edit: named, on its parent, with a text.
template <class Edit>
Edit* PlaceEdit(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, const char* text,
                int top) {
  auto* edit = new Edit(owner);
  edit->SetName(name);
  edit->SetParent(parent);
  edit->SetBounds(80, top, 150, 21);
  edit->SetText(text);
  return edit;
}

}  // namespace formtest

class TZipFrame : public vcl::TFrame {
  VCL_CLASS(TZipFrame, vcl::TFrame)
  explicit TZipFrame(vcl::TComponent* owner) : vcl::TFrame(owner) {}
  TQVEdit* ZipEdt = nullptr;

 protected:
  void ReadDescription() override {
    vcl::TFrame::ReadDescription();
    ZipEdt = formtest::PlaceEdit<TQVEdit>(this, this, "ZipEdt", "zip?", 0);
  }
};

class TFixtureFrame : public vcl::TFrame {
  VCL_CLASS(TFixtureFrame, vcl::TFrame)
  explicit TFixtureFrame(vcl::TComponent* owner) : vcl::TFrame(owner) {}
  TQVEdit* CityEdt = nullptr;
  TZipFrame* ZipFrame = nullptr;

 protected:
  void ReadDescription() override {
    vcl::TFrame::ReadDescription();
    CityEdt = formtest::PlaceEdit<TQVEdit>(this, this, "CityEdt", "city?", 0);
    ZipFrame = vcl::Create<TZipFrame>(this);
    ZipFrame->SetName("ZipFrame");
    ZipFrame->SetParent(this);
    ZipFrame->SetBounds(0, 30, 240, 30);
  }
};

namespace formtest {

// What the fixture's description places on a form.
struct FixtureParts {
  TQVMainMenu* MainMenu = nullptr;
  vcl::TMenuItem* FileItem = nullptr;
  TQVLabel* NameLbl = nullptr;
  TQVEdit* NameEdt = nullptr;
  TQVListEdit* AcctEdt = nullptr;
  TQVActionList* Actions = nullptr;
  vcl::TAction* SaveAct = nullptr;
  vcl::TLabel* PlainLbl = nullptr;
  TFixtureFrame* AddrFrame = nullptr;
  TQVButton* OkBtn = nullptr;
};

inline FixtureParts PlaceFixtureParts(vcl::TCustomForm* form) {
  FixtureParts parts;
  parts.MainMenu = new TQVMainMenu(form);
  parts.MainMenu->SetName("MainMenu");
  parts.FileItem = new vcl::TMenuItem(form);
  parts.FileItem->SetName("FileItem");
  parts.FileItem->SetCaption("File?");
  parts.MainMenu->Items()->Add(parts.FileItem);

  parts.NameLbl = new TQVLabel(form);
  parts.NameLbl->SetName("NameLbl");
  parts.NameLbl->SetParent(form);
  parts.NameLbl->SetBounds(10, 10, 60, 13);
  parts.NameLbl->SetCaption("Name?");
  parts.NameEdt = PlaceEdit<TQVEdit>(form, form, "NameEdt", "name?", 10);
  parts.AcctEdt = PlaceEdit<TQVListEdit>(form, form, "AcctEdt", "account?", 40);

  parts.Actions = new TQVActionList(form);
  parts.Actions->SetName("Actions");
  parts.SaveAct = new vcl::TAction(form);
  parts.SaveAct->SetName("SaveAct");

  parts.PlainLbl = new vcl::TLabel(form);
  parts.PlainLbl->SetName("PlainLbl");
  parts.PlainLbl->SetParent(form);
  parts.PlainLbl->SetCaption("plain?");

  parts.AddrFrame = vcl::Create<TFixtureFrame>(form);
  parts.AddrFrame->SetName("AddrFrame");
  parts.AddrFrame->SetParent(form);
  parts.AddrFrame->SetBounds(10, 70, 240, 70);

  parts.OkBtn = new TQVButton(form);
  parts.OkBtn->SetName("OkBtn");
  parts.OkBtn->SetParent(form);
  parts.OkBtn->SetBounds(100, 180, 75, 25);
  parts.OkBtn->SetCaption("Ok?");
  parts.OkBtn->SetHint("Ok hint?");
  return parts;
}

}  // namespace formtest

// The fixture dialog, as the library's dialogs are: a template form with OldCreateOrder true and
// an eight-digit help context.
class TFixtureDlg : public TTemplateFrm {
  VCL_CLASS(TFixtureDlg, TTemplateFrm)
  explicit TFixtureDlg(vcl::TComponent* owner) : TTemplateFrm(owner) {}
  formtest::FixtureParts Parts;

 protected:
  void ReadDescription() override {
    TTemplateFrm::ReadDescription();
    SetName("FixtureDlg");
    SetCaption("Fixture?");
    SetHelpContext(11020100);
    SetOldCreateOrder(true);
    Parts = formtest::PlaceFixtureParts(this);
  }
};
