// The bindings of containers and of the controls that only show the model: panels (caption and
// bevels), group boxes, bevels, page controls (a tab bar over their tab sheets, which stand at the
// model's bounds and show as the model says; the tab bar shows the control's focus), status
// bars, progress bars, images (a JPEG image, or a bitmap with its transparent colour) and the
// date-time picker (a date picked in its calendar goes to the model, user::PickDate).
#pragma once

#include "view/binding.h"

namespace vcl {
class TCommonCalendar;
class TCustomPanel;
class TPageControl;
}  // namespace vcl

namespace qvview {

class PanelBinding : public Binding {
 public:
  PanelBinding(View& view, vcl::TCustomPanel* panel, QWidget* parent);

 protected:
  void SyncOwn(std::string_view property) override;
  bool FillsBackground() const override { return true; }
};

class GroupBoxBinding : public Binding {
 public:
  GroupBoxBinding(View& view, vcl::TControl* groupBox, QWidget* parent);

 protected:
  void SyncOwn(std::string_view property) override;
};

class BevelBinding : public Binding {
 public:
  BevelBinding(View& view, vcl::TControl* bevel, QWidget* parent);

 protected:
  void SyncOwn(std::string_view property) override;
};

class PageControlBinding : public Binding {
 public:
  PageControlBinding(View& view, vcl::TPageControl* pages, QWidget* parent);
  // The tabs again: a page was added, removed, renamed or shown.
  void SyncTabs();
  bool Mouse(QMouseEvent* event, QWidget* receiver) override;
  // The tab bar shows the control's focus.
  QWidget* FocusWidget() const override;

 protected:
  void SyncOwn(std::string_view property) override;
  void SyncBounds() override;

 private:
  vcl::TPageControl* Pages() const;
  void PlaceTabBar();
};

class TabSheetBinding : public Binding {
 public:
  TabSheetBinding(View& view, vcl::TControl* sheet, QWidget* parent);

 protected:
  void SyncOwn(std::string_view property) override;
};

class StatusBarBinding : public Binding {
 public:
  StatusBarBinding(View& view, vcl::TControl* bar, QWidget* parent);

 protected:
  void SyncOwn(std::string_view property) override;
};

class ProgressBarBinding : public Binding {
 public:
  ProgressBarBinding(View& view, vcl::TControl* bar, QWidget* parent);

 protected:
  void SyncOwn(std::string_view property) override;
};

class ImageBinding : public Binding {
 public:
  ImageBinding(View& view, vcl::TControl* image, QWidget* parent);

 protected:
  void SyncOwn(std::string_view property) override;
};

class DateTimePickerBinding : public Binding {
 public:
  DateTimePickerBinding(View& view, vcl::TCommonCalendar* picker, QWidget* parent);
  bool Mouse(QMouseEvent* event, QWidget* receiver) override;

 protected:
  void SyncOwn(std::string_view property) override;
  QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }

 private:
  bool syncing_ = false;
};

// A click that focuses the control through the model (user::Click) and then lets the widget open
// what it opens (a drop-down list, a calendar); the click is lost when the control did not take
// the focus. Other buttons as Binding::Mouse.
bool FocusThenOpen(View& view, vcl::TWinControl* control, QMouseEvent* event);

}  // namespace qvview
