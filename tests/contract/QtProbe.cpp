// The contract's probe for the Qt back-end, on Qt's offscreen platform: reads
// the widgets the back-end made for each component, and acts on them as a
// person would (a menu action triggered, a message box's OK clicked, clicks
// and keys sent as Qt's own events to the widget under them or with the focus).
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "BackendProbe.h"
#include "controls/KeyPlace.h"
#include "controls/Keys.h"
#include "platform/Application.h"
#include "platform/KeptBindings.h"
#include "platform/qt/QtControlsWindow.h"
#include "platform/qt/QtHelpWindow.h"
#include "platform/qt/QtImageView.h"
#include "platform/qt/QtLabelView.h"
#include "platform/qt/QtSettings.h"
#include "platform/qt/QtTimer.h"
#include "platform/qt/QtWindow.h"
#include "tests/support/QtKeyAtPlace.h"
#include "tests/support/ScratchSettings.h"

namespace kestrune::contract {
namespace {

TColor ToTColor(const QColor& c) {
  return RGB(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
             static_cast<std::uint8_t>(c.blue()));
}

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

template <typename View, typename Component>
View& ViewOf(const Component& component) {
  auto* view = dynamic_cast<View*>(component.Peer());
  if (view == nullptr) throw std::logic_error("the Qt back-end made no view for " + component.Name);
  return *view;
}

template <typename W>
W* TopLevel() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* found = dynamic_cast<W*>(widget); found != nullptr && found->isVisible()) return found;
  return nullptr;
}

ShownRect RectOf(const QRect& r) { return {r.left(), r.top(), r.width(), r.height()}; }

// The Qt key a keyboard sends for a code of controls/Keys.h; letters, digits
// and Space go as the characters they type.
struct KeyPress {
  Qt::Key key = Qt::Key_unknown;
  char text = 0;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;  // the keypad's keys say so
};

KeyPress KeyFor(int code) {
  using namespace kestrune::controls;
  if (code >= 'A' && code <= 'Z') return {static_cast<Qt::Key>(code), static_cast<char>(code - 'A' + 'a')};
  if ((code >= '0' && code <= '9') || code == kKeySpace) return {static_cast<Qt::Key>(code), static_cast<char>(code)};
  // clang-format off
  struct Row { int code; Qt::Key key; };
  constexpr Row rows[] = {
    {kKeyLeft, Qt::Key_Left}, {kKeyRight, Qt::Key_Right}, {kKeyEnter, Qt::Key_Return}, {kKeyPause, Qt::Key_Pause},
    {kKeyEscape, Qt::Key_Escape}, {kKeyTab, Qt::Key_Tab}, {0x7B, Qt::Key_F12},
    {kKeyPlus, Qt::Key_Equal}, {kKeyMinus, Qt::Key_Minus}, {kKeyF11, Qt::Key_F11},
  };
  // clang-format on
  for (const Row& row : rows)
    if (row.code == code) return {row.key, 0};
  if (code == kKeyPadPlus) return {Qt::Key_Plus, 0, Qt::KeypadModifier};
  if (code == kKeyPadMinus) return {Qt::Key_Minus, 0, Qt::KeypadModifier};
  throw std::logic_error("the Qt probe has no key for code " + std::to_string(code));
}

class QtProbe final : public BackendProbe {
 public:
  void Show(TForm& form) override {
    Application->Backend().Show(form);
    window_ = TopLevel<qt::QtWindow>();
    if (window_ == nullptr) throw std::logic_error("the Qt back-end showed no window");
    if (!QTest::qWaitForWindowExposed(window_)) throw std::logic_error("the window was never exposed");
  }

  ShownLabel Label(const TLabel& label) override {
    const auto& view = ViewOf<qt::QtLabelView>(label);
    const QFont font = view.font();
    return {Utf8(view.Text()),
            view.x(),
            view.y(),
            {Utf8(font.families().value(0)), font.pixelSize(), font.bold()},
            ToTColor(view.TextColor()),
            ToTColor(view.Background())};
  }

  std::vector<ShownMenuEntry> Menu() override {
    std::vector<ShownMenuEntry> shown;
    for (QAction* action : Actions()) {
      const bool on_bar = window_->MenuBar()->actions().contains(action);
      TMenuEntry::Kind kind = TMenuEntry::Kind::Item;
      if (on_bar)
        kind = action->menu() != nullptr ? TMenuEntry::Kind::Submenu : TMenuEntry::Kind::Command;
      else if (action->isSeparator())
        kind = TMenuEntry::Kind::Separator;
      // iconText is the caption as the menu shows it, "&&" read as "&".
      shown.push_back({kind, action->isSeparator() ? "" : Utf8(action->iconText())});
    }
    return shown;
  }

  void PickMenuEntry(std::size_t index) override {
    QAction* action = Actions().at(index);
    if (action->menu() != nullptr) return;  // a title opens its menu and nothing else
    action->trigger();
  }

  ShownTimer Timer(const TTimer& timer) override {
    const auto& peer = ViewOf<qt::QtTimer>(timer);
    if (!peer.IsRunning()) return {};
    return {true, peer.RunningInterval()};
  }

  void LetTimePass(int milliseconds) override { QTest::qWait(milliseconds); }

  ShownMessageBox RunMessageBox(const std::string& text, const std::string& caption, BoxClose how) override {
    ShownMessageBox shown;
    // Reads and answers the box once it is open, from inside its own loop; a
    // box that a key left open is closed with OK after a second, and told.
    QTimer answer;
    QMessageBox* asked = nullptr;
    int waited = 0;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      if (asked == box) {
        if (++waited < 100) return;
        shown.closed_as_asked = false;
        answer.stop();
        box->button(QMessageBox::Ok)->click();
        return;
      }
      asked = box;
      shown.text = Utf8(box->text());
      shown.caption = Utf8(box->windowTitle());
      if (how == BoxClose::OkButton) {
        answer.stop();
        box->button(QMessageBox::Ok)->click();
        return;
      }
      // To what has the focus inside the box, as the keyboard gives it once
      // the box is the active window (the offscreen platform activates none).
      QWidget* focus = box->focusWidget() != nullptr ? box->focusWidget() : box;
      QTest::keyClick(focus, how == BoxClose::Enter ? Qt::Key_Return : Qt::Key_Escape);
    });
    answer.start(10);
    shown.answer = Application->MessageBox(text, caption, MB_OK);
    return shown;
  }

  std::vector<TColor> ImagePixels(const TImage& image) override {
    auto& view = ViewOf<qt::QtImageView>(image);
    const QImage shown = view.grab().toImage();
    std::vector<TColor> pixels;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) pixels.push_back(ToTColor(shown.pixelColor(x, y)));
    return pixels;
  }

  ShownHelp OpenHelp(TForm& /*owner*/) override {
    Application->HelpFile = KESTRUNE_SOURCE_DIR "/app/kestrune.hlp";
    Application->HelpCommand(HELP_CONTENTS, 0);
    auto* help = TopLevel<qt::QtHelpWindow>();
    if (help == nullptr) return {};
    return {true, RectOf(help->frameGeometry()), RectOf(window_->frameGeometry())};
  }

  void CloseHelp() override {
    if (auto* help = TopLevel<qt::QtHelpWindow>()) help->close();
    // The help window deletes itself once closed: let it go before the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  std::optional<ShownRect> MoveOwnerTo(int left) override {
    window_->move(left, window_->y());
    QCoreApplication::processEvents();
    return RectOf(window_->screen()->availableGeometry());
  }

  void ClickOn(const TControl& control) override {
    QWidget* widget = WidgetOf(control);
    // A click on a window makes it the active one, as a window manager does.
    window_->activateWindow();
    if (!QTest::qWaitForWindowActive(window_)) throw std::logic_error("the window never became the active one");
    // A person's pointer comes to the middle before the click, as the
    // window system tells the widget under it (QTest's click sends no move).
    const QPointF middle = widget->rect().center();
    QMouseEvent move(QEvent::MouseMove, middle, widget->mapToGlobal(middle), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    QCoreApplication::processEvents();
  }

  void PressKey(controls::KeyPlace place, bool shift) override {
    // A window newly shown has the keyboard, as a window manager gives it,
    // and the game's window has it back once that one closes.
    if (qt::QtControlsWindow* controls = window_->ControlsView()) {
      QWidget* active = controls->isVisible() ? static_cast<QWidget*>(controls) : window_;
      if (!QTest::qWaitForWindowActive(active)) throw std::logic_error("the window to type in never became active");
    }
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr) throw std::logic_error("no widget has the keyboard focus");
    test_support::ClickKeyAt(focused, place, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::processEvents();
  }

  std::optional<std::vector<std::string>> ControlsLines() override {
    QCoreApplication::processEvents();
    const qt::QtControlsWindow* controls = window_->ControlsView();
    if (controls == nullptr || !controls->isVisible()) return std::nullopt;
    return controls->ShownLines();
  }

  controls::Bindings BindingsAtNextStart() override {
    return SettingsFileBindings(qt::QtSettings([](const std::string&) {}).Path()).Read().bindings;
  }

  std::string MemoText(const TMemo& memo) override { return Utf8(MemoEdit(memo).toPlainText()); }

  std::string Title() override { return Utf8(window_->windowTitle()); }

  std::optional<ShownZoom> Zoom() override {
    QCoreApplication::processEvents();
    const QWidget& client = *window_->Client();
    const QRect content = window_->ContentGeometry();
    ShownZoom zoom;
    zoom.scale = window_->Zoom().Scale();
    zoom.full_screen = window_->isFullScreen();
    zoom.client = RectOf(QRect(client.mapToGlobal(QPoint(0, 0)), client.size()));
    zoom.content = RectOf(QRect(window_->mapToGlobal(content.topLeft()), content.size()));
    zoom.frame = RectOf(window_->frameGeometry());
    zoom.screen = RectOf(window_->screen()->geometry());
    zoom.work_area = RectOf(window_->screen()->availableGeometry());
    return zoom;
  }

  void PressKeyWith(int key, bool ctrl, bool alt) override {
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr) throw std::logic_error("no widget has the keyboard focus");
    const KeyPress press = KeyFor(key);
    Qt::KeyboardModifiers modifiers = press.modifiers;
    if (ctrl) modifiers |= Qt::ControlModifier;
    if (alt) modifiers |= Qt::AltModifier;
    QTest::keyClick(focused, press.key, modifiers);
    QCoreApplication::processEvents();
  }

  void MovePointerOver(const TControl& control, int x, int y) override {
    // As the window system hands a move to the widget under the pointer.
    // (QTest::mouseMove sends nothing where the pointer was last.)
    QWidget* widget = WidgetOf(control);
    const QPointF at(x, y);
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QCoreApplication::processEvents();
  }

 private:
  // The bar's actions, each submenu's straight after its title.
  QList<QAction*> Actions() const {
    QList<QAction*> all;
    for (QAction* action : window_->MenuBar()->actions()) {
      all << action;
      if (action->menu() != nullptr) all << action->menu()->actions();
    }
    return all;
  }

  QPlainTextEdit& MemoEdit(const TMemo& memo) const {
    auto* edit = window_->findChild<QPlainTextEdit*>(QString::fromStdString(memo.Name));
    if (edit == nullptr) throw std::logic_error("the Qt back-end made no memo for " + memo.Name);
    return *edit;
  }

  QWidget* WidgetOf(const TControl& control) const {
    if (const auto* memo = dynamic_cast<const TMemo*>(&control)) return &MemoEdit(*memo);
    if (const auto* image = dynamic_cast<const TImage*>(&control)) return &ViewOf<qt::QtImageView>(*image);
    throw std::logic_error("the Qt probe cannot click " + control.Name);
  }

  qt::QtWindow* window_ = nullptr;
};

}  // namespace

std::unique_ptr<BackendProbe> MakeBackendProbe() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  test_support::UseScratchSettings();
  Application->Initialize();
  return std::make_unique<QtProbe>();
}

}  // namespace kestrune::contract
