// Qt lays the window out in the screen's own pixels, which it already scales
// by the screen's whole-number factor: the zoom's step 1 is that scale.
#include "platform/qt/QtZoom.h"

#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <utility>

#include "platform/qt/QtMenuBar.h"

namespace kestrune::qt {

namespace {

ScreenRect ScreenRectOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// The screen the window is on; none before Qt knows one.
QRect MonitorOf(const QWidget& window) {
  const QScreen* shown_on = window.screen();
  return shown_on != nullptr ? shown_on->geometry() : QRect(0, 0, 0, 0);
}

}  // namespace

QtZoom::QtZoom(Parts parts, std::function<void(const std::string&)> report)
    : parts_(std::move(parts)), settings_(std::move(report)) {
  zoom_ = StartZoom(settings_.Load(), 1, Ask(zoom_).largest_step);
  // Kept full screen comes with the window's showing; until then, and for
  // leaving it, the window is laid out at its step.
  LayOut({zoom_.step, false});
}

ZoomLayout QtZoom::Ask(const WindowZoom& zoom) {
  const QMainWindow& window = parts_.window;
  ZoomLayoutRequest request;
  request.layout_width = parts_.client_size.width();
  request.layout_height = parts_.client_size.height();
  request.zoom = zoom;
  request.menu_bar = [this](int step) {
    return MenuBarAtStep{parts_.menu_bar.HeightAt(step, parts_.client_size.width() * step), false};
  };
  if (const QScreen* shown_on = window.screen()) {
    // The frame does not grow with the content.
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    request.frame_width = frame.width();
    request.frame_height = frame.height();
    request.work_area = ScreenRectOf(shown_on->availableGeometry());
    request.monitor = ScreenRectOf(shown_on->geometry());
  }
  return LayOutZoom(request);
}

void QtZoom::Command(ZoomCommand command) {
  const WindowZoom before = zoom_;
  zoom_ = ApplyZoom(zoom_, command, 1, Ask(zoom_).largest_step);
  if (zoom_ == before) return;
  if (zoom_.full_screen != before.full_screen) {
    if (zoom_.full_screen)
      EnterFullScreen();
    else
      LeaveFullScreen();
  } else if (!zoom_.full_screen) {
    LayOut(zoom_);
  }
  settings_.Save(zoom_);
}

void QtZoom::ShowAsKept() {
  if (zoom_.full_screen)
    EnterFullScreen();
  else
    parts_.window.show();
}

void QtZoom::LayOut(const WindowZoom& zoom) {
  const ZoomLayout layout = Ask(zoom);
  scale_ = layout.scale;
  const QSize client = parts_.client_size * scale_;
  const int bar_height = layout.menu_bar.height;
  // The content is the bar and the layout below it, at the rule's origin.
  parts_.content.setGeometry(layout.left, layout.top - bar_height, client.width(), bar_height + client.height());
  parts_.menu_bar.Place(scale_, QRect(0, 0, client.width(), bar_height));
  parts_.client.setGeometry(0, bar_height, client.width(), client.height());
  parts_.scale_views(scale_);
  if (!zoom.full_screen) parts_.stage.setFixedSize(layout.client_width, layout.client_height);
}

void QtZoom::EnterFullScreen() {
  QMainWindow& window = parts_.window;
  if (!window.isFullScreen()) normal_geometry_ = window.geometry();
  // The fixed size the layout gave the window and the stage would hold them
  // at the step's size.
  window.layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
  for (QWidget* widget : {static_cast<QWidget*>(&window), &parts_.stage}) {
    widget->setMinimumSize(0, 0);
    widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  LayOut(zoom_);
  window.showFullScreen();
  // A window manager makes the window cover the screen; without one (a bare
  // X server, a kiosk) nothing would, so the window takes the screen itself.
  window.setGeometry(MonitorOf(window));
}

void QtZoom::LeaveFullScreen() {
  QMainWindow& window = parts_.window;
  window.showNormal();
  if (parts_.fixed_size) window.layout()->setSizeConstraint(QLayout::SetFixedSize);
  LayOut(zoom_);
  // Where it was, by its client area: the frame's margins are the window
  // manager's, and may not be known again yet.
  if (normal_geometry_.isValid()) window.setGeometry(QRect(normal_geometry_.topLeft(), window.size()));
}

}  // namespace kestrune::qt
