// The bindings of the controls with items: combo boxes (drop-down list or editable), list boxes,
// radio groups and the list view (report style with its columns, check boxes, selection and
// focus; the other styles as a list of captions). Long item lists are shown at the view's next
// flush, once per batch of changes. A person's choice of an item goes to the model
// (user::Choose, the list view's item and column clicks); the widget shows what the model then
// holds.
#pragma once

#include <QAbstractTableModel>

#include <string_view>

#include "view/binding.h"

class QComboBox;
class QListWidget;
class QTableView;

namespace vcl {
class TCustomComboBox;
class TCustomListBox;
class TCustomListView;
class TCustomRadioGroup;
}  // namespace vcl

namespace qvview {

class ComboBinding : public Binding {
 public:
  ComboBinding(View& view, vcl::TCustomComboBox* combo, QWidget* parent);
  void SyncDeferred() override;
  bool Mouse(QMouseEvent* event, QWidget* receiver) override;

 protected:
  void SyncOwn(std::string_view property) override;
  QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }

 private:
  vcl::TCustomComboBox* Combo() const;
  QComboBox* Box() const;
  void SyncSelection();

  bool syncing_ = false;
};

class ListBoxBinding : public Binding {
 public:
  ListBoxBinding(View& view, vcl::TCustomListBox* list, QWidget* parent);
  void SyncDeferred() override;
  bool Mouse(QMouseEvent* event, QWidget* receiver) override;

 protected:
  void SyncOwn(std::string_view property) override;
  QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }

 private:
  vcl::TCustomListBox* List() const;
  QListWidget* ListWidget() const;
  void SyncSelection();
};

class RadioGroupBinding : public Binding {
 public:
  RadioGroupBinding(View& view, vcl::TCustomRadioGroup* group, QWidget* parent);
  void SyncDeferred() override;
  bool Mouse(QMouseEvent* event, QWidget* receiver) override;
  // The checked button (else the first) shows the group's focus.
  QWidget* FocusWidget() const override;

 protected:
  void SyncOwn(std::string_view property) override;

 private:
  vcl::TCustomRadioGroup* Group() const;
  void SyncChecks();
};

// The list view's items and columns as a table model over the control (it holds nothing).
class ListViewModel : public QAbstractTableModel {
 public:
  explicit ListViewModel(vcl::TCustomListView* list, QObject* parent);
  int rowCount(const QModelIndex& parent) const override;
  int columnCount(const QModelIndex& parent) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // The control's items or columns changed: counts that changed reset the view, else every cell
  // is read again.
  void Refresh();

 private:
  // A text of the list as Unicode, in its font's code page.
  QString Text(std::string_view bytes) const;

  vcl::TCustomListView* list_;
  int rows_ = 0;
  int columns_ = 0;
};

class ListViewBinding : public Binding {
 public:
  ListViewBinding(View& view, vcl::TCustomListView* list, QWidget* parent);
  // The list view may be half destroyed when its binding goes: the table lets go of the model
  // before it hides.
  ~ListViewBinding() override;
  void SyncDeferred() override;
  bool Mouse(QMouseEvent* event, QWidget* receiver) override;

 protected:
  void SyncOwn(std::string_view property) override;
  QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }

 private:
  vcl::TCustomListView* List() const;
  QTableView* Table() const;
  void SyncColumns();
  void SyncSelection();

  ListViewModel* model_;
  bool swallowRelease_ = false;
};

}  // namespace qvview
