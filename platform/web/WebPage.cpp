// The calls into the page's script (web/page/js/page.js, KestrunePage). Each
// is a thin EM_JS shim: strings go over as UTF-8 pointers and come out as
// JavaScript strings.
#include "platform/web/WebPage.h"

#include <emscripten/emscripten.h>

#include "platform/EmbeddedResource.h"
#include "platform/HelpDocument.h"
#include "platform/HelpWords.h"

namespace {

// clang-format off
EM_JS(void, js_create_window, (const char* caption, int w, int h, const char* bg, const char* color,
                               const char* family, int px, int bold), {
  KestrunePage.createWindow(UTF8ToString(caption), w, h,
      {background: UTF8ToString(bg), color: UTF8ToString(color), family: UTF8ToString(family), pixels: px, bold: !!bold});
});
// The !! turns the int flags into JavaScript booleans; each shim does the same for its int flags.
EM_JS(void, js_add_menu_bar_item, (int id, const char* caption, int has_submenu), {
  KestrunePage.addMenuBarItem(id, UTF8ToString(caption), !!has_submenu);
});
EM_JS(void, js_add_submenu_item, (int parent, int id, const char* caption), {
  KestrunePage.addSubmenuItem(parent, id, UTF8ToString(caption));
});
EM_JS(void, js_add_submenu_separator, (int parent), {
  KestrunePage.addSubmenuSeparator(parent);
});
// Only a canvas added with takes_keys set hands its keys to the program; the others just show
// frames.
EM_JS(void, js_add_canvas, (int id, int x, int y, int w, int h, int visible, int takes_keys), {
  KestrunePage.addCanvas(id, {left: x, top: y, width: w, height: h, visible: !!visible}, !!takes_keys);
});
EM_JS(void, js_add_label, (int id, int x, int y, int w, int h, int visible, const char* bg, const char* color,
                           const char* family, int px, int bold, int auto_size), {
  KestrunePage.addLabel(id, {left: x, top: y, width: w, height: h, visible: !!visible},
      {background: UTF8ToString(bg), color: UTF8ToString(color), family: UTF8ToString(family), pixels: px, bold: !!bold},
      !!auto_size);
});
EM_JS(void, js_set_label_text, (int id, const char* text), {
  KestrunePage.setLabelText(id, UTF8ToString(text));
});
EM_JS(void, js_add_memo, (int id, int x, int y, int w, int h, int visible, const char* bg, const char* color,
                          const char* family, int px, int bold, int wrap, const char* text), {
  KestrunePage.addMemo(id, {left: x, top: y, width: w, height: h, visible: !!visible},
      {background: UTF8ToString(bg), color: UTF8ToString(color), family: UTF8ToString(family), pixels: px, bold: !!bold},
      !!wrap, UTF8ToString(text));
});
// The pointer arrives as a byte offset into HEAPU8, the wasm memory, and the page copies width *
// height * 4 bytes from there before returning, so the buffer only has to live for the call.
EM_JS(void, js_put_frame, (int id, const void* rgba, int w, int h), {
  KestrunePage.putFrame(id, HEAPU8, rgba, w, h);
});
// The page arms the timer and calls back later through kestrune_web_timer; an interval of 0
// cancels it.
EM_JS(void, js_arm_timer, (int id, int interval), {
  KestrunePage.armTimer(id, interval);
});
EM_JS(void, js_show_window, (), {
  KestrunePage.showWindow();
});
EM_JS(void, js_set_title, (const char* caption, int paused), {
  KestrunePage.setTitle(UTF8ToString(caption), !!paused);
});
// EM_ASYNC_JS awaits the box's promise, so under Asyncify the C++ caller is suspended until the
// player closes the box.
EM_ASYNC_JS(void, js_run_message_box, (const char* text, const char* caption, int is_error), {
  await KestrunePage.runMessageBox(UTF8ToString(text), UTF8ToString(caption), !!is_error);
});
// The help windows' own words come in both languages; the page picks by its
// reader's language, as it picks the help's section. With them comes the page
// for a help it cannot read (platform/HelpUnavailable.md as HTML, with the
// tokens where the words go) and the problem's sentence around the page's
// own reason.
EM_JS(void, js_show_help, (const char* help_file, const char* en_title, const char* en_unavailable_title,
                           const char* en_unavailable, const char* en_goes_on, const char* ja_title,
                           const char* ja_unavailable_title, const char* ja_unavailable, const char* ja_goes_on,
                           const char* unavailable_html, const char* heading_token, const char* problem_token,
                           const char* goes_on_token, const char* problem_before, const char* problem_after,
                           const char* reader), {
  const words = (title, unavailableTitle, unavailable, goesOn) => ({
    title: UTF8ToString(title), unavailableTitle: UTF8ToString(unavailableTitle),
    unavailable: UTF8ToString(unavailable), goesOn: UTF8ToString(goesOn)});
  KestrunePage.showHelp(UTF8ToString(help_file), {
    reader: UTF8ToString(reader),
    en: words(en_title, en_unavailable_title, en_unavailable, en_goes_on),
    ja: words(ja_title, ja_unavailable_title, ja_unavailable, ja_goes_on)}, {
    html: UTF8ToString(unavailable_html),
    tokens: {heading: UTF8ToString(heading_token), problem: UTF8ToString(problem_token),
             goesOn: UTF8ToString(goes_on_token)},
    problem: [UTF8ToString(problem_before), UTF8ToString(problem_after)]});
});
// After this the page sends no more timers or events, so the program should make no further calls.
EM_JS(void, js_end_program, (), {
  KestrunePage.endProgram();
});
EM_JS(void, js_add_controls_button, (const char* caption), {
  KestrunePage.addControlsButton(UTF8ToString(caption));
});
EM_JS(void, js_show_controls, (const char* caption, const char* lines, const char* bg, const char* color,
                               const char* family, int px, const char* highlight, const char* highlight_text), {
  KestrunePage.showControls(UTF8ToString(caption), UTF8ToString(lines),
      {background: UTF8ToString(bg), color: UTF8ToString(color), family: UTF8ToString(family), pixels: px,
       highlight: UTF8ToString(highlight), highlightText: UTF8ToString(highlight_text)});
});
EM_JS(void, js_hide_controls, (), {
  KestrunePage.hideControls();
});
// The text the last of the calls below found waits in the page until the
// program has room for it (TakeText).
EM_JS(int, js_storage_read, (const char* key), {
  try {
    // getItem gives null for a missing key, which becomes 0 with empty text, while a stored empty
    // string gives 1, so missing and empty stay apart.
    const text = localStorage.getItem(UTF8ToString(key));
    Module.kestruneText = text === null ? "" : text;
    return text === null ? 0 : 1;
  } catch (error) {
    // The error's message is left if it has one, else the error itself as a string; -1 tells
    // ReadStorage that the text is a problem and not an item.
    Module.kestruneText = String((error && error.message) || error);
    return -1;
  }
});
EM_JS(int, js_storage_write, (const char* key, const char* text), {
  try {
    // setItem can throw, for a full quota or storage turned off; then 0 is returned and the reason
    // is left for TakeText.
    localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    return 1;
  } catch (error) {
    Module.kestruneText = String((error && error.message) || error);
    return 0;
  }
});
// The `|| ""` turns a missing value into an empty string before it is left for TakeText.
EM_JS(void, js_navigator_language, (), {
  Module.kestruneText = String(navigator.language || "");
});
EM_JS(void, js_location_search, (), {
  Module.kestruneText = String(location.search || "");
});
// stringToUTF8 writes at most capacity bytes, terminator included, and cuts the text short if it
// must; the full byte length is returned so the caller can see the cut.
EM_JS(int, js_take_text, (char* buffer, int capacity), {
  const text = Module.kestruneText || "";
  stringToUTF8(text, buffer, capacity);
  return lengthBytesUTF8(text);
});
// clang-format on

}  // namespace

namespace kestrune::web::page {

// The c_str pointers only have to live for the call, since the shim copies them with UTF8ToString
// before returning.
void CreateWindow(const std::string& caption, int client_width, int client_height, const TextStyle& s) {
  js_create_window(caption.c_str(), client_width, client_height, s.background.c_str(), s.color.c_str(),
                   s.family.c_str(), s.pixels, s.bold);
}

void AddMenuBarItem(int id, const std::string& caption, bool has_submenu) {
  js_add_menu_bar_item(id, caption.c_str(), has_submenu);
}

void AddSubmenuItem(int parent_id, int id, const std::string& caption) {
  js_add_submenu_item(parent_id, id, caption.c_str());
}

void AddSubmenuSeparator(int parent_id) { js_add_submenu_separator(parent_id); }

void AddCanvas(int id, const Box& b, bool takes_keys) {
  js_add_canvas(id, b.left, b.top, b.width, b.height, b.visible, takes_keys);
}

void AddLabel(int id, const Box& b, const TextStyle& s, bool auto_size) {
  js_add_label(id, b.left, b.top, b.width, b.height, b.visible, s.background.c_str(), s.color.c_str(), s.family.c_str(),
               s.pixels, s.bold, auto_size);
}

void SetLabelText(int id, const std::string& text) { js_set_label_text(id, text.c_str()); }

void AddMemo(int id, const Box& b, const TextStyle& s, bool word_wrap, const std::string& text) {
  js_add_memo(id, b.left, b.top, b.width, b.height, b.visible, s.background.c_str(), s.color.c_str(), s.family.c_str(),
              s.pixels, s.bold, word_wrap, text.c_str());
}

void PutFrame(int id, const void* rgba, int width, int height) { js_put_frame(id, rgba, width, height); }

void ArmTimer(int id, int interval_ms) { js_arm_timer(id, interval_ms); }

void ShowWindow() { js_show_window(); }

void SetTitle(const std::string& caption, bool paused) { js_set_title(caption.c_str(), paused); }

void RunMessageBox(const std::string& text, const std::string& caption, bool is_error) {
  js_run_message_box(text.c_str(), caption.c_str(), is_error);
}

void ShowHelp(const std::string& help_file, const HelpWords& en, const HelpWords& ja, const std::string& reader) {
  const auto page = FindEmbeddedResource("help-unavailable.html");
  // With no embedded page the html is empty.
  const std::string html = page ? std::string(reinterpret_cast<const char*>(page->data()), page->size()) : "";
  // The page knows why it could not fetch the file; the sentence around that is the program's.
  constexpr std::string_view kReason = "\x01";
  // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole name is used;
  // "help/en.html" gives "en.html".
  const std::string problem = HelpFileProblem(help_file.substr(help_file.rfind('/') + 1), std::string(kReason));
  const std::size_t reason = problem.find(kReason);
  const std::string before = problem.substr(0, reason), after = problem.substr(reason + kReason.size());
  // The tokens become temporary strings whose c_str lives until the end of this full expression,
  // which covers the call.
  js_show_help(help_file.c_str(), en.title, en.unavailable_title, en.unavailable, en.goes_on, ja.title,
               ja.unavailable_title, ja.unavailable, ja.goes_on, html.c_str(),
               std::string(kUnavailableHeadingToken).c_str(), std::string(kUnavailableProblemToken).c_str(),
               std::string(kUnavailableGoesOnToken).c_str(), before.c_str(), after.c_str(), reader.c_str());
}

void EndProgram() { js_end_program(); }

void AddControlsButton(const std::string& caption) { js_add_controls_button(caption.c_str()); }

void ShowControls(const std::string& caption, const std::string& lines, const ControlsStyle& s) {
  js_show_controls(caption.c_str(), lines.c_str(), s.text.background.c_str(), s.text.color.c_str(),
                   s.text.family.c_str(), s.text.pixels, s.highlight.c_str(), s.highlight_text.c_str());
}

void HideControls() { js_hide_controls(); }

namespace {

// The text the page left for the program, however long.
std::string TakeText() {
  // First try with 256 bytes; for a 300-byte text the call returns 300, which is at least 256, so
  // the buffer grows to 301 and the second call writes all 300 bytes plus the terminator.
  std::string text(256, '\0');
  int length = js_take_text(text.data(), static_cast<int>(text.size()));
  if (length >= static_cast<int>(text.size())) {
    text.assign(static_cast<std::size_t>(length) + 1, '\0');
    length = js_take_text(text.data(), static_cast<int>(text.size()));
  }
  // The resize drops the terminator and any unused bytes; a negative length is clamped to 0.
  text.resize(static_cast<std::size_t>(length < 0 ? 0 : length));
  return text;
}

}  // namespace

// -1 means a problem, 0 means no item and 1 means text. Each must be taken before any other shim
// overwrites Module.kestruneText.
StorageRead ReadStorage(const std::string& key) {
  const int found = js_storage_read(key.c_str());
  if (found < 0) return {std::nullopt, TakeText()};
  if (found == 0) return {};
  return {TakeText(), std::nullopt};
}

std::optional<std::string> WriteStorage(const std::string& key, const std::string& text) {
  // Only 1 counts as written; any other result takes the reason the shim left behind.
  if (js_storage_write(key.c_str(), text.c_str()) == 1) return std::nullopt;
  return TakeText();
}

std::string NavigatorLanguage() {
  js_navigator_language();
  return TakeText();
}

std::string LocationSearch() {
  js_location_search();
  return TakeText();
}

}  // namespace kestrune::web::page
