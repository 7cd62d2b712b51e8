/*
 * Binds the model's item controls to Qt widgets. Each binding's SyncOwn reacts to a changed model
 * property: small changes are copied at once, while a binding that must rebuild items or columns
 * asks View::Defer and does it in SyncDeferred. Mouse handlers and the combo's signal never let
 * the widget change itself; they turn a person's input into a vcl::user action run through
 * View::Act, and the widget then shows what the model holds. The list view reads the control live
 * through ListViewModel, which only tracks the row and column counts to know when to reset.
 */
#include "view/listbindings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>

#include <algorithm>

#include "vcl/extctrls.h"
#include "vcl/input.h"
#include "vcl/listview.h"
#include "vcl/stdctrls.h"
#include "view/panelbindings.h"
#include "view/textbindings.h"
#include "view/view.h"
#include "view/viewfont.h"
#include "view/viewtext.h"

namespace qvview {

namespace {

// Keeps order and count, so row i of the widget is item i of the model.
QStringList ItemsOf(const vcl::TStrings* items, unsigned codePage) {
  QStringList list;
  list.reserve(items->Count());
  for (int i = 0; i < items->Count(); ++i) list << viewtext::ToUnicode(items->Strings(i), codePage);
  return list;
}

// Alt is not passed with a click on a list view item; only Shift and Ctrl are.
vcl::TShiftState SelectionShiftOf(Qt::KeyboardModifiers modifiers) {
  vcl::TShiftState shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= vcl::ssShift;
  if (modifiers & Qt::ControlModifier) shift |= vcl::ssCtrl;
  return shift;
}

// The property that marks a radio group's button with its item index.
constexpr char kItemIndex[] = "qvItemIndex";

}  // namespace

// Combo box

ComboBinding::ComboBinding(View& view, vcl::TCustomComboBox* combo, QWidget* parent)
    : Binding(view, combo, new QComboBox(parent)) {
  QComboBox* box = Box();
  // A choice in the drop-down list is the model's; the box then shows what the model holds.
  QObject::connect(box, &QComboBox::activated, box, [this, combo](int index) {
    // Ignored while the binding is changing the box itself.
    if (syncing_) return;
    View& view = TheView();
    view.Act([combo, index] { vcl::user::Choose(combo, index); });
    // The binding is looked up again after Act, since the action may have removed it. The box is
    // then reset to the model's ItemIndex even when the model refused the choice.
    if (Binding* self = view.Find(combo)) self->Sync("ItemIndex");
  });
}

vcl::TCustomComboBox* ComboBinding::Combo() const { return static_cast<vcl::TCustomComboBox*>(Control()); }

QComboBox* ComboBinding::Box() const { return static_cast<QComboBox*>(Widget()); }

void ComboBinding::SyncOwn(std::string_view property) {
  QComboBox* box = Box();
  if (Is(property, "Style")) {
    // Only the drop-down list style is read-only. Changing editability swaps the box's line edit,
    // so TakeNoFocus is applied again afterwards.
    const bool editable = Combo()->Style() != vcl::csDropDownList;
    if (box->isEditable() != editable) {
      box->setEditable(editable);
      TakeNoFocus(box);
    }
  }
  // Items are refilled once per flush, in SyncDeferred, instead of on each change.
  if (Is(property, "Items")) TheView().Defer(this);
  // Style is in this list because a box that has just become editable needs its text and selection
  // shown.
  if (Is(property, "ItemIndex") || Is(property, "Text") || Is(property, "Style") || Is(property, "Selection"))
    SyncSelection();
}

void ComboBinding::SyncDeferred() {
  QComboBox* box = Box();
  // syncing_ is set around the refill so that any signal it raises is ignored by the activated
  // handler.
  syncing_ = true;
  box->clear();
  box->addItems(ItemsOf(Combo()->Items(), CodePage()));
  syncing_ = false;
  SyncSelection();
}

void ComboBinding::SyncSelection() {
  QComboBox* box = Box();
  const vcl::TCustomComboBox* combo = Combo();
  syncing_ = true;
  // An ItemIndex of -1, or one past the items (before a deferred refill, for instance), shows no
  // selection: ItemIndex 5 with 3 items gives -1.
  box->setCurrentIndex(combo->ItemIndex() < box->count() ? combo->ItemIndex() : -1);
  // Only an editable box has a line edit in which to show the model's text and selection.
  if (box->isEditable()) {
    const std::string text = combo->Text();
    ShowTextSelection(box->lineEdit(), text, combo->SelStart(), combo->SelLength(), combo->SelBackward(),
                      CodePage());
  }
  syncing_ = false;
}

bool ComboBinding::Mouse(QMouseEvent* event, QWidget* receiver) {
  // Left presses go through FocusThenOpen, and the events it declines go on to Qt.
  if (event->button() == Qt::RightButton) return Binding::Mouse(event, receiver);
  return FocusThenOpen(TheView(), Combo(), event);
}

// List box

ListBoxBinding::ListBoxBinding(View& view, vcl::TCustomListBox* list, QWidget* parent)
    : Binding(view, list, new FocusFramed<QListWidget>(parent)) {}

vcl::TCustomListBox* ListBoxBinding::List() const { return static_cast<vcl::TCustomListBox*>(Control()); }

QListWidget* ListBoxBinding::ListWidget() const { return static_cast<QListWidget*>(Widget()); }

void ListBoxBinding::SyncOwn(std::string_view property) {
  if (Is(property, "MultiSelect")) {
    ListWidget()->setSelectionMode(List()->MultiSelect() ? QAbstractItemView::MultiSelection
                                                         : QAbstractItemView::SingleSelection);
  }
  // Items defers the whole refill, and SyncDeferred copies the selection after it, so nothing else
  // needs syncing now.
  if (Is(property, "Items")) {
    TheView().Defer(this);
  } else if (Is(property, "ItemIndex") || Is(property, "Selected") || Is(property, "MultiSelect")) {
    SyncSelection();
  }
}

void ListBoxBinding::SyncDeferred() {
  QListWidget* widget = ListWidget();
  widget->clear();
  widget->addItems(ItemsOf(List()->Items(), CodePage()));
  SyncSelection();
}

void ListBoxBinding::SyncSelection() {
  QListWidget* widget = ListWidget();
  const vcl::TCustomListBox* list = List();
  // Only the rows that both the widget and the model have are copied. A model that grew or shrank
  // before the deferred refill therefore cannot index past either side.
  const int count = std::min(widget->count(), list->Count());
  for (int i = 0; i < count; ++i) widget->item(i)->setSelected(list->Selected(i));
  if (list->ItemIndex() >= 0 && list->ItemIndex() < count) {
    // NoUpdate moves the current row without touching the selection just copied from the model.
    widget->setCurrentRow(list->ItemIndex(), QItemSelectionModel::NoUpdate);
  }
}

bool ListBoxBinding::Mouse(QMouseEvent* event, QWidget* receiver) {
  // Scroll bar clicks are left to Qt so that the list still scrolls.
  if (InScrollBar(receiver)) return false;
  QListWidget* widget = ListWidget();
  if (receiver != widget->viewport() || event->button() != Qt::LeftButton)
    return Binding::Mouse(event, receiver);
  // The press is swallowed so that Qt neither selects nor focuses; the choice is made on release.
  if (event->type() == QEvent::MouseButtonPress) return true;
  // row is -1 below the last item, and a release there is a plain click on the list.
  const int row = widget->indexAt(event->position().toPoint()).row();
  vcl::TCustomListBox* list = List();
  View& view = TheView();
  if (event->type() == QEvent::MouseButtonRelease) {
    if (row >= 0) {
      view.Act([list, row] { vcl::user::Choose(list, row); });
    } else {
      view.Act([list] { vcl::user::Click(list); });
    }
  } else if (event->type() == QEvent::MouseButtonDblClick && row >= 0) {
    view.Act([list] { vcl::user::DoubleClick(list); });
  }
  return true;
}

// Radio group

RadioGroupBinding::RadioGroupBinding(View& view, vcl::TCustomRadioGroup* group, QWidget* parent)
    : Binding(view, group, new QGroupBox(parent)) {
  // The group box owns this layout, and SyncDeferred reaches it through layout().
  new QGridLayout(Widget());
}

vcl::TCustomRadioGroup* RadioGroupBinding::Group() const {
  return static_cast<vcl::TCustomRadioGroup*>(Control());
}

void RadioGroupBinding::SyncOwn(std::string_view property) {
  if (Is(property, "Text")) static_cast<QGroupBox*>(Widget())->setTitle(Text(Group()->Caption()));
  // Columns changes the grid's shape, so it rebuilds the buttons just as an items change does.
  if (Is(property, "Items") || Is(property, "Columns")) TheView().Defer(this);
  if (Is(property, "ItemIndex")) SyncChecks();
}

void RadioGroupBinding::SyncDeferred() {
  QWidget* box = Widget();
  auto* grid = static_cast<QGridLayout*>(box->layout());
  // Deleting the old buttons also takes them out of the grid before the new ones are added.
  for (QRadioButton* button : box->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) delete button;
  const vcl::TStrings* items = Group()->Items();
  // Buttons fill the grid column by column. With 5 items in 2 columns, rows is 3: items 0 to 2 go
  // in column 0 and items 3 to 4 in column 1. A Columns below 1 counts as 1.
  const int columns = std::max(1, Group()->Columns());
  const int rows = (items->Count() + columns - 1) / columns;
  for (int i = 0; i < items->Count(); ++i) {
    auto* button = new QRadioButton(Text(items->Strings(i)), box);
    // Auto-exclusion is off so that Qt never checks a button by itself; SyncChecks sets every
    // check from the model.
    button->setAutoExclusive(false);
    button->setProperty(kItemIndex, i);
    grid->addWidget(button, rows == 0 ? 0 : i % rows, rows == 0 ? 0 : i / rows);
  }
  TakeNoFocus(box);
  SyncChecks();
}

QWidget* RadioGroupBinding::FocusWidget() const {
  const QList<QRadioButton*> buttons = Widget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
  for (QRadioButton* button : buttons) {
    if (button->isChecked()) return button;
  }
  // With no buttons the group box itself takes the focus.
  return buttons.isEmpty() ? Widget() : buttons.first();
}

void RadioGroupBinding::SyncChecks() {
  for (QRadioButton* button : Widget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
    // An ItemIndex of -1, or one past the items, leaves every button unchecked.
    button->setChecked(button->property(kItemIndex).toInt() == Group()->ItemIndex());
  }
  // The focus goes with the check.
  if (Group()->Focused()) FocusWidget()->setFocus(Qt::OtherFocusReason);
}

bool RadioGroupBinding::Mouse(QMouseEvent* event, QWidget* receiver) {
  auto* button = qobject_cast<QRadioButton*>(receiver);
  if (button == nullptr || event->button() != Qt::LeftButton) return Binding::Mouse(event, receiver);
  // Only a release inside the button chooses, so dragging off the button cancels. Left presses and
  // releases outside it are swallowed without a choice.
  if (event->type() == QEvent::MouseButtonRelease && button->rect().contains(event->position().toPoint())) {
    vcl::TCustomRadioGroup* group = Group();
    const int index = button->property(kItemIndex).toInt();
    TheView().Act([group, index] { vcl::user::Choose(group, index); });
  }
  return true;
}

// List view

ListViewModel::ListViewModel(vcl::TCustomListView* list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {
  // The counts are recorded here so that the first Refresh can tell whether they changed.
  rows_ = rowCount({});
  columns_ = columnCount({});
}

int ListViewModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: only the invisible root has rows.
  return parent.isValid() ? 0 : list_->Items()->Count();
}

int ListViewModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // Outside report style only captions show, in one column. In report style a list with no columns
  // still has one column, so its items stay visible.
  return list_->ViewStyle() == vcl::vsReport ? std::max(1, list_->Columns()->Count()) : 1;
}

QVariant ListViewModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= list_->Items()->Count()) return {};
  const vcl::TListItem* item = list_->Items()->Item(index.row());
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole: {
      // Column 0 is the caption and column n is sub item n-1. A row with fewer sub items shows
      // empty cells: column 3 with two sub items is empty.
      if (column == 0) return Text(item->Caption());
      const vcl::TStrings* cells = item->SubItems();
      return column - 1 < cells->Count() ? Text(cells->Strings(column - 1)) : QString();
    }
    case Qt::CheckStateRole:
      // The check box shows only in the first column, and only when the control has check boxes.
      if (column != 0 || !list_->Checkboxes()) return {};
      return item->Checked() ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
      // Alignment comes from the column only in report style. The fallback column of a list with
      // no columns gets the default.
      if (list_->ViewStyle() != vcl::vsReport || column >= list_->Columns()->Count()) return {};
      return static_cast<int>(AlignmentOf(list_->Columns()->Items(column)->Alignment()) | Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant ListViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Sections past the control's columns, such as the single fallback column, get no header text.
  if (orientation != Qt::Horizontal || section >= list_->Columns()->Count()) return {};
  if (role == Qt::DisplayRole) return Text(list_->Columns()->Items(section)->Caption());
  if (role == Qt::TextAlignmentRole)
    return static_cast<int>(AlignmentOf(list_->Columns()->Items(section)->Alignment()) | Qt::AlignVCenter);
  return {};
}

QString ListViewModel::Text(std::string_view bytes) const {
  // The code page follows the list's current font, so a change of font changes how every cell is
  // decoded.
  return viewtext::ToUnicode(bytes, viewfont::CodePageOf(list_->Font()));
}

void ListViewModel::Refresh() {
  const int rows = rowCount({});
  const int columns = columnCount({});
  // The model keeps no record per row, so a changed count resets the whole view rather than
  // reporting inserts or removals.
  if (rows != rows_ || columns != columns_) {
    beginResetModel();
    rows_ = rows;
    columns_ = columns;
    endResetModel();
    return;
  }
  // With equal counts, every cell and the header are reported changed so the table reads text,
  // checks and alignment again. With no rows only the header is refreshed; columns is always at
  // least 1.
  if (rows > 0) emit dataChanged(index(0, 0), index(rows - 1, columns - 1));
  emit headerDataChanged(Qt::Horizontal, 0, columns - 1);
}

ListViewBinding::ListViewBinding(View& view, vcl::TCustomListView* list, QWidget* parent)
    : Binding(view, list, new FocusFramed<QTableView>(parent)), model_(new ListViewModel(list, Widget())) {
  QTableView* table = Table();
  table->setModel(model_);
  table->verticalHeader()->hide();
  // Fixed row heights let SyncOwn set them from the font.
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table->horizontalHeader()->setSectionsClickable(true);
  table->horizontalHeader()->setHighlightSections(false);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setWordWrap(false);
  TakeNoFocus(table);
}

ListViewBinding::~ListViewBinding() {
  if (Widget() != nullptr) Table()->setModel(nullptr);
}

vcl::TCustomListView* ListViewBinding::List() const { return static_cast<vcl::TCustomListView*>(Control()); }

QTableView* ListViewBinding::Table() const { return static_cast<QTableView*>(Widget()); }

void ListViewBinding::SyncOwn(std::string_view property) {
  QTableView* table = Table();
  const vcl::TCustomListView* list = List();
  if (Is(property, "MultiSelect")) {
    table->setSelectionMode(list->MultiSelect() ? QAbstractItemView::MultiSelection
                                                : QAbstractItemView::SingleSelection);
  }
  if (Is(property, "GridLines")) table->setShowGrid(list->GridLines());
  if (Is(property, "Font")) {
    // Lowering the minimum first lets a small font give rows shorter than the style's minimum. The
    // row height is the font's height, without its sign, plus 5: a Height of -11 gives 16.
    table->verticalHeader()->setMinimumSectionSize(1);
    table->verticalHeader()->setDefaultSectionSize(std::abs(list->Font()->Height()) + 5);
  }
  if (Is(property, "ShowColumnHeaders") || Is(property, "ViewStyle")) {
    // Headers show only in report style, and only when the list asks for them.
    table->horizontalHeader()->setVisible(list->ShowColumnHeaders() && list->ViewStyle() == vcl::vsReport);
  }
  if (Is(property, "Items") || Is(property, "Columns") || Is(property, "ViewStyle") ||
      Is(property, "Checkboxes"))
    TheView().Defer(this);
  // A null TopItem leaves the scroll position as it is.
  if (Is(property, "TopItem") && list->TopItem() != nullptr) {
    table->scrollTo(model_->index(list->TopItem()->Index(), 0), QAbstractItemView::PositionAtTop);
  }
}

void ListViewBinding::SyncDeferred() {
  // Columns are sized after the reset that may drop them, and the selection is copied last, over
  // the fresh rows.
  model_->Refresh();
  SyncColumns();
  SyncSelection();
}

void ListViewBinding::SyncColumns() {
  const vcl::TCustomListView* list = List();
  QHeaderView* header = Table()->horizontalHeader();
  if (list->ViewStyle() != vcl::vsReport) {
    // Outside report style the single column fills the table's width.
    header->setStretchLastSection(true);
    return;
  }
  header->setStretchLastSection(false);
  // Each header section takes its column's Width.
  for (int i = 0; i < list->Columns()->Count(); ++i)
    header->resizeSection(i, list->Columns()->Items(i)->Width());
}

void ListViewBinding::SyncSelection() {
  const vcl::TCustomListView* list = List();
  const int count = list->Items()->Count();
  // Selected ranges reach the last column so that the whole row shows selected.
  const int last = model_->columnCount({}) - 1;
  QItemSelection selection;
  // Runs of adjacent selected items become one range each. Items 2, 3, 4 and 7 selected give the
  // ranges 2 to 4 and 7 to 7, which keeps the selection small for long lists.
  for (int i = 0; i < count;) {
    if (!list->Items()->Item(i)->Selected()) {
      ++i;
      continue;
    }
    int end = i;
    while (end + 1 < count && list->Items()->Item(end + 1)->Selected()) ++end;
    selection.select(model_->index(i, 0), model_->index(end, last));
    i = end + 1;
  }
  QItemSelectionModel* selected = Table()->selectionModel();
  // ClearAndSelect replaces whatever the table held, so a row the model deselected loses its
  // highlight.
  selected->select(selection, QItemSelectionModel::ClearAndSelect);
  if (const vcl::TListItem* focused = list->ItemFocused()) {
    // The current index follows the model's focused item without changing the selection.
    selected->setCurrentIndex(model_->index(focused->Index(), 0), QItemSelectionModel::NoUpdate);
  }
}

bool ListViewBinding::Mouse(QMouseEvent* event, QWidget* receiver) {
  if (InScrollBar(receiver)) return false;
  QTableView* table = Table();
  vcl::TCustomListView* list = List();
  View& view = TheView();
  const QPoint at = event->position().toPoint();
  QHeaderView* header = table->horizontalHeader();
  // A left release on a real column becomes ClickColumn. Every other header event is swallowed, so
  // the header itself does nothing with them.
  if (receiver == header || receiver == header->viewport()) {
    if (event->type() == QEvent::MouseButtonRelease && event->button() == Qt::LeftButton) {
      const int column = header->logicalIndexAt(at);
      if (column >= 0 && column < list->Columns()->Count())
        view.Act([list, column] { vcl::user::ClickColumn(list, column); });
    }
    return true;
  }
  if (receiver != table->viewport() || event->button() != Qt::LeftButton)
    return Binding::Mouse(event, receiver);
  const QModelIndex index = table->indexAt(at);
  // Below the last row, or on a row the model no longer has, there is no item.
  vcl::TListItem* item =
      index.isValid() && index.row() < list->Items()->Count() ? list->Items()->Item(index.row()) : nullptr;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      return true;
    case QEvent::MouseButtonDblClick:
      // The release that ends a double click is marked to be swallowed, so no Click follows the
      // DoubleClick.
      swallowRelease_ = true;
      if (item != nullptr) view.Act([list, item] { vcl::user::DoubleClick(list, item); });
      return true;
    case QEvent::MouseButtonRelease: {
      // Reads and clears the flag in one step, so only the one release after a double click is
      // dropped.
      if (std::exchange(swallowRelease_, false)) return true;
      if (item == nullptr) {
        view.Act([list] { vcl::user::Click(list); });
        return true;
      }
      const QRect cell = table->visualRect(index);
      // In column 0 of a list with check boxes, a release within the indicator width plus 8 pixels
      // of the cell's left edge toggles the check instead of selecting. With a 13 pixel indicator,
      // offsets 0 to 20 hit the check box.
      const int indicator = table->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 8;
      if (list->Checkboxes() && index.column() == 0 && at.x() < cell.left() + indicator) {
        view.Act([list, item] { vcl::user::ClickItemCheckBox(list, item); });
        return true;
      }
      const vcl::TShiftState shift = SelectionShiftOf(event->modifiers());
      // Any other release on an item is a click carrying its Shift and Ctrl state, for the model
      // to select by.
      view.Act([list, item, shift] { vcl::user::Click(list, item, shift); });
      return true;
    }
    default:
      // Any other event type on the viewport is swallowed too.
      return true;
  }
}

}  // namespace qvview
