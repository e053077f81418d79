// The browser back-end: the components as elements of the page.
#include "platform/web/WebBackend.h"

#include <cstdio>

#include "platform/Application.h"
#include "platform/ControlsWindow.h"
#include "platform/ControlsWords.h"
#include "platform/Form.h"
#include "platform/PlayfieldControls.h"
#include "platform/web/WebControlsLines.h"
#include "platform/web/WebHelpWindow.h"
#include "platform/web/WebLanguage.h"
#include "platform/web/WebMessageBox.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebStyle.h"
#include "platform/web/WebTimer.h"
#include "platform/web/WebViews.h"

namespace kestrune::web {

namespace {

// The back-end that the page's entry points reach through Current(); the constructor sets it and
// the destructor clears it only if it still points at the back-end being destroyed.
WebBackend* g_current = nullptr;

// The text style for a font on a given background; "rgb(0, 0, 0)" is the fallback handed to
// CssColor for the font's colour.
page::TextStyle StyleOf(const TFont& font, const std::string& background) {
  page::TextStyle style;
  style.background = background;
  style.color = CssColor(font.Color, "rgb(0, 0, 0)");
  style.family = CssFontFamily(font);
  style.pixels = CssFontPixels(font);
  style.bold = font.Bold;
  return style;
}

page::Box BoxOf(const TControl& control) {
  return {control.Left, control.Top, control.Width, control.Height, control.Visible};
}

// The id itself when it is a valid index into items, else -1: with three items, 2 gives 2, while 3
// and -1 give -1.
template <typename T>
int IndexOf(const std::vector<T>& items, int id) {
  return id >= 0 && static_cast<std::size_t>(id) < items.size() ? id : -1;
}

}  // namespace

// A pad left alone is told of on the console, which the page shows as a warning.
WebBackend::WebBackend() : pads_([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }) {
  g_current = this;
}

// The timers are stopped here, before the members that own them are destroyed.
WebBackend::~WebBackend() {
  for (const auto& timer : timers_) timer->Stop();
  if (g_current == this) g_current = nullptr;
}

WebBackend* WebBackend::Current() { return g_current; }

// The window is created first, then its menu, controls and Controls button, and only then is the
// page shown.
void WebBackend::Show(TForm& form) {
  caption_ = form.Caption;
  window_color_ = CssColor(form.Color, "rgb(192, 192, 192)");
  window_font_ = form.Font;
  page::CreateWindow(form.Caption, form.ClientWidth, form.ClientHeight, StyleOf(form.Font, window_color_));
  if (form.Menu != nullptr) {
    // An entry's id is its index among the menu's entries.
    menu_entries_ = MenuEntries(*form.Menu);
    MakeMenu(*form.Menu, *this);
  }
  MakeControls(form, *this);
  // A window whose playfield has the player's controls has the Controls
  // window too, and a button for it that a finger can reach.
  for (const TComponent* c : form.Components())
    if (dynamic_cast<const TPlayfieldControls*>(c) != nullptr) {
      // The button's caption is in Japanese when the browser's language comes out as "ja",
      // otherwise in the other language.
      page::AddControlsButton(ControlsTextsIn(Language() == "ja").caption);
      break;
    }
  form_view_ = std::make_unique<WebFormView>(form);
  page::ShowWindow();
}

void WebBackend::AddCommand(int entry, TMenuItem& item) { page::AddMenuBarItem(entry, item.Caption, false); }

void WebBackend::AddSubmenu(int entry, TMenuItem& item) { page::AddMenuBarItem(entry, item.Caption, true); }

void WebBackend::AddItem(int entry, int submenu, TMenuItem& item) {
  page::AddSubmenuItem(submenu, entry, item.Caption);
}

void WebBackend::AddSeparator(int /*entry*/, int submenu) { page::AddSubmenuSeparator(submenu); }

void WebBackend::MakeImage(TImage& image) {
  // An image's page id is its index in images_, which LiveImage depends on; Changed draws the
  // canvas's first contents.
  const int id = static_cast<int>(images_.size());
  page::AddCanvas(id, BoxOf(image), image.HasKeyHandler());
  images_.push_back(std::make_unique<WebImageView>(image, id));
  images_.back()->Changed();
}

void WebBackend::MakeLabel(TLabel& label) {
  // The layout reader has already given a label without its own font or
  // colour the window's.
  const std::string background = label.Transparent ? "transparent" : CssColor(label.Color, window_color_);
  // Labels are numbered the same way, by their index in labels_.
  const int id = static_cast<int>(labels_.size());
  page::AddLabel(id, BoxOf(label), StyleOf(label.Font, background), label.AutoSize);
  labels_.push_back(std::make_unique<WebLabelView>(label, id));
  labels_.back()->Changed();
}

void WebBackend::MakeMemo(TMemo& memo) {
  std::string text;
  // The lines are joined with newlines and no trailing one: {"a", "b"} becomes "a\nb".
  for (std::size_t i = 0; i < memo.Lines.size(); ++i) text += (i == 0 ? "" : "\n") + memo.Lines[i];
  // A memo keeps no view; the page knows it only by this running count.
  page::AddMemo(memos_++, BoxOf(memo), StyleOf(memo.Font, CssColor(memo.Color, window_color_)), memo.WordWrap, text);
}

void WebBackend::MakeTimer(TTimer& timer) {
  timers_.push_back(std::make_unique<WebTimer>(timer, static_cast<int>(timers_.size())));
}

// ended_ makes a second Quit do nothing, and it gates every event handler below and FreeWindow.
void WebBackend::Quit() {
  if (ended_) return;
  ended_ = true;
  for (const auto& timer : timers_) timer->Stop();
  page::EndProgram();
}

int WebBackend::MessageBox(const std::string& text, const std::string& caption) { return RunMessageBox(text, caption); }

void WebBackend::ShowHelp(const std::string& help_file) { ShowHelpWindow(help_file); }

void WebBackend::ShowException(const std::string& message) {
  // Any press still held is dropped before the exception is shown.
  pointer_.Cancel();
  web::ShowException(message, caption_);
}

void WebBackend::PointerMove(const PointerEvent& e, const BrowserPointer& pointer) {
  PointerDoes(e.image, pointer_.Move(e), pointer);
}

void WebBackend::PointerDown(const PointerEvent& e, const BrowserPointer& pointer) {
  PointerDoes(e.image, pointer_.Press(e), pointer);
}

void WebBackend::PointerUp(const PointerEvent& e, const BrowserPointer& pointer) {
  // A release needs the image's size. On an ended program or an unknown id it returns before
  // pointer_ is touched.
  const TImage* image = LiveImage(e.image);
  if (image == nullptr) return;
  PointerDoes(e.image, pointer_.Release(e, image->Width, image->Height), pointer);
}

void WebBackend::PointerCancel() { pointer_.Cancel(); }

// A move is dispatched before a click, so the image sees the pointer's place first.
void WebBackend::PointerDoes(int image_id, const PointerOutcome& outcome, const BrowserPointer& pointer) {
  TImage* image = LiveImage(image_id);
  if (image == nullptr) return;
  if (const std::optional<TPoint> at = outcome.move_to) {
    const TShiftState shift = ShiftStateOf(pointer);
    Application->Dispatch([image, shift, at] { image->MouseMove(shift, at->X, at->Y); });
  }
  if (outcome.click) Application->Dispatch([image] { image->Click(); });
}

bool WebBackend::Key(int image_id, const BrowserKey& browser_key, bool down) {
  TImage* image = LiveImage(image_id);
  if (image == nullptr || !image->HasKeyHandler()) return false;
  // The label is learned before the key's place is looked up, so a key the game ignores can still
  // name a key in the Controls window.
  key_labels_.Taught(browser_key);
  const std::optional<controls::KeyPlace> place = KeyPlaceOfCode(browser_key.code);
  if (!place) return false;
  return KeyToImage(*image, *place, ShiftStateOf(browser_key.modifiers), down);
}

bool WebBackend::WindowKey(const BrowserKey& browser_key, bool down) {
  TImage* playfield = Playfield();
  if (ended_ || playfield == nullptr) return false;
  key_labels_.Taught(browser_key);
  const std::optional<controls::KeyPlace> place = KeyPlaceOfCode(browser_key.code);
  if (!place) return false;
  // The Controls window's key counts only without Ctrl or Alt. While that window is closed, only
  // its press gets through: its release, and any other key, return false.
  const bool window_key =
      *place == controls::kControlsWindowKey && !browser_key.modifiers.ctrl && !browser_key.modifiers.alt;
  if (controls_ == nullptr && !(window_key && down)) return false;
  KeyToImage(*playfield, *place, ShiftStateOf(browser_key.modifiers), down);
  // A chord of Ctrl or Alt stays the browser's too, as in the Controls window.
  return !browser_key.modifiers.ctrl && !browser_key.modifiers.alt;
}

bool WebBackend::ControlsKey(const BrowserKey& browser_key, bool down) {
  ControlsWindow* window = controls_;
  if (ended_ || window == nullptr) return false;
  key_labels_.Taught(browser_key);
  const std::optional<controls::KeyPlace> place = KeyPlaceOfCode(browser_key.code);
  if (!place) return false;
  const TShiftState shift = ShiftStateOf(browser_key.modifiers);
  if (down)
    Application->Dispatch([window, place, shift] { window->KeyDown(*place, shift); });
  else
    Application->Dispatch([window, place] { window->KeyUp(*place); });
  // The window tells the player why it will not take a chord of Ctrl or
  // Alt, which stays the browser's (its reload, its menus).
  return !browser_key.modifiers.ctrl && !browser_key.modifiers.alt;
}

// meant is read right after Dispatch, so it holds the handler's answer only if Dispatch has run
// the handler by then; otherwise it stays false.
bool WebBackend::KeyToImage(TImage& image, controls::KeyPlace place, TShiftState shift, bool down) {
  bool meant = false;
  TImage* target = &image;
  if (down)
    Application->Dispatch([target, place, shift, &meant] { meant = target->KeyDown(place, shift); });
  else
    Application->Dispatch([target, place, shift, &meant] { meant = target->KeyUp(place, shift); });
  return meant;
}

// The first image, in creation order, that has a key handler.
TImage* WebBackend::Playfield() const {
  for (const auto& view : images_)
    if (TImage* image = view->Image(); image != nullptr && image->HasKeyHandler()) return image;
  return nullptr;
}

void WebBackend::ShowControls(ControlsWindow& window) {
  controls_ = &window;
  // The pads are told only when they change: the window's first reading
  // comes at once, so that the first press after it opens counts.
  pads_.TellNextReading();
  // The first callback redraws the window. The second runs when the window closes, and drops
  // controls_ so no key or click reaches it after that.
  window.SetView({[this] { DrawControls(); },
                  [this] {
                    controls_ = nullptr;
                    page::HideControls();
                  }});
  DrawControls();
}

void WebBackend::DrawControls() {
  if (controls_ == nullptr) return;
  page::ControlsStyle style;
  // The window's font on the button-face colour, with the button-text colour replacing the font's
  // own.
  style.text = StyleOf(window_font_, CssColor(clBtnFace, window_color_));
  style.text.color = CssColor(clBtnText, "rgb(0, 0, 0)");
  style.highlight = CssColor(clHighlight, "rgb(0, 0, 128)");
  style.highlight_text = CssColor(clHighlightText, "rgb(255, 255, 255)");
  page::ShowControls(controls_->Caption(), ControlsLinesText(controls_->Lines()), style);
}

void WebBackend::ControlsClick(int index, bool right_half) {
  // Nothing is dispatched once the window has closed or the program has ended.
  if (ControlsWindow* window = controls_; window != nullptr && !ended_)
    Application->Dispatch([window, index, right_half] { window->Click(index, right_half); });
}

void WebBackend::ControlsClose() {
  if (ControlsWindow* window = controls_; window != nullptr && !ended_)
    Application->Dispatch([window] { window->Close(); });
}

// Only the first TPlayfieldControls on the main form is asked to open its window.
void WebBackend::OpenControls() {
  TForm* form = Application->MainForm();
  if (ended_ || form == nullptr) return;
  for (TComponent* c : form->Components())
    if (auto* controls = dynamic_cast<TPlayfieldControls*>(c)) {
      Application->Dispatch([controls] { controls->OpenControlsWindow(); });
      return;
    }
}

// Lines from the program carry the "kestrune:" prefix so they can be told apart on the console.
void WebBackend::ReportProblem(const std::string& line) { std::fprintf(stderr, "kestrune: %s\n", line.c_str()); }

std::string WebBackend::Language() { return LanguageOfBrowser(page::NavigatorLanguage()); }

// Exit runs on the image through Dispatch, like the image's other handlers.
void WebBackend::FocusLost(int image_id) {
  TImage* image = LiveImage(image_id);
  if (image == nullptr) return;
  Application->Dispatch([image] { image->Exit(); });
}

bool WebBackend::PadsRead() {
  // End is called before the ended_ check, so the frame's reading is closed even after the program
  // has ended.
  const std::optional<kestrune::controls::PadState> state = pads_.End();
  if (ended_ || !state) return false;
  for (const auto& view : images_) {
    TImage* image = view->Image();
    // state is captured by reference, so it has to outlive the dispatched call; every image with a
    // key handler gets the same reading.
    if (image != nullptr && image->HasKeyHandler()) Application->Dispatch([image, &state] { image->PadRead(*state); });
  }
  return true;
}

// Null once the program has ended or the id is out of range; the view itself can also give null.
TImage* WebBackend::LiveImage(int image_id) const {
  const int i = IndexOf(images_, image_id);
  if (ended_ || i < 0) return nullptr;
  return images_[static_cast<std::size_t>(i)]->Image();
}

void WebBackend::PickMenuItem(int item_id) {
  const int i = IndexOf(menu_entries_, item_id);
  if (ended_ || i < 0) return;
  const TMenuEntry& entry = menu_entries_[static_cast<std::size_t>(i)];
  // A submenu's title and a separator are the page's own to handle.
  if (entry.kind != TMenuEntry::Kind::Command && entry.kind != TMenuEntry::Kind::Item) return;
  TMenuItem* item = entry.item;
  Application->Dispatch([item] { item->Click(); });
}

void WebBackend::TimerDue(int timer_id) {
  const int i = IndexOf(timers_, timer_id);
  if (ended_ || i < 0) return;
  // The id is the timer's index in timers_, given when MakeTimer created it.
  timers_[static_cast<std::size_t>(i)]->Due();
}

void WebBackend::FreeWindow() {
  // Only after Quit, so no event handler can still reach the components being freed.
  if (!ended_) return;
  // The views first, so no component tells a freed view about its end.
  if (controls_ != nullptr) page::HideControls();
  controls_ = nullptr;
  // The views are released before the main form is deleted.
  form_view_.reset();
  images_.clear();
  labels_.clear();
  timers_.clear();
  menu_entries_.clear();
  delete Application->MainForm();
}

}  // namespace kestrune::web

namespace kestrune {

// The browser build's back-end; its constructor also makes it Current().
std::unique_ptr<Backend> CreateBackend() { return std::make_unique<web::WebBackend>(); }

}  // namespace kestrune
