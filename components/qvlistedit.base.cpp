/*
 * Implements the drop-down list edit. The constructor builds a scroll-box panel that owns a list
 * view. Init parents the panel to the enclosing form and wires the handlers. Each text change
 * clears the list, lets the form refill it through OnChange, and then sizes and places the panel.
 * SearchForm walks up the parents and sums the offsets of the containers it passes, which
 * SetSbxPos adds to the edit's own position to get form coordinates. Notification nulls both
 * pointers when the panel is freed elsewhere; Change, DoEdKeyDown and DoEdExit check for that.
 */
#include "components/qvlistedit.h"

#include "components/internal/family.h"
#include "components/qvlistview.h"
#include "vcl/forms.h"

namespace {

// Below this many rows the panel grows with the rows; from it on it has a fixed height.
constexpr int kManyRows = 10;
// Height given to each row below kManyRows.
constexpr int kRowHeight = 20;
// Added to the row heights; e.g. 3 rows give 3 * 20 + 40 = 100 pixels.
constexpr int kPanelExtra = 40;
// Fixed height from kManyRows on, so 9 rows give 220 pixels but 10 rows give 150.
constexpr int kManyRowsHeight = 150;

// A case-sensitive substring test; e.g. TMainForm and TFrmOrder both match, but TMAINFORM does
// not.
bool IsFormClass(const std::string& className) {
  return className.find("Form") != std::string::npos || className.find("Frm") != std::string::npos;
}

// Where the form search ends, and the positions of the containers passed on the way.
struct FoundForm {
  // The control the panel is parented to; null only when the edit itself has no parent.
  vcl::TWinControl* form = nullptr;
  // The sum of the Left of each container passed, excluding the form itself, which turns the
  // edit's Left into form coordinates.
  int dx = 0;
  int dy = 0;
};

// From the edit's parent up to the first control of a form class, or to the top-level parent.
FoundForm SearchForm(const vcl::TControl* edit) {
  FoundForm found;
  vcl::TWinControl* current = edit->Parent();
  // Stops at a form-class control or at a control without a parent, so the stopping control's own
  // offset is never added.
  while (current != nullptr && !IsFormClass(current->ClassName()) && current->Parent() != nullptr) {
    found.dx += current->Left();
    found.dy += current->Top();
    current = current->Parent();
  }
  found.form = current;
  return found;
}

}  // namespace

// panel_ is declared before list_, so it is built first and can be handed to the list as its
// owner.
TQVListEdit::TQVListEdit(vcl::TComponent* owner)
    : TQVEdit(owner), panel_(new vcl::TScrollBox(this)), list_(new TQVListView(panel_)) {}

// The panel goes first, while the edit its handlers call is whole; it leaves its form before, so
// that the form lets go of the focus its list may hold.
TQVListEdit::~TQVListEdit() {
  // A null panel_ means Notification saw the panel freed already.
  if (panel_ == nullptr) return;
  panel_->SetParent(nullptr);
  delete panel_;
}

bool TQVListEdit::GetShowColumnHeaders() const { return list_->ShowColumnHeaders(); }

void TQVListEdit::SetShowColumnHeaders(bool show) { list_->SetShowColumnHeaders(show); }

void TQVListEdit::Init(const std::string& columns) {
  panel_->SetBorderStyle(vcl::bsNone);
  panel_->Hide();
  // Parenting the panel to the form lets it lie over the edit's neighbours. A null form leaves it
  // unparented, and SetSbxPos then does nothing.
  panel_->SetParent(SearchForm(this).form);
  panel_->BringToFront();
  list_->SetAlign(vcl::alClient);
  list_->SetHideSelection(false);
  list_->SetRowSelect(true);
  list_->SetParent(panel_);
  list_->OnDblClick = vcl::Handler(this, &TQVListEdit::DoLvDblClick);
  list_->OnKeyDown = vcl::Handler(this, &TQVListEdit::DoLvKeyDown);
  list_->OnExit = vcl::Handler(this, &TQVListEdit::DoLvExit);
  list_->SetColumns(columns);
  // Adds 20 pixels to the columns' total width; e.g. columns of 100 and 80 give 200 before
  // SetSbxPos caps the width at the form's right edge.
  listWidth_ = list_->ColumnsWidth() + 20;
  OnKeyDown = vcl::Handler(this, &TQVListEdit::DoEdKeyDown);
  OnExit = vcl::Handler(this, &TQVListEdit::DoEdExit);
}

void TQVListEdit::SetData(QVPropertyVector& rows, const QVString& keys) {
  // keys_ is kept unsplit; GetSelectedProperty splits it at each read.
  keys_ = keys;
  list_->Items()->Clear();
  list_->Add(rows, keys);
}

void TQVListEdit::SetData(STLUtil::RecordList& rows, const std::string& keys) {
  keys_ = keys;
  list_->Items()->Clear();
  list_->Add(rows, keys);
}

void TQVListEdit::Change() {
  if (list_ == nullptr) return TQVEdit::Change();
  // Clearing before TQVEdit::Change lets an OnChange handler refill the list through SetData.
  // ShowList then sees only the new rows, or hides the panel when the handler added none.
  list_->Items()->Clear();
  TQVEdit::Change();
  ShowList();
}

void TQVListEdit::ShowList() {
  const int rows = list_->Items()->Count();
  if (rows == 0) {
    panel_->Hide();
    return;
  }
  int height = rows >= kManyRows ? kManyRowsHeight : rows * kRowHeight + kPanelExtra;
  // A limit only shrinks the panel: with a limit of 120, 9 rows (220) become 120, while 2 rows
  // (80) stay 80.
  if (listViewMaxHeight_ > 0 && listViewMaxHeight_ < height) height = listViewMaxHeight_;
  panel_->SetHeight(height);
  // Called after the height is set, because SetSbxPos reads the panel's height to place it above
  // the edit.
  SetSbxPos();
  panel_->Show();
}

void TQVListEdit::SetSbxPos() {
  const vcl::TWinControl* form = panel_->Parent();
  if (form == nullptr) return;
  // Runs the search again, so the placement follows the edit's current containers.
  const FoundForm found = SearchForm(this);
  const int left = Left() + found.dx;
  // One pixel below the edit's bottom, in form coordinates.
  const int below = Top() + Height() + found.dy + 1;
  // E.g. on a form 400 high, an edit at Top 200 and Height 22 gives below = 223 > 200, so a
  // 100-high panel goes to top 200 - 100 = 100.
  const int top = below > form->Height() / 2 ? Top() + found.dy - panel_->Height() : below;
  const int available = form->Width() - left;
  // E.g. listWidth_ 300 with the edit at left 250 on a form 500 wide gives width 250.
  panel_->SetBounds(left, top, listWidth_ < available ? listWidth_ : available, panel_->Height());
}

void TQVListEdit::GetSelectedProperty(QVProperty& record) {
  const vcl::TListItem* row = list_->Selected();
  if (row == nullptr || keys_.empty()) return;
  list_->Get(record, QVStringVector(keys_, "; ", false), row);
}

void TQVListEdit::GetSelectedProperty(STLUtil::StringMap& record) {
  const vcl::TListItem* row = list_->Selected();
  if (row == nullptr || keys_.empty()) return;
  STLUtil::StringList keys;
  STLUtil::ParseString(keys_, "; ", keys);
  list_->Get(record, keys, row);
}

void TQVListEdit::DoEdKeyDown(vcl::TObject* /*sender*/, vcl::WORD& key, vcl::TShiftState /*shift*/) {
  // Keys pass through untouched when the panel is gone or hidden.
  if (panel_ == nullptr || !panel_->Visible()) return;
  if (key == vcl::VK_DOWN || key == vcl::VK_UP) {
    vcl::TListItem* top = list_->TopItem();
    list_->SetSelected(top);
    list_->SetItemFocused(top);
    list_->SetFocus();
  } else if (key == vcl::VK_ESCAPE) {
    panel_->Hide();
    SetFocus();
  }
}

void TQVListEdit::DoEdExit(vcl::TObject* /*sender*/) {
  // Leaving for the panel or the list, as Up or Down does, keeps the panel open.
  if (panel_ == nullptr || panel_->Focused() || list_->Focused()) return;
  panel_->Hide();
}

void TQVListEdit::DoLvDblClick(vcl::TObject* sender) {
  // Without an OnRowSelect handler, a double click or Enter leaves the panel open.
  if (!OnRowSelect || list_->Selected() == nullptr) return;
  OnRowSelect(sender);
  // Focusing the edit can already hide the panel through DoLvExit; the Hide below hides it in
  // either case.
  SetFocus();
  panel_->Hide();
}

void TQVListEdit::DoLvKeyDown(vcl::TObject* sender, vcl::WORD& key, vcl::TShiftState /*shift*/) {
  if (key == vcl::VK_RETURN) {
    DoLvDblClick(sender);
  } else if (key == vcl::VK_ESCAPE) {
    panel_->Hide();
    SetFocus();
  }
}

void TQVListEdit::DoLvExit(vcl::TObject* /*sender*/) { panel_->Hide(); }

void TQVListEdit::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  TQVEdit::Notification(component, operation);
  // Only the panel's removal matters; the list goes with it, since the panel owns the list.
  if (operation != vcl::opRemove || component != panel_) return;
  panel_ = nullptr;
  list_ = nullptr;
}

void Qvlistedit::Register() { family::RegisterOn<TQVListEdit>(family::kPageExtra); }
