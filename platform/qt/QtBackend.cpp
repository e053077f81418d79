// The Qt back-end: the one place where the components meet Qt.
#include "platform/qt/QtBackend.h"

#include <cstdio>

#include <QApplication>
#include <QMessageBox>

#include "platform/Application.h"
#include "platform/HelpDocument.h"
#include "platform/KeptBindings.h"
#include "platform/RunTime.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtDisplay.h"
#include "platform/qt/QtHelpWindow.h"
#include "platform/qt/QtKeyLabels.h"
#include "platform/qt/QtScale.h"
#include "platform/qt/QtSettings.h"
#include "platform/qt/QtWindow.h"

namespace kestrune::qt {

namespace {
// What a back-end freed after main leaves behind; see ~QtBackend.
struct Abandoned {
  std::unique_ptr<QtWindow> window;
  std::unique_ptr<QApplication> app;
  std::unique_ptr<QtKeyLabels> key_labels;
};
Abandoned* g_abandoned = nullptr;

// The Controls group of the file the window keeps its zoom in, wherever Qt
// puts that file at the time (a test points the settings elsewhere).
class KeptInTheSettingsFile final : public BindingsStore {
 public:
  controls::BindingsRead Read() override { return File().Read(); }
  std::optional<std::string> Write(const controls::Bindings& bindings) override { return File().Write(bindings); }

 private:
  static SettingsFileBindings File() {
    return SettingsFileBindings(QtSettings([](const std::string&) {}).Path());
  }
};

}  // namespace

QtBackend::QtBackend() {
  // Held until Qt's own connection exists, at the end of this constructor.
  const DisplayCheck display;
  std::string program_name = ParamStr(0);
  if (program_name.empty()) program_name = "kestrune";
  arguments_.push_back(program_name);
  if (!display.Platform().empty()) arguments_.insert(arguments_.end(), {"-platform", display.Platform()});
  for (std::string& argument : arguments_) argv_.push_back(argument.data());
  argv_.push_back(nullptr);
  argc_ = static_cast<int>(arguments_.size());
  UseWholeNumberScale();
  // Lets Wayland shells match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.kestrune.Kestrune"));
  app_ = std::make_unique<QApplication>(argc_, argv_.data());
  // Only Close ends the program, not the last window that happens to close.
  QApplication::setQuitOnLastWindowClosed(false);
  key_labels_ = std::make_unique<QtKeyLabels>();
  kept_controls_ = std::make_unique<KeptInTheSettingsFile>();
}

QtBackend::~QtBackend() {
  if (!app_) return;
  // Still here after main (the loop never ran): Qt's own globals may already
  // be gone, and freeing Qt now can crash. Leave it to the operating system,
  // reachable, so leak checkers do not count it.
  if (window_) window_->StopTimers();
  g_abandoned = new Abandoned{std::move(window_), std::move(app_), std::move(key_labels_)};
}

void QtBackend::Show(TForm& form) {
  window_ = std::make_unique<QtWindow>(form);
  window_->ShowAsKept();
}

void QtBackend::RunLoop() {
  if (!quit_requested_) QApplication::exec();
  // The program ends after the loop: free Qt now, not in static destruction
  // after main, when Qt's own globals may already be gone.
  TearDown();
}

void QtBackend::Quit() {
  quit_requested_ = true;
  if (window_) window_->StopTimers();
  // Leaves every running loop, a message box's too, at once.
  QCoreApplication::exit(0);
}

int QtBackend::MessageBox(const std::string& text, const std::string& caption) {
  // MB_OK is the only kind the game asks for: one OK button, no icon.
  QMessageBox box(QMessageBox::NoIcon, ToQString(caption), ToQString(text), QMessageBox::Ok, window_.get());
  box.exec();
  GiveKeyboardBack();
  return IDOK;
}

// A window manager gives it back to the box's owner, but not every one does
// (and without one the X server gives it to none): a player who has only a
// switch or the keyboard could not go on.
void QtBackend::GiveKeyboardBack() {
  if (window_ && window_->isVisible() && !quit_requested_) window_->activateWindow();
}

void QtBackend::ShowHelp(const std::string& help_file) {
  // One help window, beside the main window; asking again shows it afresh.
  if (help_.isNull()) help_ = new QtHelpWindow(window_.get());
  help_->ShowDocument(LoadHelpDocument(help_file));
  help_->show();
  help_->raise();
  help_->activateWindow();
}

void QtBackend::ShowException(const std::string& message) {
  const QString title = window_ ? window_->windowTitle() : QStringLiteral("Kestrune");
  QMessageBox::critical(window_.get(), title, ToQString(message));
  GiveKeyboardBack();
}

void QtBackend::ShowControls(ControlsWindow& window) {
  // Beside the game's window: the one Show made, or one made by hand (a
  // test's) that is shown.
  QtWindow* owner = window_.get();
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (auto it = windows.begin(); owner == nullptr && it != windows.end(); ++it)
    if (auto* shown = dynamic_cast<QtWindow*>(*it); shown != nullptr && shown->isVisible()) owner = shown;
  if (owner == nullptr) return;
  owner->ShowControls(window);
}

std::optional<std::string> QtBackend::KeyLabel(controls::KeyPlace place) {
  return key_labels_ ? key_labels_->Label(place) : std::nullopt;
}

BindingsStore& QtBackend::KeptControls() { return *kept_controls_; }

std::string QtBackend::Language() { return HelpLanguageFromEnvironment(); }

void QtBackend::ReportProblem(const std::string& line) { std::fprintf(stderr, "kestrune: %s\n", line.c_str()); }

void QtBackend::TearDown() {
  delete help_.data();
  key_labels_.reset();
  window_.reset();
  app_.reset();
}

}  // namespace kestrune::qt

namespace kestrune {

std::unique_ptr<Backend> CreateBackend() { return std::make_unique<qt::QtBackend>(); }

}  // namespace kestrune
