// What the player's keyboard layout prints on each key: asked of the X
// server's keymap through libxkbcommon on X11; on Wayland, or where that
// fails, what the key events have shown so far (each key's text unshifted).
#pragma once

#include <QObject>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "controls/KeyPlace.h"

struct xkb_context;
struct xkb_keymap;

namespace kestrune::qt {

class QtKeyLabels final : public QObject {
 public:
  // Watches the application's key events from now on, to learn from them.
  QtKeyLabels();
  ~QtKeyLabels() override;

  // Reads the X server's keymap and its layout in use afresh, where the
  // program is on X11: the player may have switched layouts since.
  void Refresh();

  // The label of the key at place, or none where neither the keymap nor a
  // key event has told it.
  std::optional<std::string> Label(controls::KeyPlace place) const;

  // Learns a key's label from a key event's place and its text, as pressed
  // without modifiers; other presses teach nothing.
  void Learn(controls::KeyPlace place, const std::string& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct XkbFree {
    void operator()(xkb_context* context) const;
    void operator()(xkb_keymap* keymap) const;
  };
  std::unique_ptr<xkb_context, XkbFree> context_;
  std::unique_ptr<xkb_keymap, XkbFree> keymap_;
  unsigned layout_ = 0;  // the keymap's layout (xkb's group) in use
  std::map<controls::KeyPlace, std::string> learned_;
};

}  // namespace kestrune::qt
