// What the player's keyboard layout prints on each key: asked of the X
// server's keymap through libxkbcommon on X11, read again once the server
// says the keymap changed, and in the layout (xkb's group) in use; on
// Wayland, or where that fails, what the key events have shown so far (each
// key's text unshifted).
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "controls/KeyPlace.h"

struct xkb_context;
struct xkb_keymap;

namespace kestrune::qt {

class QtKeyLabels final : public QObject, public QAbstractNativeEventFilter {
 public:
  // Watches the application's key events from now on, to learn from them,
  // and the X server's word of keymap changes.
  QtKeyLabels();
  ~QtKeyLabels() override;

  // The label of the key at place, or none where neither the keymap nor a
  // key event has told it. The keymap is read on the first call, and again
  // on the first after the server said it changed.
  std::optional<std::string> Label(controls::KeyPlace place);

  // Learns a key's label from a key event's place and its text, as pressed
  // without modifiers; other presses teach nothing.
  void Learn(controls::KeyPlace place, const std::string& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  // Reads the X server's keymap and its layout in use, where the program is on X11.
  void Refresh();

  struct XkbFree {
    void operator()(xkb_context* context) const;
    void operator()(xkb_keymap* keymap) const;
  };
  std::unique_ptr<xkb_context, XkbFree> context_;
  std::unique_ptr<xkb_keymap, XkbFree> keymap_;
  unsigned layout_ = 0;         // the keymap's layout (xkb's group) in use
  bool stale_ = true;           // the keymap is to be read (again)
  std::uint8_t xkb_event_ = 0;  // the code of the server's XKB events; 0 before they are known
  std::map<controls::KeyPlace, std::string> learned_;
};

}  // namespace kestrune::qt
