/*
 * Shows each tracked tooltip window as a frameless, translucent top-level widget shaped like a
 * balloon. Balloons maps each window handle to a guarded pointer to its widget. On each change,
 * Changed reads the platform's tooltip state and then creates, refills, moves, hides or discards
 * that widget. Show lays out the icon, title and text. paintEvent draws the box and stem as one
 * outline.
 */
#include "view/balloon.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QWidget>

#include "platform/tooltip.h"
#include "view/viewtext.h"

namespace qvview {

namespace {

constexpr int kStem = 12;   // the stem's height
constexpr int kInset = 16;  // where the stem stands from the balloon's left edge

// A balloon: a rounded box above a stem whose tip is the widget's top-left corner plus kInset.
class BalloonWidget : public QWidget {
 public:
  BalloonWidget() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("qvBalloon"));
    // The area outside the painted outline stays see-through, so the rounded corners and the space
    // beside the stem show what lies below.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* grid = new QGridLayout(this);
    // The top margin leaves room for the stem above the box.
    grid->setContentsMargins(10, kStem + 8, 10, 8);
    icon_ = new QLabel(this);
    title_ = new QLabel(this);
    text_ = new QLabel(this);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    text_->setWordWrap(true);
    // Plain text, so markup in the tooltip's texts is shown as it stands.
    text_->setTextFormat(Qt::PlainText);
    title_->setTextFormat(Qt::PlainText);
    title_->setObjectName(QStringLiteral("qvBalloonTitle"));
    text_->setObjectName(QStringLiteral("qvBalloonText"));
    grid->addWidget(icon_, 0, 0, Qt::AlignTop);
    grid->addWidget(title_, 0, 1);
    grid->addWidget(text_, 1, 0, 1, 2);
  }

  void Show(const platform::TooltipState& state, QPoint offset, unsigned codePage) {
    static constexpr QStyle::StandardPixmap kIcons[] = {
        QStyle::SP_CustomBase, QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning,
        QStyle::SP_MessageBoxCritical};
    // The icon table is read only for values in this range.
    const bool hasIcon = state.icon > platform::TTI_NONE && state.icon <= platform::TTI_ERROR;
    icon_->setPixmap(hasIcon ? style()->standardIcon(kIcons[state.icon]).pixmap(16, 16) : QPixmap());
    icon_->setVisible(hasIcon);
    title_->setText(viewtext::ToUnicode(state.title, codePage));
    title_->setVisible(!state.title.empty());
    text_->setText(viewtext::ToUnicode(state.text, codePage));
    // A maximum width of 0 or less leaves the text unbounded.
    text_->setMaximumWidth(state.maxWidth > 0 ? state.maxWidth : QWIDGETSIZE_MAX);
    // Sizing comes before the move so the widget fits the new texts before it is placed.
    adjustSize();
    // The stem's tip sits at kInset from the left, so shifting by kInset puts it on the tracked
    // point. For example, point (200, 100) with offset (50, 30) places the widget at (234, 130),
    // with the tip at (250, 130).
    move(state.x + offset.x() - kInset, state.y + offset.y());
    show();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel insets keep the 1-pixel antialiased outline sharp inside the widget.
    path.addRoundedRect(QRectF(0.5, kStem + 0.5, width() - 1.0, height() - kStem - 1.0), 6, 6);
    QPainterPath stem;
    // The triangle's base at kStem + 1 overlaps the box's top edge, so the union is one closed
    // outline.
    stem.moveTo(kInset, 0.5);
    stem.lineTo(kInset - 6, kStem + 1);
    stem.lineTo(kInset + 10, kStem + 1);
    stem.closeSubpath();
    path = path.united(stem);
    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.setBrush(palette().color(QPalette::ToolTipBase));
    painter.drawPath(path);
  }

 private:
  QLabel* icon_;
  QLabel* title_;
  QLabel* text_;
};

}  // namespace

Balloons::~Balloons() {
  // A QPointer whose widget has already been destroyed yields null, and deleting null does
  // nothing.
  for (auto& [window, balloon] : balloons_) delete balloon.data();
}

void Balloons::Changed(platform::HWND window, QPoint offset, unsigned codePage) {
  platform::TooltipState state;
  const bool exists = platform::GetTooltipState(window, &state) != platform::FALSE;
  auto it = balloons_.find(window);
  if (!exists || !state.active) {
    // The tip is down, or its window is gone.
    if (it == balloons_.end()) return;
    if (it->second != nullptr) it->second->hide();
    // A tip that is only down keeps its widget for reuse; a window that is gone loses its entry,
    // and its widget is freed later by the event loop.
    if (!exists) {
      if (it->second != nullptr) it->second->deleteLater();
      balloons_.erase(it);
    }
    return;
  }
  if (it == balloons_.end() || it->second == nullptr)
    it = balloons_.insert_or_assign(window, new BalloonWidget()).first;
  static_cast<BalloonWidget*>(it->second.data())->Show(state, offset, codePage);
}

}  // namespace qvview
