// Qt lays the window out in the screen's own pixels, which it already scales
// by the screen's whole-number factor: the zoom's step 1 is that scale.
#include "platform/qt/QtZoom.h"

#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "platform/qt/QtMenuBar.h"

namespace kestrune::qt {

namespace {

ScreenRect ScreenRectOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

}  // namespace

QtZoom::QtZoom(Parts parts, std::function<void(const std::string&)> report)
    : parts_(std::move(parts)), settings_(std::move(report)) {
  LayOut(1);
  zoom_ = StartZoom(settings_.Load(), 1, LargestStep());
  if (zoom_.step != 1) LayOut(zoom_.step);
}

void QtZoom::Command(ZoomCommand command) {
  const WindowZoom before = zoom_;
  zoom_ = ApplyZoom(zoom_, command, 1, LargestStep());
  if (zoom_ == before) return;
  if (zoom_.full_screen != before.full_screen) {
    if (zoom_.full_screen)
      EnterFullScreen();
    else
      LeaveFullScreen();
  } else if (!zoom_.full_screen) {
    LayOut(zoom_.step);
  }
  settings_.Save(zoom_);
}

void QtZoom::ShowAsKept() {
  if (zoom_.full_screen)
    EnterFullScreen();
  else
    parts_.window.show();
}

void QtZoom::LayOut(int scale) {
  scale_ = scale;
  const QSize client = parts_.client_size * scale;
  const int menu_height = parts_.menu_bar.LayOut(scale, client.width());
  parts_.client.setGeometry(0, menu_height, client.width(), client.height());
  parts_.scale_views(scale);
  parts_.content.resize(client.width(), menu_height + client.height());
  if (zoom_.full_screen) {
    CentreContent();
  } else {
    parts_.content.move(0, 0);
    parts_.stage.setFixedSize(parts_.content.size());
  }
}

QSize QtZoom::ContentAtStep1() const {
  // The menu bar as tall as it is now, shrunk back.
  const int menu_height = parts_.content.height() - parts_.client.height();
  return {parts_.client_size.width(), parts_.client_size.height() + menu_height / std::max(1, scale_)};
}

int QtZoom::LargestStep() const {
  const QScreen* shown_on = parts_.window.screen();
  if (shown_on == nullptr) return 1;
  // The frame does not grow with the content: what is left of the work area
  // without it is the room for the content.
  const QRect area = shown_on->availableGeometry();
  const QSize frame = parts_.window.frameGeometry().size() - parts_.window.geometry().size();
  const ScreenRect room{area.x(), area.y(), area.width() - frame.width(), area.height() - frame.height()};
  const QSize content = ContentAtStep1();
  return LargestZoomThatFits(content.width(), content.height(), room);
}

void QtZoom::EnterFullScreen() {
  QMainWindow& window = parts_.window;
  if (!window.isFullScreen()) normal_geometry_ = window.geometry();
  const QScreen* shown_on = window.screen();
  const QRect whole = shown_on != nullptr ? shown_on->geometry() : QRect(0, 0, 0, 0);
  const QSize content = ContentAtStep1();
  const FullScreenLayout full = FullScreenPlacement(content.width(), content.height(), ScreenRectOf(whole));
  // The fixed size the layout gave the window and the stage would hold them
  // at the step's size.
  window.layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
  for (QWidget* widget : {static_cast<QWidget*>(&window), &parts_.stage}) {
    widget->setMinimumSize(0, 0);
    widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  LayOut(full.scale);
  window.showFullScreen();
  // A window manager makes the window cover the screen; without one (a bare
  // X server, a kiosk) nothing would, so the window takes the screen itself.
  window.setGeometry(whole);
}

void QtZoom::LeaveFullScreen() {
  QMainWindow& window = parts_.window;
  window.showNormal();
  if (parts_.fixed_size) window.layout()->setSizeConstraint(QLayout::SetFixedSize);
  LayOut(zoom_.step);
  // Where it was, by its client area: the frame's margins are the window
  // manager's, and may not be known again yet.
  if (normal_geometry_.isValid()) window.setGeometry(QRect(normal_geometry_.topLeft(), window.size()));
}

void QtZoom::CentreContent() {
  if (!zoom_.full_screen) return;
  QWidget& stage = parts_.stage;
  QWidget& content = parts_.content;
  content.move((stage.width() - content.width()) / 2, (stage.height() - content.height()) / 2);
}

}  // namespace kestrune::qt
