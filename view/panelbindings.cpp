/*
 * Binds the model's container and display controls to Qt widgets. Each SyncOwn copies only the
 * properties named in the change. The page control draws its own tab bar over a plain frame and
 * rebuilds its tabs from the model's pages; its tab sheets ask for that rebuild when their
 * captions or visibility change. Tab clicks and dates picked in the calendar go to the model as
 * user actions through View::Act, and the widget then shows what the model holds.
 */
#include "view/panelbindings.h"

#include <QDateTime>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QTabBar>

#include <algorithm>
#include <cmath>

#include "vcl/comctrls.h"
#include "vcl/extctrls.h"
#include "vcl/input.h"
#include "vcl/stdctrls.h"
#include "view/view.h"
#include "view/viewfont.h"
#include "view/viewtext.h"

namespace qvview {

namespace {

// A panel: its frame, and its caption drawn behind the controls it holds.
class CaptionFrame : public QFrame {
 public:
  explicit CaptionFrame(QWidget* parent) : QFrame(parent) {}
  void SetCaption(const QString& caption, Qt::Alignment alignment) {
    caption_ = caption;
    alignment_ = alignment;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QFrame::paintEvent(event);
    if (caption_.isEmpty()) return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // The caption is painted after the frame, centred vertically in the contents. Child widgets
    // paint over it, so it shows only where the controls leave room.
    painter.drawText(contentsRect(), static_cast<int>(alignment_ | Qt::AlignVCenter), caption_);
  }

 private:
  QString caption_;
  Qt::Alignment alignment_ = Qt::AlignHCenter;
};

// Any cut other than lowered or raised draws flat.
int FrameShadowOf(vcl::TBevelCut cut) {
  switch (cut) {
    case vcl::bvLowered:
      return QFrame::Sunken;
    case vcl::bvRaised:
      return QFrame::Raised;
    default:
      return QFrame::Plain;
  }
}

// The page control's tab bar: each tab's data is its page's index.
QTabBar* TabBarOf(QWidget* widget) {
  // The tab bar is the frame's direct QTabBar child made in the constructor; it is looked up each
  // time rather than stored.
  return widget->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
}

// A bitmap's pixels; transparent, the bottom-left pixel's colour lets the background through.
QImage ImageOf(const vcl::TBitmap& bitmap, bool transparent) {
  // ARGB32 keeps an alpha channel so the transparent colour can let the background show.
  QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_ARGB32);
  // Every pixel that matches the bottom-left pixel's colour becomes transparent, not only the area
  // connected to it. Without transparency the key colour is clNone.
  const vcl::TColor clear = transparent ? bitmap.Pixels(0, bitmap.Height() - 1) : vcl::clNone;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      const vcl::TColor pixel = bitmap.Pixels(x, y);
      image.setPixelColor(x, y, pixel == clear ? QColor(Qt::transparent) : ColorOf(pixel));
    }
  }
  return image;
}

// Days since 1899-12-30 (the fraction the time of day) as a date and time.
QDateTime DateTimeOf(vcl::TDateTime value) {
  int year, month, day, hour, minute, second, millisecond;
  vcl::DecodeDate(value, year, month, day);
  vcl::DecodeTime(value, hour, minute, second, millisecond);
  return QDateTime(QDate(year, month, day), QTime(hour, minute, second, millisecond));
}

vcl::TDateTime ModelDateTimeOf(const QDateTime& value) {
  const QDate date = value.date();
  const QTime time = value.time();
  const double day = vcl::EncodeDate(date.year(), date.month(), date.day()).Val;
  const double fraction = vcl::EncodeTime(time.hour(), time.minute(), time.second(), time.msec()).Val;
  // Day and time are encoded separately and joined by sign: below day zero the time counts away
  // from zero, so day -1 with a quarter day's time gives -1.25.
  return vcl::TDateTime(day < 0 ? day - fraction : day + fraction);
}

}  // namespace

// Only a left press is handled. It runs Click on the control in the model, then swallows the press
// if the control did not end up focused, so the widget opens its list or calendar only once the
// model has focused it. Other events return false and go on to Qt.
bool FocusThenOpen(View& view, vcl::TWinControl* control, QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return false;
  if (event->type() != QEvent::MouseButtonPress) return false;
  view.Act([control] { vcl::user::Click(control); });
  return !control->Focused();
}

// Panel

PanelBinding::PanelBinding(View& view, vcl::TCustomPanel* panel, QWidget* parent)
    : Binding(view, panel, new CaptionFrame(parent)) {}

void PanelBinding::SyncOwn(std::string_view property) {
  const auto* panel = static_cast<const vcl::TCustomPanel*>(Control());
  auto* frame = static_cast<CaptionFrame*>(Widget());
  if (Is(property, "Bevel")) {
    // The outer bevel wins, and the inner one is used only when the outer is bvNone. The line
    // width is at least 1, so a BevelWidth of 0 still draws a line.
    const vcl::TBevelCut cut = panel->BevelOuter() != vcl::bvNone ? panel->BevelOuter() : panel->BevelInner();
    frame->setFrameStyle(cut == vcl::bvNone ? QFrame::NoFrame : QFrame::Panel | FrameShadowOf(cut));
    frame->setLineWidth(std::max(1, panel->BevelWidth()));
  }
  if (Is(property, "Text") || Is(property, "Alignment")) {
    // The caption is painted as text, so accelerator marks are stripped rather than shown.
    frame->SetCaption(viewtext::WithoutAccelerators(Text(panel->Caption())), AlignmentOf(panel->Alignment()));
  }
}

// Group box

GroupBoxBinding::GroupBoxBinding(View& view, vcl::TControl* groupBox, QWidget* parent)
    : Binding(view, groupBox, new QGroupBox(parent)) {}

void GroupBoxBinding::SyncOwn(std::string_view property) {
  if (Is(property, "Text")) static_cast<QGroupBox*>(Widget())->setTitle(Text(Control()->Caption()));
}

// Bevel

BevelBinding::BevelBinding(View& view, vcl::TControl* bevel, QWidget* parent)
    : Binding(view, bevel, new QFrame(parent)) {}

void BevelBinding::SyncOwn(std::string_view property) {
  if (!Is(property, "Bevel")) return;
  const auto* bevel = static_cast<const vcl::TBevel*>(Control());
  auto* frame = static_cast<QFrame*>(Widget());
  // Any style other than raised draws sunken.
  const int shadow = bevel->Style() == vcl::bsRaised ? QFrame::Raised : QFrame::Sunken;
  switch (bevel->Shape()) {
    case vcl::bsTopLine:
    case vcl::bsBottomLine:
      frame->setFrameStyle(QFrame::HLine | shadow);
      break;
    case vcl::bsLeftLine:
    case vcl::bsRightLine:
      frame->setFrameStyle(QFrame::VLine | shadow);
      break;
    case vcl::bsSpacer:
      frame->setFrameStyle(QFrame::NoFrame);
      break;
    default:
      // Any other shape draws as a full box.
      frame->setFrameStyle(QFrame::Box | shadow);
      break;
  }
}

// Page control

PageControlBinding::PageControlBinding(View& view, vcl::TPageControl* pages, QWidget* parent)
    : Binding(view, pages, new QFrame(parent)) {
  auto* frame = static_cast<QFrame*>(Widget());
  frame->setFrameStyle(QFrame::NoFrame);
  auto* bar = new QTabBar(frame);
  bar->setDrawBase(true);
  bar->setExpanding(false);
  TakeNoFocus(frame);
}

vcl::TPageControl* PageControlBinding::Pages() const { return static_cast<vcl::TPageControl*>(Control()); }

void PageControlBinding::SyncOwn(std::string_view property) {
  if (Is(property, "ActivePage")) SyncTabs();
}

QWidget* PageControlBinding::FocusWidget() const { return TabBarOf(Widget()); }

void PageControlBinding::SyncBounds() {
  Binding::SyncBounds();
  PlaceTabBar();
}

void PageControlBinding::PlaceTabBar() {
  QTabBar* bar = TabBarOf(Widget());
  // The bar spans the top of the frame at its preferred height, and it is raised so that sibling
  // widgets in the frame do not cover it.
  bar->setGeometry(0, 0, Widget()->width(), bar->sizeHint().height());
  bar->raise();
}

void PageControlBinding::SyncTabs() {
  const vcl::TPageControl* pages = Pages();
  QTabBar* bar = TabBarOf(Widget());
  // Signals are blocked so that removing and adding tabs raises none of the bar's signals; pages
  // are chosen through Mouse instead.
  const QSignalBlocker block(bar);
  while (bar->count() > 0) bar->removeTab(bar->count() - 1);
  for (int i = 0; i < pages->PageCount(); ++i) {
    const vcl::TTabSheet* page = pages->Pages(i);
    // A page with TabVisible off gets no tab, so tab and page indices differ, and each tab keeps
    // its page index as data. With pages 0 and 2 visible, tabs 0 and 1 carry the data 0 and 2.
    if (!page->TabVisible()) continue;
    const int tab = bar->addTab(viewtext::ToUnicode(page->Caption(), viewfont::CodePageOf(page->Font())));
    bar->setTabData(tab, i);
    if (page == pages->ActivePage()) bar->setCurrentIndex(tab);
  }
  // Placed again because the bar's preferred height may change with its tabs.
  PlaceTabBar();
}

bool PageControlBinding::Mouse(QMouseEvent* event, QWidget* receiver) {
  QTabBar* bar = TabBarOf(Widget());
  if (receiver != bar || event->button() != Qt::LeftButton) return Binding::Mouse(event, receiver);
  // The page is chosen on the press. All other left events on the bar are swallowed, so the bar
  // never switches tabs by itself.
  if (event->type() == QEvent::MouseButtonPress) {
    const int tab = bar->tabAt(event->position().toPoint());
    if (tab >= 0) {
      vcl::TPageControl* pages = Pages();
      const int page = bar->tabData(tab).toInt();
      TheView().Act([pages, page] { vcl::user::Choose(pages, page); });
    }
  }
  return true;
}

// Tab sheet

TabSheetBinding::TabSheetBinding(View& view, vcl::TControl* sheet, QWidget* parent)
    : Binding(view, sheet, new QWidget(parent)) {}

void TabSheetBinding::SyncOwn(std::string_view property) {
  if (!(Is(property, "Text") || Is(property, "TabVisible") || Is(property, "Visible"))) return;
  // Only a page control parent has tabs to refresh; a sheet anywhere else changes nothing.
  if (auto* pages = dynamic_cast<PageControlBinding*>(Parent())) pages->SyncTabs();
}

// Status bar

StatusBarBinding::StatusBarBinding(View& view, vcl::TControl* bar, QWidget* parent)
    : Binding(view, bar, new QFrame(parent)) {
  auto* layout = new QHBoxLayout(Widget());
  layout->setContentsMargins(2, 1, 2, 1);
  layout->setSpacing(2);
}

void StatusBarBinding::SyncOwn(std::string_view property) {
  if (!(Is(property, "Panels") || Is(property, "SimplePanel") || Is(property, "SimpleText"))) return;
  const auto* bar = static_cast<const vcl::TCustomStatusBar*>(Control());
  QWidget* widget = Widget();
  auto* layout = static_cast<QHBoxLayout*>(widget->layout());
  // Every label is rebuilt on each change, and deleting the old ones also takes them out of the
  // layout.
  for (QLabel* label : widget->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) delete label;
  auto add = [&](const std::string& text, int width, Qt::Alignment alignment) {
    auto* label = new QLabel(Text(text), widget);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(alignment | Qt::AlignVCenter);
    // A negative width means stretch: that label takes stretch 1 and fills the rest, while
    // fixed-width panels take stretch 0.
    if (width >= 0) label->setFixedWidth(width);
    layout->addWidget(label, width >= 0 ? 0 : 1);
  };
  if (bar->SimplePanel()) {
    // In simple mode only SimpleText shows, left aligned, across the whole bar.
    add(bar->SimpleText(), -1, Qt::AlignLeft);
  } else {
    const vcl::TStatusPanels* panels = bar->Panels();
    for (int i = 0; i < panels->Count(); ++i) {
      const vcl::TStatusPanel* panel = panels->Items(i);
      // The last panel takes the rest of the bar, as the system draws it.
      add(panel->Text(), i + 1 == panels->Count() ? -1 : panel->Width(), AlignmentOf(panel->Alignment()));
    }
  }
  TakeNoFocus(widget);
}

// Progress bar

ProgressBarBinding::ProgressBarBinding(View& view, vcl::TControl* bar, QWidget* parent)
    : Binding(view, bar, new QProgressBar(parent)) {
  auto* progress = static_cast<QProgressBar*>(Widget());
  progress->setRange(0, 100);
  progress->setTextVisible(false);
}

void ProgressBarBinding::SyncOwn(std::string_view property) {
  if (Is(property, "Position")) {
    const int position = static_cast<const vcl::TProgressBar*>(Control())->Position();
    // Positions are clamped to the fixed 0 to 100 range set in the constructor, so a position of
    // 130 shows a full bar.
    static_cast<QProgressBar*>(Widget())->setValue(std::clamp(position, 0, 100));
  }
}

// Image

ImageBinding::ImageBinding(View& view, vcl::TControl* image, QWidget* parent)
    : Binding(view, image, new QLabel(parent)) {}

void ImageBinding::SyncOwn(std::string_view property) {
  const auto* image = static_cast<const vcl::TImage*>(Control());
  auto* label = static_cast<QLabel*>(Widget());
  if (Is(property, "Picture") || Is(property, "Transparent")) {
    QPixmap pixmap;
    const vcl::TGraphic* graphic = image->Picture()->Graphic();
    // A JPEG keeps its encoded bytes and Qt decodes them, while a bitmap is copied pixel by pixel.
    // Any other graphic, or none, clears the picture with an empty pixmap.
    if (const auto* jpeg = dynamic_cast<const vcl::TJPEGImage*>(graphic)) {
      pixmap.loadFromData(reinterpret_cast<const uchar*>(jpeg->Data().data()),
                          static_cast<uint>(jpeg->Data().size()), "JPG");
    } else if (const auto* bitmap = dynamic_cast<const vcl::TBitmap*>(graphic)) {
      // The Transparent setting applies only to bitmaps.
      pixmap = QPixmap::fromImage(ImageOf(*bitmap, image->Transparent()));
    }
    label->setPixmap(pixmap);
  }
  if (Is(property, "Stretch")) label->setScaledContents(image->Stretch());
  if (Is(property, "Center"))
    label->setAlignment(image->Center() ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
}

// Date-time picker

DateTimePickerBinding::DateTimePickerBinding(View& view, vcl::TCommonCalendar* picker, QWidget* parent)
    : Binding(view, picker, new QDateTimeEdit(parent)) {
  auto* edit = static_cast<QDateTimeEdit*>(Widget());
  edit->setCalendarPopup(true);
  // A date picked in the calendar is the model's; the picker then shows what the model holds.
  QObject::connect(edit, &QDateTimeEdit::dateTimeChanged, edit, [this, picker](const QDateTime& value) {
    // Ignored while SyncOwn sets the date, since setDateTime also emits this signal.
    if (syncing_) return;
    View& view = TheView();
    const vcl::TDateTime picked = ModelDateTimeOf(value);
    view.Act([picker, picked] { vcl::user::PickDate(picker, picked); });
    // The binding is found again after Act, which may have removed it. The picker is then reset to
    // the model's date even when the model changed or refused the pick.
    if (Binding* self = view.Find(picker)) self->Sync("DateTime");
  });
}

void DateTimePickerBinding::SyncOwn(std::string_view property) {
  const auto* picker = static_cast<const vcl::TCommonCalendar*>(Control());
  auto* edit = static_cast<QDateTimeEdit*>(Widget());
  // syncing_ covers every change to the edit below, not only setDateTime.
  syncing_ = true;
  if (const auto* dated = dynamic_cast<const vcl::TDateTimePicker*>(picker)) {
    if (Is(property, "Format") || Is(property, "Kind")) {
      QString format = Text(dated->Format());
      // An empty format falls back by kind: a time picker shows HH:mm:ss and any other kind
      // yyyy-MM-dd.
      if (format.isEmpty())
        format = QString::fromLatin1(dated->Kind() == vcl::dtkTime ? "HH:mm:ss" : "yyyy-MM-dd");
      edit->setDisplayFormat(format);
      // Only the date kind keeps the calendar popup the constructor turned on.
      edit->setCalendarPopup(dated->Kind() == vcl::dtkDate);
    }
  }
  if (Is(property, "DateTime")) edit->setDateTime(DateTimeOf(picker->DateTime()));
  syncing_ = false;
}

bool DateTimePickerBinding::Mouse(QMouseEvent* event, QWidget* receiver) {
  if (event->button() == Qt::RightButton) return Binding::Mouse(event, receiver);
  // As with the combo box, a left press first focuses the control in the model, while the right
  // button takes the generic path.
  return FocusThenOpen(TheView(), static_cast<vcl::TWinControl*>(Control()), event);
}

}  // namespace qvview
