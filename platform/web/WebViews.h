// The page's side of the components that change while the game runs: the
// window's title, the playfield canvas, the labels and the timers. Each is the component's peer
// and forwards its changes to the page.
#pragma once

#include <cstdint>

#include "platform/Component.h"

class TForm;
class TImage;
class TLabel;
class TTimer;

namespace kestrune::web {

// An image as a canvas: each new picture is handed to the page at once.
class WebImageView final : public PeerOf<TImage> {
 public:
  WebImageView(TImage& image, int id);
  void Changed() override;
  TImage* Image() const { return component(); }

 private:
  int id_;
};

// A label: its element shows each new caption and, sized to its text, grows
// and shrinks with it.
class WebLabelView final : public PeerOf<TLabel> {
 public:
  WebLabelView(TLabel& label, int id);
  void Changed() override;

 private:
  int id_;
};

// The window: its title follows the form's caption, as the page's title and
// the window's name.
class WebFormView final : public PeerOf<TForm> {
 public:
  explicit WebFormView(TForm& form);
  void Changed() override;
};

// A timer: the page's setTimeout, armed afresh whenever the timer is switched
// on or its interval changes, and again after each tick while it stays on.
class WebTimer final : public PeerOf<TTimer> {
 public:
  WebTimer(TTimer& timer, int id);
  ~WebTimer() override;
  void Changed() override;
  // Called when the page's timeout for this timer has run out.
  void Due();
  // No more ticks, whatever the component says (the program has ended).
  void Stop();

 private:
  void ComponentGone() override { Stop(); }

  int id_;
  // Counts Changed() calls, so Due() can see whether the tick itself re-armed
  // the timer (the game stops and restarts it around every frame).
  std::uint64_t changes_ = 0;
  bool stopped_ = false;
};

}  // namespace kestrune::web
