// The browser back-end: the components as elements of the page.
//
// Modal boxes keep the handler's order of effects through emscripten's
// Asyncify (-sASYNCIFY, with JavaScript-based exceptions): MessageBox suspends
// the running handler, wasm stack and all, returns to the browser, which
// paints the last frame and serves the box, and resumes the handler after OK
// exactly where it stopped, so EndGame's high score is set after the box as on
// the desktop. Unlike returning early with a callback, this needs no change to
// the game. While a handler is suspended the page lets no other event into the
// program (the box is modal; timers wait), since the program's stack is not
// its own until the handler has finished.
#include "platform/web/WebBackend.h"

#include "controls/Keys.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebStyle.h"
#include "platform/web/WebViews.h"

namespace kestrune::web {

namespace {

WebBackend* g_current = nullptr;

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

template <typename T>
int IndexOf(const std::vector<T>& items, int id) {
  return id >= 0 && static_cast<std::size_t>(id) < items.size() ? id : -1;
}

}  // namespace

WebBackend::WebBackend() { g_current = this; }

WebBackend::~WebBackend() {
  for (const auto& timer : timers_) timer->Stop();
  if (g_current == this) g_current = nullptr;
}

WebBackend* WebBackend::Current() { return g_current; }

void WebBackend::Show(TForm& form) {
  caption_ = form.Caption;
  window_color_ = CssColor(form.Color, "rgb(192, 192, 192)");
  page::CreateWindow(form.Caption, form.ClientWidth, form.ClientHeight, StyleOf(form.Font, window_color_));
  if (form.Menu != nullptr) {
    // An entry's id is its index among the menu's entries.
    menu_entries_ = MenuEntries(*form.Menu);
    MakeMenu(*form.Menu, *this);
  }
  MakeControls(form, *this);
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
  const int id = static_cast<int>(images_.size());
  page::AddCanvas(id, BoxOf(image), image.HasKeyHandler());
  images_.push_back(std::make_unique<WebImageView>(image, id));
  images_.back()->Changed();
}

void WebBackend::MakeLabel(TLabel& label) {
  // The layout reader has already given a label without its own font or
  // colour the window's.
  const std::string background = label.Transparent ? "transparent" : CssColor(label.Color, window_color_);
  const int id = static_cast<int>(labels_.size());
  page::AddLabel(id, BoxOf(label), StyleOf(label.Font, background), label.AutoSize);
  labels_.push_back(std::make_unique<WebLabelView>(label, id));
  labels_.back()->Changed();
}

void WebBackend::MakeMemo(TMemo& memo) {
  std::string text;
  for (std::size_t i = 0; i < memo.Lines.size(); ++i) text += (i == 0 ? "" : "\n") + memo.Lines[i];
  page::AddMemo(memos_++, BoxOf(memo), StyleOf(memo.Font, CssColor(memo.Color, window_color_)), memo.WordWrap, text);
}

void WebBackend::MakeTimer(TTimer& timer) {
  timers_.push_back(std::make_unique<WebTimer>(timer, static_cast<int>(timers_.size())));
}

void WebBackend::Quit() {
  if (ended_) return;
  ended_ = true;
  for (const auto& timer : timers_) timer->Stop();
  page::EndProgram();
}

int WebBackend::MessageBox(const std::string& text, const std::string& caption) {
  // MB_OK is the only kind the game asks for: one OK button, no icon.
  page::RunMessageBox(text, caption, false);
  return IDOK;
}

void WebBackend::ShowHelp(const std::string& help_file) { page::ShowHelp(help_file); }

void WebBackend::ShowException(const std::string& message) { page::RunMessageBox(message, caption_, true); }

void WebBackend::PointerMove(int image_id, TShiftState shift, int x, int y) {
  TImage* image = LiveImage(image_id);
  if (image == nullptr) return;
  Application->Dispatch([image, shift, x, y] { image->MouseMove(shift, x, y); });
}

void WebBackend::Click(int image_id) {
  TImage* image = LiveImage(image_id);
  if (image == nullptr) return;
  Application->Dispatch([image] { image->Click(); });
}

bool WebBackend::Key(int image_id, int key, TShiftState shift, bool down) {
  TImage* image = LiveImage(image_id);
  if (image == nullptr || !image->HasKeyHandler()) return false;
  if (down)
    Application->Dispatch([image, key, shift] { image->KeyDown(key, shift); });
  else
    Application->Dispatch([image, key, shift] { image->KeyUp(key, shift); });
  return kestrune::controls::ActionForKey(key, shift.Contains(TShiftFlag::Shift)).has_value();
}

void WebBackend::FocusLost(int image_id) {
  TImage* image = LiveImage(image_id);
  if (image == nullptr) return;
  Application->Dispatch([image] { image->Exit(); });
}

void WebBackend::PadRead(const kestrune::controls::PadState& state) {
  if (ended_) return;
  for (const auto& view : images_) {
    TImage* image = view->Image();
    if (image != nullptr && image->HasKeyHandler()) Application->Dispatch([image, &state] { image->PadRead(state); });
  }
}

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
  timers_[static_cast<std::size_t>(i)]->Due();
}

void WebBackend::FreeWindow() {
  if (!ended_) return;
  // The views first, so no component tells a freed view about its end.
  form_view_.reset();
  images_.clear();
  labels_.clear();
  timers_.clear();
  menu_entries_.clear();
  delete Application->MainForm();
}

}  // namespace kestrune::web

namespace kestrune {

std::unique_ptr<Backend> CreateBackend() { return std::make_unique<web::WebBackend>(); }

}  // namespace kestrune
