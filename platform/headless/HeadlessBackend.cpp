// The headless back-end: the same components, a clock that tests move, and
// message boxes answered in code.
#include "platform/headless/HeadlessBackend.h"

#include "platform/Application.h"
#include "platform/ControlsWindow.h"
#include "platform/HelpDocument.h"

namespace kestrune {

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() = default;

// Replaces any earlier window, so IsShowing answers only for the last form shown; the clock lives
// on, so timers tracked before keep their counts, and a new Show cancels an earlier Quit.
void HeadlessBackend::Show(TForm& form) {
  window_ = std::make_unique<HeadlessWindow>(form, clock_);
  quit_ = false;
}

// Recorded before answering, so AnswerMessageBox already finds the call at the end of
// MessageBoxes(); its return stands for the button pressed.
int HeadlessBackend::MessageBox(const std::string& text, const std::string& caption) {
  message_boxes_.push_back({text, caption});
  return AnswerMessageBox ? AnswerMessageBox(message_boxes_.back()) : IDOK;
}

void HeadlessBackend::ShowException(const std::string& message) {
  exceptions_.push_back(message);
  if (AnswerException) AnswerException(message);
}

void HeadlessBackend::ShowHelp(const std::string& help_file) {
  const HelpDocument doc = LoadHelpDocument(help_file);
  // An unreadable document is recorded by the text saying why.
  help_shown_.push_back(doc.readable ? doc.markdown : doc.problem);
}

void HeadlessBackend::ShowControls(ControlsWindow& window) {
  controls_shown_ = &window;
  // No view to redraw, only a close hook, so ControlsShown() turns null once the model closes.
  window.SetView({nullptr, [this] { controls_shown_ = nullptr; }});
}

std::optional<std::string> HeadlessBackend::KeyLabel(controls::KeyPlace place) {
  const auto label = layout_labels.find(place);
  if (label == layout_labels.end()) return std::nullopt;
  return label->second;
}

// The clock, window, Controls window and kept bindings stay as they are.
void HeadlessBackend::Clear() {
  message_boxes_.clear();
  exceptions_.clear();
  help_shown_.clear();
  problems_.clear();
  quit_ = false;
  AnswerMessageBox = nullptr;
  AnswerException = nullptr;
  layout_labels.clear();
  language = "en";
}

std::unique_ptr<Backend> CreateBackend() { return std::make_unique<HeadlessBackend>(); }

// The static_cast relies on Application's back-end having come from CreateBackend above.
HeadlessBackend& Headless() { return static_cast<HeadlessBackend&>(Application->Backend()); }

}  // namespace kestrune
