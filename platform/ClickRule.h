// When a press and a release of the pointer's main button click an image: the
// one rule every back-end feeds with its own pointer events.
#pragma once

#include <optional>

// Each back-end names its images by a number of its own choosing (a view's
// index, a canvas id; a back-end with one view per tracker uses 0).
//
// A click is a press over an image and a release over that same image. The
// second press of a double click gives none, nor does the release after it;
// the press after that starts afresh. While the button is held, the pressed
// image gets every move, wherever the pointer goes, until the release.
class ClickRule {
 public:
  // The main button went down over image; second_of_double where the system
  // counts this press as the second of a double click.
  void Press(int image, bool second_of_double);

  // Which image a move over under (none where the pointer is over no image)
  // goes to: the pressed one while the button is held, else the one under it.
  std::optional<int> MoveGoesTo(std::optional<int> under) const;

  // The main button came up, over the pressed image or not: the image to
  // click, if any. Ends the press either way.
  std::optional<int> Release(bool over_pressed_image);

  // The press ends without a click: the window lost the pointer (a box
  // opened over it, the capture was taken away).
  void Cancel();

  // The image held pressed, if any.
  std::optional<int> Pressed() const { return pressed_; }

 private:
  std::optional<int> pressed_;
  bool clicks_ = false;  // false for the second press of a double click
};

// Counts double clicks where the system does not (the browser gives a press
// and its time, no count): a press within kDoubleClickMs of the one before
// and at most kDoubleClickDistance layout pixels from it, either way, is the
// second of a double click. The press after a second one starts afresh.
class DoubleClickCounter {
 public:
  static constexpr double kDoubleClickMs = 500;
  static constexpr int kDoubleClickDistance = 2;

  // The main button went down at time_ms (any clock that only goes forward),
  // over layout pixel x, y: whether this is the second press of a double click.
  bool IsSecondPress(double time_ms, int x, int y);

 private:
  struct Press {
    double time_ms;
    int x;
    int y;
  };
  std::optional<Press> first_;  // the press a second one would pair with
};
