/*
 * Checks the runtime class information that each VCL class carries, and how TPersistent::Assign
 * copies between objects. Chain walks ClassParent from a class up to the root, which gives the
 * name chain that each table row expects. The same class queries then run on an object held
 * through a base pointer. A second test copies a font's properties and checks that Assign refuses
 * a source of an unrelated class or a null source.
 */
#include "vcl/object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "vcl/actnlist.h"
#include "vcl/application.h"
#include "vcl/buttons.h"
#include "vcl/clipbrd.h"
#include "vcl/collection.h"
#include "vcl/comctrls.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/graphics.h"
#include "vcl/grids.h"
#include "vcl/listview.h"
#include "vcl/menus.h"
#include "vcl/richedit.h"
#include "vcl/stdctrls.h"
#include "vcl/strings.h"
#include "vcl/thread.h"
#include "vcl/timer.h"

namespace {

using namespace vcl;

std::string Chain(TClass c) {
  std::string chain;
  // The names run from the most-derived class to TObject, one space apart. The loop ends when
  // ClassParent returns null.
  for (; c != nullptr; c = c->ClassParent()) chain += (chain.empty() ? "" : " ") + c->ClassName();
  return chain;
}

TEST(ObjectModelTest, EveryClassHasItsNameAndParentChain) {
  struct Case {
    TClass c;
    std::string chain;
  };
  // These shared base chains let each table row spell out only the classes below its common base.
  const char* control = "TControl TComponent TPersistent TObject";
  const std::string winControl = std::string("TWinControl ") + control;
  const std::string customControl = "TCustomControl " + winControl;
  const std::string graphic = std::string("TGraphicControl ") + control;
  const std::string scrolling = "TScrollingWinControl " + winControl;
  // Each row pairs a class with its expected chain, from the class itself up to TObject.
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
      {TListBox::StaticClass(), "TListBox TCustomListBox " + winControl},
      {TCheckListBox::StaticClass(), "TCheckListBox TCustomCheckListBox TCustomListBox " + winControl},
      {TComboBox::StaticClass(), "TComboBox TCustomComboBox " + winControl},
      {TComboBoxEx::StaticClass(), "TComboBoxEx TCustomComboBoxEx TCustomComboBox " + winControl},
      {TListView::StaticClass(), "TListView TCustomListView " + winControl},
      {TListItem::StaticClass(), "TListItem TPersistent TObject"},
      {TListColumn::StaticClass(), "TListColumn TCollectionItem TPersistent TObject"},
      {TListColumns::StaticClass(), "TListColumns TCollection TPersistent TObject"},
      {TRichEdit::StaticClass(), "TRichEdit TCustomRichEdit TCustomMemo TCustomEdit " + winControl},
      {TTextAttributes::StaticClass(), "TTextAttributes TPersistent TObject"},
      {TStatusBar::StaticClass(), "TStatusBar TCustomStatusBar " + winControl},
      {TStatusPanel::StaticClass(), "TStatusPanel TCollectionItem TPersistent TObject"},
      {TPageControl::StaticClass(), "TPageControl TCustomTabControl " + winControl},
      {TTabControl::StaticClass(), "TTabControl TCustomTabControl " + winControl},
      {TTabSheet::StaticClass(), "TTabSheet " + winControl},
      {TPageScroller::StaticClass(), "TPageScroller " + winControl},
      {TProgressBar::StaticClass(), "TProgressBar " + winControl},
      {TTrackBar::StaticClass(), "TTrackBar " + winControl},
      {TTreeView::StaticClass(), "TTreeView TCustomTreeView " + winControl},
      {TUpDown::StaticClass(), "TUpDown TCustomUpDown " + winControl},
      {TDateTimePicker::StaticClass(), "TDateTimePicker TCommonCalendar " + winControl},
      {TMonthCalendar::StaticClass(), "TMonthCalendar TCommonCalendar " + winControl},
      {TComboExItem::StaticClass(), "TComboExItem TCollectionItem TPersistent TObject"},
      {TToolBar::StaticClass(), "TToolBar TToolWindow " + customControl},
      {TToolButton::StaticClass(), "TToolButton " + graphic},
      {TDrawGrid::StaticClass(), "TDrawGrid TCustomDrawGrid TCustomGrid " + customControl},
      {TStringGrid::StaticClass(), "TStringGrid TDrawGrid TCustomDrawGrid TCustomGrid " + customControl},
      {TActionList::StaticClass(), "TActionList TCustomActionList TComponent TPersistent TObject"},
      {TAction::StaticClass(),
       "TAction TCustomAction TContainedAction TBasicAction TComponent TPersistent TObject"},
      {TOpenDialog::StaticClass(), "TOpenDialog TCommonDialog TComponent TPersistent TObject"},
      {TSaveDialog::StaticClass(), "TSaveDialog TOpenDialog TCommonDialog TComponent TPersistent TObject"},
      {TOpenPictureDialog::StaticClass(),
       "TOpenPictureDialog TOpenDialog TCommonDialog TComponent TPersistent TObject"},
      {TSavePictureDialog::StaticClass(),
       "TSavePictureDialog TOpenPictureDialog TOpenDialog TCommonDialog TComponent TPersistent TObject"},
      {TFontDialog::StaticClass(), "TFontDialog TCommonDialog TComponent TPersistent TObject"},
      {TClipboard::StaticClass(), "TClipboard TPersistent TObject"},
  };
  for (const Case& c : cases) EXPECT_EQ(Chain(c.c), c.chain);

  // Through a base pointer an object names its own class.
  std::unique_ptr<TComponent> edit(new TEdit(nullptr));
  EXPECT_EQ(edit->ClassName(), "TEdit");
  EXPECT_EQ(edit->ClassParent()->ClassName(), "TCustomEdit");
  // InheritsFrom is true for an ancestor such as TWinControl. It is false for TButton, which is on
  // another branch.
  EXPECT_TRUE(edit->InheritsFrom(TWinControl::StaticClass()));
  EXPECT_FALSE(edit->InheritsFrom(TButton::StaticClass()));
}

TEST(ObjectModelTest, AssignCopiesWhatFitsAndRefusesTheRest) {
  TFont from;
  from.SetName("Song");
  from.SetSize(12);
  TFont to;
  // Assign copies the name and the size.
  to.Assign(&from);
  EXPECT_EQ(to.Name(), "Song");
  // The size in points comes back as a negative pixel height: 12 gives -16.
  EXPECT_EQ(to.Height(), -16);
  TStringList list;
  // A try block checks the exception's message. FAIL() stops the test if Assign does not throw.
  try {
    to.Assign(&list);
    FAIL();
  } catch (const EConvertError& e) {
    // The message names the source class first and the target class second.
    EXPECT_STREQ(e.what(), "Cannot assign a TStringList to a TFont");
  }
  // A null source is refused with the same exception type.
  EXPECT_THROW(to.Assign(nullptr), EConvertError);
}

}  // namespace
