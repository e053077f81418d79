// Key labels from libxkbcommon (the X server's keymap, read over Qt's own
// xcb connection) or from the key events seen.
#include "platform/qt/QtKeyLabels.h"

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <array>
#include <cstddef>

#include "platform/qt/QtKeyPlaces.h"

namespace kestrune::qt {

namespace {

// The XKB protocol's event kinds and where a state event holds its
// effective group, written here since xcb's xkb.h is no C++ (a member is
// named "explicit").
constexpr std::uint8_t kNewKeyboardNotify = 0;
constexpr std::uint8_t kMapNotify = 1;
constexpr std::uint8_t kStateNotify = 2;
constexpr std::size_t kXkbKindByte = 1;
constexpr std::size_t kStateGroupByte = 13;

}  // namespace

void QtKeyLabels::XkbFree::operator()(xkb_context* context) const { xkb_context_unref(context); }
void QtKeyLabels::XkbFree::operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }

QtKeyLabels::QtKeyLabels() {
  QCoreApplication::instance()->installEventFilter(this);
  QCoreApplication::instance()->installNativeEventFilter(this);
}

QtKeyLabels::~QtKeyLabels() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

void QtKeyLabels::Refresh() {
  stale_ = false;
  keymap_.reset();
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return;
  std::uint8_t xkb_event = 0;
  if (xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                  XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &xkb_event, nullptr) != 1)
    return;
  xkb_event_ = xkb_event;
  const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
  if (device < 0) return;
  if (!context_) context_.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
  if (!context_) return;
  keymap_.reset(xkb_x11_keymap_new_from_device(context_.get(), connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS));
  if (!keymap_) return;
  // The layout in use now; the keys are named as they type without modifiers in it.
  xkb_state* state = xkb_x11_state_new_from_device(keymap_.get(), connection, device);
  layout_ = state != nullptr ? xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE) : 0;
  xkb_state_unref(state);
}

std::optional<std::string> QtKeyLabels::Label(controls::KeyPlace place) {
  if (stale_) Refresh();
  if (keymap_) {
    if (const std::optional<std::uint32_t> keycode = ScanCodeOfKeyPlace(place)) {
      const xkb_keysym_t* syms = nullptr;
      if (xkb_keymap_key_get_syms_by_level(keymap_.get(), *keycode, layout_, 0, &syms) >= 1) {
        std::array<char, 8> utf8{};
        const int size = xkb_keysym_to_utf8(syms[0], utf8.data(), utf8.size());
        // 0 for a keysym without a character (a dead key's is one).
        if (size > 1) return std::string(utf8.data());
      }
    }
  }
  const auto learned = learned_.find(place);
  if (learned == learned_.end()) return std::nullopt;
  return learned->second;
}

void QtKeyLabels::Learn(controls::KeyPlace place, const std::string& text) {
  if (!text.empty()) learned_[place] = text;
}

bool QtKeyLabels::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto& key = *static_cast<QKeyEvent*>(event);
    // Shift, AltGr and the others type another character than the key's own.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier && !key.text().isEmpty() && key.text().at(0).isPrint())
      if (const std::optional<controls::KeyPlace> place = KeyPlaceOfScanCode(key.nativeScanCode()))
        Learn(*place, key.text().toStdString());
  }
  return QObject::eventFilter(watched, event);
}

bool QtKeyLabels::nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) {
  // Qt asks the server for these XKB events for its own keyboard; we only listen.
  if (xkb_event_ == 0 || type != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7F) != xkb_event_) return false;
  const auto* bytes = static_cast<const std::uint8_t*>(message);
  switch (bytes[kXkbKindByte]) {
    case kNewKeyboardNotify:
    case kMapNotify: stale_ = true; break;
    // The player switched layouts, or only pressed a modifier: the group says which.
    case kStateNotify: layout_ = bytes[kStateGroupByte]; break;
    default: break;
  }
  return false;
}

}  // namespace kestrune::qt
