// A back-end with no display: components run exactly as in the window, time
// passes only when a test or the soak driver says so, and message boxes are
// answered by whoever drives it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/KeptBindings.h"
#include "platform/headless/HeadlessTimer.h"
#include "platform/headless/HeadlessWindow.h"

class TTimer;

namespace kestrune {

class HeadlessBackend final : public Backend {
 public:
  struct MessageBoxCall {
    std::string text;
    std::string caption;
  };

  HeadlessBackend();
  ~HeadlessBackend() override;

  void Show(TForm& form) override;
  void RunLoop() override {}
  void Quit() override { quit_ = true; }
  int MessageBox(const std::string& text, const std::string& caption) override;
  void ShowHelp(const std::string& help_file) override;
  void ShowException(const std::string& message) override;
  void ShowControls(ControlsWindow& window) override;
  std::optional<std::string> KeyLabel(controls::KeyPlace place) override;
  BindingsStore& KeptControls() override { return kept_controls_; }
  std::string Language() override { return language; }
  void ReportProblem(const std::string& line) override { problems_.push_back(line); }

  // Lets time pass, firing every timer tick that falls due, in time order:
  // only the ticks that fit in it, at most one a millisecond for each timer.
  // A handler may itself call AdvanceTime to stand for slow work.
  void AdvanceTime(std::int64_t milliseconds) { clock_.AdvanceTime(milliseconds); }
  std::int64_t Now() const { return clock_.Now(); }
  // When the timer ticks next, or -1 while it is off.
  std::int64_t NextTick(const TTimer& timer) const { return clock_.NextTick(timer); }

  // Called inside MessageBox, with the box still open; the default answers OK.
  std::function<int(const MessageBoxCall&)> AnswerMessageBox;
  // Called inside ShowException, with the error box still open.
  std::function<void(const std::string& message)> AnswerException;

  const std::vector<MessageBoxCall>& MessageBoxes() const { return message_boxes_; }
  const std::vector<std::string>& Exceptions() const { return exceptions_; }
  // The problems reported, a line each.
  const std::vector<std::string>& Problems() const { return problems_; }
  // The help texts shown, each the document or what kept it from being read.
  const std::vector<std::string>& HelpShown() const { return help_shown_; }
  bool QuitRequested() const { return quit_; }
  bool IsShowing(const TForm& form) const { return window_ != nullptr && window_->Shows(form); }
  // The Controls window shown, while it is open; null otherwise.
  ControlsWindow* ControlsShown() const { return controls_shown_; }

  // What a test says the player's layout prints on some keys (none on the
  // others), and the language the player reads.
  std::map<controls::KeyPlace, std::string> layout_labels;
  std::string language = "en";

  // Forgets what was recorded, for the next test.
  void Clear();

 private:
  HeadlessClock clock_;
  std::unique_ptr<HeadlessWindow> window_;
  bool quit_ = false;
  std::vector<MessageBoxCall> message_boxes_;
  std::vector<std::string> exceptions_;
  std::vector<std::string> help_shown_;
  std::vector<std::string> problems_;
  ControlsWindow* controls_shown_ = nullptr;
  ProcessBindings kept_controls_;
};

// The headless back-end of this executable.
HeadlessBackend& Headless();

}  // namespace kestrune
