// The contract's probe for the headless back-end. Headless shows nothing, so
// this probe reads the components themselves: it is the reference the other
// back-ends are held to, and proves the table itself consistent.
#include <cstdlib>

#include "BackendProbe.h"
#include "WindowlessZoomProbe.h"
#include "controls/Keys.h"
#include "platform/Application.h"
#include "platform/ControlsWindow.h"
#include "platform/KeptBindings.h"
#include "platform/headless/HeadlessBackend.h"

namespace kestrune::contract {
namespace {

// Headless has no focus or pointer of its own, so this probe keeps focus_ itself and routes clicks
// and keys as a window's focus rules would. It reads every other answer straight from the
// components and the headless back-end.
class HeadlessProbe final : public WindowlessZoomProbe {
 public:
  void Show(TForm& form) override {
    // Every later call reads form_ (the menu, the playfield, the memo, the title), so Show must
    // come first.
    form_ = &form;
    Headless().Show(form);
  }

  ShownLabel Label(const TLabel& label) override {
    // std::abs reads the font's size whatever the sign of Height, so a Height of -16 and one of 16
    // both show as 16 pixels.
    return {label.Caption(),  label.Left, label.Top, {label.Font.Name, std::abs(label.Font.Height), label.Font.Bold},
            label.Font.Color, label.Color};
  }

  std::vector<ShownMenuEntry> Menu() override {
    std::vector<ShownMenuEntry> shown;
    for (const TMenuEntry& entry : Entries())
      shown.push_back({entry.kind, entry.kind == TMenuEntry::Kind::Separator ? "" : entry.item->Caption});
    return shown;
  }

  void PickMenuEntry(std::size_t index) override {
    // The list is rebuilt from the form on each call, so this index matches Menu()'s. at() throws
    // rather than reading past the end.
    const TMenuEntry entry = Entries().at(index);
    // As a person can: a title opens its submenu, a separator is only a line.
    if (entry.kind == TMenuEntry::Kind::Command || entry.kind == TMenuEntry::Kind::Item)
      Application->Dispatch([&entry] { entry.item->Click(); });
  }

  ShownTimer Timer(const TTimer& timer) override {
    const std::int64_t next = Headless().NextTick(timer);
    if (next < 0) return {};
    // This is the time left until the next tick, not the set interval: a tick due at 1500 with Now
    // at 1000 reads as 500.
    return {true, static_cast<int>(next - Headless().Now())};
  }

  void LetTimePass(int milliseconds) override { Headless().AdvanceTime(milliseconds); }

  // Headless boxes are answered in code; every way of closing one is OK.
  ShownMessageBox RunMessageBox(const std::string& text, const std::string& caption, BoxClose /*how*/) override {
    ShownMessageBox shown;
    // The answerer captures shown by reference, so it is installed only for this one call and
    // cleared straight after it.
    Headless().AnswerMessageBox = [&shown](const HeadlessBackend::MessageBoxCall& call) {
      shown.text = call.text;
      shown.caption = call.caption;
      return IDOK;
    };
    shown.answer = Application->MessageBox(text, caption, MB_OK);
    Headless().AnswerMessageBox = nullptr;
    return shown;
  }

  std::vector<TColor> ImagePixels(const TImage& image) override {
    std::vector<TColor> pixels;
    const Surface& s = image.Picture().Bitmap().Pixels();
    // Rows go outer and columns inner, so pixel (x, y) lands at index y * Width + x.
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x) pixels.push_back(s.Pixel(x, y));
    return pixels;
  }

  ShownHelp OpenHelp(TForm& /*owner*/) override {
    // Help counts as open only if this call added a showing, so help opened by an earlier case is
    // not read as open here.
    const std::size_t before = Headless().HelpShown().size();
    Application->HelpFile = KESTRUNE_SOURCE_DIR "/app/kestrune.hlp";
    Application->HelpCommand(HELP_CONTENTS, 0);
    return {Headless().HelpShown().size() > before, std::nullopt, std::nullopt};
  }
  void CloseHelp() override {}
  std::optional<ShownRect> MoveOwnerTo(int /*left*/) override { return std::nullopt; }

  // Headless has no focus: the probe keeps it, as a window's focus rules
  // would, so that the table's focus cases read the same here.
  void ClickOn(const TControl& control) override {
    // Only an image is sent pointer events: a move to its middle, then the click. Any other
    // control just takes the focus, and the playfield is told it lost it.
    if (auto* image = dynamic_cast<TImage*>(const_cast<TControl*>(&control))) {
      Application->Dispatch([image] {
        image->MouseMove(TShiftState{}, image->Width / 2, image->Height / 2);
        image->Click();
      });
      focus_ = image;
    } else {
      LeavePlayfield(const_cast<TControl*>(&control));
    }
  }

  void PressKey(controls::KeyPlace key, bool shift) override {
    using controls::KeyPlace;
    // Until something has been clicked, keys go nowhere.
    if (focus_ == nullptr) return;
    // F2 is the window's from anywhere in it: the back-ends hand it to the playfield.
    TImage* playfield = Playfield();
    // A key goes to the playfield when it has the focus, when the key is the Controls window's
    // key, or while the Controls window is shown.
    const bool to_playfield = dynamic_cast<TImage*>(focus_) != nullptr || key == controls::kControlsWindowKey ||
                              (playfield != nullptr && Headless().ControlsShown() != nullptr);
    if (to_playfield && playfield != nullptr) {
      TImage* image = playfield;
      // Outside the Controls window, Tab moves the focus to the first memo and is not sent as a
      // key.
      if (key == KeyPlace::Tab && Headless().ControlsShown() == nullptr) return LeavePlayfield(FirstMemo());
      TShiftState state;
      if (shift) state.Bits = static_cast<std::uint8_t>(TShiftFlag::Shift);
      Application->Dispatch([&] {
        image->KeyDown(key, state);
        image->KeyUp(key, state);
      });
      return;
    }
    // Otherwise the focus is the memo, the only other control ClickOn takes. Escape and Tab hand
    // the focus back to the playfield, and any other key appends its character to the last line.
    auto* memo = static_cast<TMemo*>(focus_);
    if (key == KeyPlace::Escape || key == KeyPlace::Tab) {
      focus_ = Playfield();
      return;
    }
    if (memo->Lines.empty()) memo->Lines.emplace_back();
    memo->Lines.back() += TypedOnUsKeyboard(key);
  }

  std::optional<std::vector<std::string>> ControlsLines() override {
    const ControlsWindow* window = Headless().ControlsShown();
    if (window == nullptr) return std::nullopt;
    std::vector<std::string> lines;
    for (const ControlsLine& line : window->Lines())
      lines.push_back(line.value.empty() ? line.label : line.label + "\t" + line.value);
    return lines;
  }

  controls::Bindings BindingsAtNextStart() override { return ProcessBindings().Read().bindings; }

  std::string MemoText(const TMemo& memo) override {
    std::string text;
    for (const std::string& line : memo.Lines) text += (text.empty() ? "" : "\n") + line;
    return text;
  }

  std::string Title() override { return form_->Caption; }

 private:
  std::vector<TMenuEntry> Entries() const { return MenuEntries(*form_->Menu); }

  // What a US keyboard types at a place: the few keys the table types.
  static char TypedOnUsKeyboard(controls::KeyPlace key) {
    using controls::KeyPlace;
    // This relies on A to Z being in order: C gives 'a' + 2, which is 'c'. Keys outside these
    // ranges type '?'.
    if (key >= KeyPlace::A && key <= KeyPlace::Z)
      return static_cast<char>('a' + (static_cast<int>(key) - static_cast<int>(KeyPlace::A)));
    if (key >= KeyPlace::Digit1 && key <= KeyPlace::Digit9)
      return static_cast<char>('1' + (static_cast<int>(key) - static_cast<int>(KeyPlace::Digit1)));
    if (key == KeyPlace::Digit0) return '0';
    if (key == KeyPlace::Space) return ' ';
    return '?';
  }

  TImage* Playfield() const {
    for (TComponent* c : form_->Components())
      if (auto* image = dynamic_cast<TImage*>(c); image != nullptr && image->HasKeyHandler()) return image;
    return nullptr;
  }
  TMemo* FirstMemo() const {
    for (TComponent* c : form_->Components())
      if (auto* memo = dynamic_cast<TMemo*>(c)) return memo;
    return nullptr;
  }
  void LeavePlayfield(TControl* to) {
    if (auto* image = dynamic_cast<TImage*>(focus_)) image->Exit();
    focus_ = to;
  }

  TForm* form_ = nullptr;
  TControl* focus_ = nullptr;
};

}  // namespace

std::unique_ptr<BackendProbe> MakeBackendProbe() {
  // The Application is initialized before the probe exists, since Show and the dispatches depend
  // on it.
  Application->Initialize();
  return std::make_unique<HeadlessProbe>();
}

}  // namespace kestrune::contract
