// The main window's size: its zoom steps, full screen and back, the content
// laid out where the zoom-layout rule puts it, and the zoom kept between runs.
#pragma once

#include <QRect>
#include <QSize>
#include <functional>
#include <string>

#include "platform/WindowZoom.h"
#include "platform/ZoomLayout.h"
#include "platform/qt/QtSettings.h"

class QMainWindow;
class QWidget;

namespace kestrune::qt {

class QtMenuBar;

class QtZoom {
 public:
  // The window's parts that the zoom sizes and places; they outlive it.
  struct Parts {
    QMainWindow& window;
    QWidget& stage;    // the whole window below its frame, in the form's colour
    QWidget& content;  // the menu bar and the client area, on the stage
    QtMenuBar& menu_bar;
    QWidget& client;
    QSize client_size;                           // the form's client area at step 1
    bool fixed_size;                             // the window keeps its step's size (every border but bsSizeable)
    std::function<void(int scale)> scale_views;  // every view of the client area
  };

  // Lays the content out at the zoom the last run kept, where it still fits;
  // report hears each line of trouble with the kept zoom.
  QtZoom(Parts parts, std::function<void(const std::string&)> report);

  // Shows the window as the last run left it: full screen, or at its step.
  void ShowAsKept();
  // Does what a zoom key does: a step larger or smaller, the screen's own
  // scale, full screen and back; keeps the new zoom for the next run.
  void Command(ZoomCommand command);

  // The zoom as kept, and the scale the content is shown at now (the full
  // screen's in full screen).
  const WindowZoom& Kept() const { return zoom_; }
  int Scale() const { return scale_; }

 private:
  // What the zoom-layout rule says for zoom on the window's screen now.
  ZoomLayout Ask(const WindowZoom& zoom);
  // Shows everything as the rule says for zoom.
  void LayOut(const WindowZoom& zoom);
  void EnterFullScreen();
  void LeaveFullScreen();

  Parts parts_;
  QtSettings settings_;
  WindowZoom zoom_;
  int scale_ = 1;
  QRect normal_geometry_;  // the window's place and size before full screen
};

}  // namespace kestrune::qt
