// The Windows back-end: the one place where the components meet Win32.
#include "platform/win32/Win32Api.h"

#include "platform/win32/Win32Backend.h"

#include <cstdio>

#include "platform/Application.h"
#include "platform/ScreenScale.h"
#include "platform/win32/Win32ControlsWindow.h"
#include "platform/win32/Win32Dpi.h"
#include "platform/win32/Win32Fonts.h"
#include "platform/win32/Win32HelpWindow.h"
#include "platform/win32/Win32Keys.h"
#include "platform/win32/Win32Language.h"
#include "platform/win32/Win32MessageBox.h"
#include "platform/win32/Win32Settings.h"
#include "platform/win32/Win32Window.h"
#include "platform/win32/WindowsHelpFile.h"

namespace kestrune::win32 {

namespace {
constexpr int kBoxPoints = 10;
}  // namespace

Win32Backend::Win32Backend() : kept_controls_(std::filesystem::path(ZoomSettingsPath())) {
  BecomeDpiAware();
  // The game's pace is 55 ms: Windows' default timer steps of 15.6 ms would
  // make every frame 62.5 ms.
  timeBeginPeriod(1);
  fonts_ = std::make_unique<FontCatalog>();
}

Win32Backend::~Win32Backend() {
  TearDown();
  timeEndPeriod(1);
}

void Win32Backend::Show(TForm& form) {
  window_ = std::make_unique<Win32Window>(form, *fonts_);
  window_->Show();
}

void Win32Backend::RunLoop() {
  MSG msg;
  while (!quit_requested_ && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (help_ != nullptr && help_->HandleKey(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  TearDown();
}

void Win32Backend::Quit() {
  quit_requested_ = true;
  if (window_ != nullptr) window_->StopTimers();
  // Leaves every running loop, a message box's too.
  PostQuitMessage(0);
}

void Win32Backend::ShowBox(const std::string& text, const std::string& caption, bool error) {
  HWND owner = window_ != nullptr ? window_->Hwnd() : nullptr;
  const int dpi = window_ != nullptr ? window_->Dpi() : 96;
  const Font font = fonts_->CreateUiFont(kBoxPoints, dpi);
  RunMessageBox(owner, {Wide(caption), Wide(text), error}, font.Get(), WholeScreenScaleOfDpi(dpi));
}

int Win32Backend::MessageBox(const std::string& text, const std::string& caption) {
  // MB_OK is the only kind the game asks for: one OK button, no icon.
  ShowBox(text, caption, false);
  return IDOK;
}

void Win32Backend::ShowException(const std::string& message) {
  ShowBox(message, window_ != nullptr ? window_->Caption() : "Kestrune", true);
}

void Win32Backend::ShowHelp(const std::string& help_file) {
  if (window_ == nullptr) return;
  // One help window; asking again shows it afresh and brings it up.
  if (help_ == nullptr || !help_->Open())
    // Sized, as the message box is, by the screen's scale: the zoom is the game's.
    help_ = std::make_unique<Win32HelpWindow>(window_->Hwnd(), *fonts_, WholeScreenScaleOfDpi(window_->Dpi()));
  help_->ShowHelp(LoadWindowsHelp(help_file));
}

void Win32Backend::ShowControls(ControlsWindow& window) {
  if (window_ == nullptr) return;
  if (controls_ == nullptr)
    controls_ = std::make_unique<Win32ControlsWindow>(window_->Hwnd(), *fonts_, [this](bool had_keyboard) {
      window_->SetControlsWindowOpen(false);
      if (had_keyboard) window_->TakeKeyboardBack();
    });
  window_->SetControlsWindowOpen(true);
  controls_->Show(window);
}

std::optional<std::string> Win32Backend::KeyLabel(controls::KeyPlace place) { return LayoutKeyLabel(place); }

std::string Win32Backend::Language() { return UserLanguage(); }

void Win32Backend::ReportProblem(const std::string& line) { std::fprintf(stderr, "kestrune: %s\n", line.c_str()); }

void Win32Backend::TearDown() {
  controls_.reset();
  help_.reset();
  window_.reset();
}

}  // namespace kestrune::win32

namespace kestrune {

std::unique_ptr<Backend> CreateBackend() { return std::make_unique<win32::Win32Backend>(); }

}  // namespace kestrune
