#include "vcl/object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "vcl/application.h"
#include "vcl/buttons.h"
#include "vcl/collection.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/graphics.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"
#include "vcl/strings.h"
#include "vcl/thread.h"
#include "vcl/timer.h"

namespace {

using namespace vcl;

std::string Chain(TClass c) {
  std::string chain;
  for (; c != nullptr; c = c->ClassParent()) chain += (chain.empty() ? "" : " ") + c->ClassName();
  return chain;
}

TEST(ObjectModelTest, EveryClassHasItsNameAndParentChain) {
  struct Case {
    TClass c;
    std::string chain;
  };
  const char* control = "TControl TComponent TPersistent TObject";
  const std::string winControl = std::string("TWinControl ") + control;
  const std::string customControl = "TCustomControl " + winControl;
  const std::string graphic = std::string("TGraphicControl ") + control;
  const std::string scrolling = "TScrollingWinControl " + winControl;
  const Case cases[] = {
      {TObject::StaticClass(), "TObject"},
      {TPersistent::StaticClass(), "TPersistent TObject"},
      {TComponent::StaticClass(), "TComponent TPersistent TObject"},
      {TStringList::StaticClass(), "TStringList TStrings TPersistent TObject"},
      {TFont::StaticClass(), "TFont TPersistent TObject"},
      {TCanvas::StaticClass(), "TCanvas TPersistent TObject"},
      {TPicture::StaticClass(), "TPicture TPersistent TObject"},
      {TJPEGImage::StaticClass(), "TJPEGImage TGraphic TPersistent TObject"},
      {TThread::StaticClass(), "TThread TObject"},
      {TTimer::StaticClass(), "TTimer TComponent TPersistent TObject"},
      {TApplication::StaticClass(), "TApplication TComponent TPersistent TObject"},
      {TScreen::StaticClass(), "TScreen TComponent TPersistent TObject"},
      {TMenuItem::StaticClass(), "TMenuItem TComponent TPersistent TObject"},
      {TMainMenu::StaticClass(), "TMainMenu TMenu TComponent TPersistent TObject"},
      {TPopupMenu::StaticClass(), "TPopupMenu TMenu TComponent TPersistent TObject"},
      {TLabel::StaticClass(), "TLabel TCustomLabel " + graphic},
      {TEdit::StaticClass(), "TEdit TCustomEdit " + winControl},
      {TMemo::StaticClass(), "TMemo TCustomMemo TCustomEdit " + winControl},
      {TLabeledEdit::StaticClass(), "TLabeledEdit TCustomLabeledEdit TCustomEdit " + winControl},
      {TBitBtn::StaticClass(), "TBitBtn TButton TButtonControl " + winControl},
      {TSpeedButton::StaticClass(), "TSpeedButton " + graphic},
      {TCheckBox::StaticClass(), "TCheckBox TCustomCheckBox TButtonControl " + winControl},
      {TRadioButton::StaticClass(), "TRadioButton TButtonControl " + winControl},
      {TGroupBox::StaticClass(), "TGroupBox TCustomGroupBox " + customControl},
      {TRadioGroup::StaticClass(), "TRadioGroup TCustomRadioGroup TCustomGroupBox " + customControl},
      {TPanel::StaticClass(), "TPanel TCustomPanel " + customControl},
      {TScrollBar::StaticClass(), "TScrollBar " + winControl},
      {TStaticText::StaticClass(), "TStaticText TCustomStaticText " + winControl},
      {TImage::StaticClass(), "TImage " + graphic},
      {TShape::StaticClass(), "TShape " + graphic},
      {TBevel::StaticClass(), "TBevel " + graphic},
      {TPaintBox::StaticClass(), "TPaintBox " + graphic},
      {TSplitter::StaticClass(), "TSplitter " + graphic},
      {TControlBar::StaticClass(), "TControlBar TCustomControlBar " + customControl},
      {TScrollBox::StaticClass(), "TScrollBox " + scrolling},
      {TForm::StaticClass(), "TForm TCustomForm " + scrolling},
      {TFrame::StaticClass(), "TFrame TCustomFrame " + scrolling},
  };
  for (const Case& c : cases) EXPECT_EQ(Chain(c.c), c.chain);

  // Through a base pointer an object names its own class.
  std::unique_ptr<TComponent> edit(new TEdit(nullptr));
  EXPECT_EQ(edit->ClassName(), "TEdit");
  EXPECT_EQ(edit->ClassParent()->ClassName(), "TCustomEdit");
  EXPECT_TRUE(edit->InheritsFrom(TWinControl::StaticClass()));
  EXPECT_FALSE(edit->InheritsFrom(TButton::StaticClass()));
}

TEST(ObjectModelTest, AssignCopiesWhatFitsAndRefusesTheRest) {
  TFont from;
  from.SetName("Song");
  from.SetSize(12);
  TFont to;
  to.Assign(&from);
  EXPECT_EQ(to.Name(), "Song");
  EXPECT_EQ(to.Height(), -16);
  TStringList list;
  try {
    to.Assign(&list);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a TStringList to a TFont");
  }
  EXPECT_THROW(to.Assign(nullptr), EConvertError);
}

}  // namespace
