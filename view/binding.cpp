/*
 * Maps model values to Qt ones (colours, alignment, cursors) and ties a model control to its
 * widget through Binding. The constructor names the widget and strips its focus, drops and context
 * menus, so input reaches the model through the binding. Sync applies one changed property, or all
 * of them when the property is empty, then hands the property to SyncOwn. Mouse turns presses into
 * model clicks through View::Act. The destructor hides the widget and frees it later.
 */
#include "view/binding.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <iterator>
#include <utility>

#include "vcl/graphics.h"
#include "vcl/input.h"
#include "vcl/menus.h"
#include "view/menus.h"
#include "view/view.h"
#include "view/viewfont.h"
#include "view/viewtext.h"

namespace qvview {

namespace {

// The application palette's role for each system colour index (clScrollBar 0 .. clInfoBk 24).
constexpr QPalette::ColorRole kSystemRoles[] = {
    QPalette::Button,
    QPalette::Window,
    QPalette::Highlight,
    QPalette::Mid,
    QPalette::Window,
    QPalette::Base,
    QPalette::Shadow,
    QPalette::WindowText,
    QPalette::Text,
    QPalette::HighlightedText,
    QPalette::Window,
    QPalette::Window,
    QPalette::Dark,
    QPalette::Highlight,
    QPalette::HighlightedText,
    QPalette::Button,
    QPalette::Dark,
    QPalette::PlaceholderText,
    QPalette::ButtonText,
    QPalette::Text,
    QPalette::Light,
    QPalette::Shadow,
    QPalette::Midlight,
    QPalette::ToolTipText,
    QPalette::ToolTipBase,
};

}  // namespace

QColor ColorOf(vcl::TColor color) {
  // An invalid QColor tells callers to keep what the widget already has.
  if (color == vcl::clNone || color == vcl::clDefault) return {};
  const auto bits = static_cast<uint32_t>(color);
  // With the high bit set, the low 16 bits index the table of palette roles; an index past the
  // table gives an invalid colour.
  if ((bits & 0x80000000u) != 0) {
    const uint32_t index = bits & 0xFFFFu;
    if (index >= std::size(kSystemRoles)) return {};
    return QApplication::palette().color(QPalette::Active, kSystemRoles[index]);
  }
  // Otherwise the low byte is red, the next is green and the third is blue: 0x00804020 gives red
  // 0x20, green 0x40, blue 0x80.
  return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                static_cast<int>((bits >> 16) & 0xFF));
}

bool InScrollBar(const QWidget* widget) {
  // The walk stops at the enclosing window, so a scroll bar in an outer window does not count.
  for (const QWidget* w = widget; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
    if (qobject_cast<const QScrollBar*>(w) != nullptr) return true;
  }
  return false;
}

Qt::Alignment AlignmentOf(vcl::TAlignment alignment) {
  switch (alignment) {
    case vcl::taRightJustify:
      return Qt::AlignRight;
    case vcl::taCenter:
      return Qt::AlignHCenter;
    default:
      // Every other value, left justification included, maps to left.
      return Qt::AlignLeft;
  }
}

void TakeNoFocus(QWidget* widget) {
  widget->setFocusPolicy(Qt::NoFocus);
  widget->setAcceptDrops(false);
  widget->setContextMenuPolicy(Qt::NoContextMenu);
  // Only children that exist now are covered; widgets added later keep their own policies.
  for (QWidget* inner : widget->findChildren<QWidget*>()) {
    inner->setFocusPolicy(Qt::NoFocus);
    inner->setAcceptDrops(false);
    inner->setContextMenuPolicy(Qt::NoContextMenu);
  }
}

void DrawFocusFrame(QWidget* widget) {
  QStyleOptionFrame option;
  option.initFrom(widget);
  option.rect = widget->rect();
  option.lineWidth = 1;
  option.state |= QStyle::State_HasFocus | QStyle::State_Sunken;
  // This paints on the widget itself, so it belongs in the widget's paint event.
  QPainter painter(widget);
  widget->style()->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter, widget);
}

Binding::Binding(View& view, vcl::TControl* control, QWidget* widget)
    : view_(view), control_(control), widget_(widget) {
  widget->setObjectName(viewtext::ToUnicode(control->Name()));
  TakeNoFocus(widget);
}

Binding::~Binding() {
  if (widget_ == nullptr) return;
  widget_->hide();
  // deleteLater defers the delete to the event loop, so a binding freed while its widget handles
  // an event does not free that widget under it.
  widget_->deleteLater();
}

void Binding::Sync(std::string_view property) {
  if (widget_ == nullptr) return;
  // A font of another character set draws the texts of another code page: everything again.
  if (const unsigned codePage = CodePage(); codePage != codePage_) {
    // The first code page seen only records it; a later change forces a full sync.
    if (codePage_ != 0) property = {};
    codePage_ = codePage;
  }
  if (Is(property, "Bounds")) SyncBounds();
  if (Is(property, "Visible")) SyncVisible();
  if (Is(property, "Enabled")) widget_->setEnabled(control_->Enabled());
  if (property.empty() || property == "Font" || property == "Color") SyncLook();
  if (Is(property, "Cursor")) SyncCursor();
  // Reordering a control restacks all of its parent's children.
  if (property == "Order" && parent_ != nullptr) parent_->Restack();
  SyncOwn(property);
}

void Binding::SyncBounds() {
  // A negative width or height becomes 0.
  widget_->setGeometry(control_->Left(), control_->Top(), std::max(0, control_->Width()),
                       std::max(0, control_->Height()));
}

void Binding::SyncVisible() {
  if (!control_->Visible()) {
    widget_->setVisible(false);
    return;
  }
  // A child that was never hidden shows with its parent; one that was, or whose parent shows
  // already, is shown.
  if (!widget_->isHidden()) return;
  const QWidget* parent = widget_->parentWidget();
  // Both hiding and showing set the explicit flag, so a control hidden by the model and made
  // visible again always passes here.
  if (widget_->testAttribute(Qt::WA_WState_ExplicitShowHide) || (parent != nullptr && parent->isVisible()))
    widget_->setVisible(true);
}

void Binding::SyncLook() {
  // Set only where the model differs from what the widget has (its parent's, the application's):
  // each font or palette set is passed on to everything inside the widget.
  const QFont font = viewfont::FontOf(control_->Font());
  if (widget_->font() != font) widget_->setFont(font);
  const QPalette& current = widget_->palette();
  QPalette palette = current;
  // The model's colours are those of the enabled state (active and inactive window); the disabled
  // state's text and system colours stay the style's. A plain background colour is the
  // control's own in every state.
  const QColor text = ColorOf(control_->Font()->Color());
  if (text.isValid()) {
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(group, role, text);
    }
  }
  const QColor background = ColorOf(control_->Color());
  if (background.isValid()) {
    // The disabled state keeps the style's colour only for a system colour.
    const bool system = (static_cast<uint32_t>(control_->Color()) & 0x80000000u) != 0;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      if (group != QPalette::Disabled || !system) palette.setColor(group, BackgroundRole(), background);
    }
  }
  // Comparing first avoids setting a palette, which would be passed on to every child.
  if (!(palette == current)) widget_->setPalette(palette);
  if (widget_->autoFillBackground() != FillsBackground()) widget_->setAutoFillBackground(FillsBackground());
}

void Binding::SyncCursor() {
  static constexpr struct {
    vcl::TCursor cursor;
    Qt::CursorShape shape;
  } kCursors[] = {
      {vcl::crHandPoint, Qt::PointingHandCursor},
      {vcl::crIBeam, Qt::IBeamCursor},
      {vcl::crHourGlass, Qt::WaitCursor},
      {vcl::crArrow, Qt::ArrowCursor},
  };
  for (const auto& pair : kCursors) {
    if (pair.cursor == control_->Cursor()) {
      widget_->setCursor(pair.shape);
      return;
    }
  }
  // Any cursor not in the table falls back here too.
  widget_->unsetCursor();  // crDefault: the widget's own
}

unsigned Binding::CodePage() const { return viewfont::CodePageOf(control_->Font()); }

QString Binding::Text(std::string_view bytes) const { return viewtext::ToUnicode(bytes, CodePage()); }

void Binding::Restack() {
  auto* container = dynamic_cast<vcl::TWinControl*>(control_);
  if (container == nullptr) return;
  // Each child is raised in model order, so later controls end up above earlier ones; controls
  // without a binding or widget are skipped.
  for (int i = 0; i < container->ControlCount(); ++i) {
    if (Binding* child = view_.Find(container->Controls(i))) {
      if (child->Widget() != nullptr) child->Widget()->raise();
    }
  }
}

bool Binding::Mouse(QMouseEvent* event, QWidget* receiver) {
  // An action may free the control and so this binding: nothing of it is touched after one.
  vcl::TControl* control = control_;
  View& view = view_;
  // Scroll bar events go back to Qt so the scroll bar works by itself.
  if (InScrollBar(receiver)) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (event->button() == Qt::LeftButton) pressed_ = true;
      // Presses of any button are consumed; only a left press arms a click.
      return true;
    case QEvent::MouseButtonDblClick:
      if (event->button() != Qt::LeftButton) return true;
      pressed_ = false;
      // Swallowing the release that follows a double click keeps it from also firing a single
      // click.
      swallowRelease_ = true;
      view.Act([control] { vcl::user::DoubleClick(control); });
      return true;
    case QEvent::MouseButtonRelease:
      if (event->button() == Qt::RightButton) {
        view.Act([control] { vcl::user::RightClick(control); });
        // The binding is looked up again because the right click may have freed it.
        if (Binding* self = view.Find(control)) self->PopupMenu(receiver);
        return true;
      }
      if (event->button() != Qt::LeftButton) return true;
      // A release counts only after a left press on this widget that no double click consumed.
      if (std::exchange(swallowRelease_, false) || !std::exchange(pressed_, false)) return true;
      // Releasing outside the widget cancels the click.
      if (!receiver->rect().contains(event->position().toPoint())) return true;
      view.Act([control] { vcl::user::Click(control); });
      return true;
    default:
      // Non-mouse events pass on to Qt.
      return false;
  }
}

void Binding::PopupMenu(QWidget* receiver) {
  vcl::TPopupMenu* menu = control_->PopupMenu();
  // A menu is shown only when one is assigned and AutoPopup is on.
  if (menu == nullptr || !menu->AutoPopup()) return;
  RunPopupMenu(view_, menu, receiver, CodePage());
}

}  // namespace qvview
