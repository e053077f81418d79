// The contract's probe for the web back-end, and the program that runs the
// table in the page (tests/web/test_contract.py opens it): reads the elements
// the page made for each component, and acts on them as a person would (a menu
// entry clicked, a message box's OK pressed).
//
// Clicks and keys must be the browser's own events, which no script can make:
// the probe asks the test that drives the browser (Selenium) for them and
// waits, its handler suspended through Asyncify as a message box suspends
// one, while the browser delivers them to the page and the page to the
// program. Time passes for the table only through LetTimePass, which fires
// each armed timer whose interval has passed by the entry point the page's
// timeout calls: the page's own timeouts are never armed, so none fires while
// the probe waits for the browser.
#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "BackendProbe.h"
#include "WindowlessZoomProbe.h"
#include "controls/KeyPlace.h"
#include "platform/Application.h"
#include "platform/web/WebStorageBindings.h"

namespace kestrune::contract {
namespace {

// clang-format off
EM_JS(void, js_install_contract_hooks, (), {
  // What the program last armed each timer with: its interval, or 0 for off.
  const armed = new Map();
  KestrunePage.armTimer = function(id, interval) { armed.set(id, interval); };
  // request: what the driver is asked to do, {kind: "click", x, y} (viewport
  // CSS pixels) or {kind: "key", place, shift} (place: the key's name in the
  // settings, controls/KeyPlace.cpp); answer(problem) resolves the
  // probe's wait, with "" once it is done.
  // Each request has its serial, so that the driver's answer to one that is
  // over (a key that closed a box, after which the program asked for the
  // next) cannot be taken for the answer to the next.
  window.kestruneContract = {done: false, results: [], armed, request: null, answer: null, serial: 0};
});

// Asks the driver for request (JSON) and waits until it is done; what went
// wrong comes back, or nothing.
EM_ASYNC_JS(int, js_ask_driver, (const char* request, char* problem, int capacity), {
  const contract = window.kestruneContract;
  const said = await new Promise((resolve) => {
    contract.answer = resolve;
    contract.request = Object.assign(JSON.parse(UTF8ToString(request)), {serial: ++contract.serial});
  });
  // The events the driver sent are in; anything they set off at once has run.
  await new Promise((resolve) => setTimeout(resolve, 0));
  stringToUTF8(said, problem, capacity);
  return lengthBytesUTF8(said);
});

// The middle of the index-th element of its kind (0: an image's canvas, 1: a
// memo), in viewport CSS pixels, as JSON; "" when there is none.
EM_JS(int, js_middle_of, (int kind, int index, char* buffer, int capacity), {
  const element = document.querySelectorAll(kind === 0 ? ".client canvas.image" : ".client textarea.memo")[index];
  let text = "";
  if (element) {
    const r = element.getBoundingClientRect();
    text = JSON.stringify({x: r.left + r.width / 2, y: r.top + r.height / 2});
  }
  stringToUTF8(text, buffer, capacity);
  return lengthBytesUTF8(text);
});

EM_JS(int, js_memo_text, (int index, char* buffer, int capacity), {
  const memo = document.querySelectorAll(".client textarea.memo")[index];
  const text = memo ? memo.value : "";
  stringToUTF8(text, buffer, capacity);
  return lengthBytesUTF8(text);
});

EM_JS(int, js_title, (char* buffer, int capacity), {
  stringToUTF8(document.title, buffer, capacity);
  return lengthBytesUTF8(document.title);
});

// The scale of the window: the page draws every window pixel as --s CSS pixels.
EM_JS(double, js_scale, (), {
  return parseFloat(document.querySelector(".window").style.getPropertyValue("--s")) || 1;
});

// Each string goes into the program's buffer; the length in bytes comes back,
// so ReadString can ask again with room enough.
EM_JS(int, js_label_string, (int index, int what, char* buffer, int capacity), {
  const label = document.querySelectorAll(".client .label")[index];
  if (!label) return -1;
  const style = getComputedStyle(label);
  const text = [label.textContent, style.color, style.backgroundColor, style.fontFamily][what];
  stringToUTF8(text, buffer, capacity);
  return lengthBytesUTF8(text);
});

EM_JS(double, js_label_number, (int index, int what), {
  const label = document.querySelectorAll(".client .label")[index];
  if (!label) return NaN;
  const style = getComputedStyle(label);
  return parseFloat([style.left, style.top, style.fontSize, style.fontWeight][what]);
});

// The menu's entries in showing order: a title (with or without a submenu)
// and the entries of its submenu after it.
EM_JS(int, js_menu, (char* buffer, int capacity), {
  const lines = [];
  for (const title of document.querySelectorAll(".menubar .menu-title")) {
    const popup = title.querySelector(".menu-popup");
    lines.push((popup ? "S" : "C") + "\t" + title.firstChild.textContent);
    if (!popup) continue;
    for (const entry of popup.children)
      lines.push(entry.classList.contains("menu-separator") ? "-\t" : "I\t" + entry.textContent);
  }
  const text = lines.join("\n");
  stringToUTF8(text, buffer, capacity);
  return lengthBytesUTF8(text);
});

EM_JS(void, js_pick_menu, (int index), {
  const entries = [];
  for (const title of document.querySelectorAll(".menubar .menu-title")) {
    entries.push(title);
    const popup = title.querySelector(".menu-popup");
    if (popup) entries.push(...popup.children);
  }
  entries[index].click();
});

EM_JS(int, js_armed_interval, (int id), {
  const interval = window.kestruneContract.armed.get(id);
  return interval === undefined ? -1 : interval;
});

EM_JS(void, js_timer_due, (int id), {
  Module._kestrune_web_timer(id);
});

// Reads the next message box once it is open and closes it as asked (""
// its OK clicked, else the key at that place pressed by the driver, the
// browser's own key event); a box the key left open is closed with OK after
// two seconds, and the case is told.
EM_JS(void, js_answer_next_box, (const char* key_place), {
  const place = UTF8ToString(key_place);
  const contract = window.kestruneContract;
  contract.box = null;
  contract.fellBack = false;
  const poll = setInterval(() => {
    const box = document.querySelector("dialog.box[open]");
    if (!box) return;
    clearInterval(poll);
    contract.box = {text: box.querySelector(".box-text").textContent,
                    caption: box.querySelector(".box-title").textContent};
    if (place === "") {
      box.querySelector(".box-ok").click();
      return;
    }
    // The program waits inside the box, so the driver is asked directly.
    contract.answer = (problem) => {
      if (problem) console.error("the driver could not press the key: " + problem);
      setTimeout(() => {
        if (!box.open) return;  // the key closed it
        contract.fellBack = true;
        box.querySelector(".box-ok").click();
      }, 2000);
    };
    contract.request = {kind: "key", place, shift: false, serial: ++contract.serial};
  }, 10);
});

EM_JS(int, js_box_closed_as_asked, (), { return window.kestruneContract.fellBack ? 0 : 1; });

EM_JS(int, js_box_string, (int what, char* buffer, int capacity), {
  const box = window.kestruneContract.box;
  const text = box ? [box.text, box.caption][what] : "";
  stringToUTF8(text, buffer, capacity);
  return lengthBytesUTF8(text);
});

// Copies the canvas's RGBA bytes into the program's buffer; returns how many.
EM_JS(int, js_canvas_pixels, (int index, std::uint8_t* buffer, int capacity), {
  const canvas = document.querySelectorAll(".client canvas.image")[index];
  if (!canvas) return -1;
  const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
  if (data.length > capacity) return -1;
  HEAPU8.set(data, buffer);
  return data.length;
});

// A rectangle's side: what 0 to 3 for left, top, width, height; of the help
// panel (which 0) or the window (which 1). NaN when it is not shown.
EM_JS(double, js_rect, (int which, int what), {
  const element = document.querySelector(which === 0 ? ".help" : ".window");
  if (!element || element.hidden) return NaN;
  const r = element.getBoundingClientRect();
  return [r.left, r.top, r.width, r.height][what];
});

// Whether the Controls window is shown, and its lines as shown: each its
// label and (where it shows one) a tab and its value, a line apart.
EM_JS(int, js_controls_shown, (), {
  return document.querySelector(".controls:not([hidden])") ? 1 : 0;
});

EM_JS(int, js_controls_lines, (char* buffer, int capacity), {
  const box = document.querySelector(".controls:not([hidden])");
  const text = !box ? "" : [...box.querySelectorAll(".controls-line")].map((line) => {
    const label = line.querySelector(".controls-label").textContent;
    const value = line.querySelector(".controls-value");
    return value && value.textContent !== "" ? label + "\t" + value.textContent : label;
  }).join("\n");
  stringToUTF8(text, buffer, capacity);
  return lengthBytesUTF8(text);
});

EM_JS(void, js_publish_results, (const char* json), {
  window.kestruneContract.results = JSON.parse(UTF8ToString(json));
  window.kestruneContract.done = true;
});
// clang-format on

// Installed before main runs, so the window's first timer is recorded.
const bool g_installed = [] {
  js_install_contract_hooks();
  return true;
}();

template <typename Read>
std::string ReadString(Read read) {
  std::string text(256, '\0');
  int length = read(text.data(), static_cast<int>(text.size()));
  if (length >= static_cast<int>(text.size())) {
    text.assign(static_cast<std::size_t>(length) + 1, '\0');
    length = read(text.data(), static_cast<int>(text.size()));
  }
  text.resize(length < 0 ? 0 : static_cast<std::size_t>(length));
  return text;
}

TColor ParseCssColor(const std::string& css) {
  int r = 0, g = 0, b = 0;
  if (std::sscanf(css.c_str(), "rgb(%d, %d, %d)", &r, &g, &b) != 3 &&
      std::sscanf(css.c_str(), "rgba(%d, %d, %d", &r, &g, &b) != 3)
    ADD_FAILURE() << "not a CSS colour: " << css;
  return RGB(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b));
}

// The first family of a CSS font-family list, without its quotes.
std::string FirstFamily(const std::string& families) {
  std::string first = families.substr(0, families.find(','));
  if (first.size() >= 2 && first.front() == '"' && first.back() == '"') first = first.substr(1, first.size() - 2);
  return first;
}

// Its place among the form's components of its class: the id the back-end
// gave the page's element for it.
template <typename C>
int IndexAmong(const TForm& form, const C& component) {
  int index = 0;
  for (const TComponent* c : form.Components()) {
    if (c == &component) return index;
    if (dynamic_cast<const C*>(c) != nullptr) ++index;
  }
  return -1;
}

class WebProbe final : public WindowlessZoomProbe {
 public:
  void Show(TForm& form) override {
    form_ = &form;
    Application->Backend().Show(form);
  }

  ShownLabel Label(const TLabel& label) override {
    const int i = IndexAmong(*form_, label);
    const auto text = [i](int what) {
      return ReadString([i, what](char* buffer, int capacity) { return js_label_string(i, what, buffer, capacity); });
    };
    const double scale = js_scale();
    const auto pixels = [i, scale](int what) {
      return static_cast<int>(std::lround(js_label_number(i, what) / scale));
    };
    return {text(0),
            pixels(0),
            pixels(1),
            {FirstFamily(text(3)), pixels(2), js_label_number(i, 3) >= 600},
            ParseCssColor(text(1)),
            ParseCssColor(text(2))};
  }

  std::vector<ShownMenuEntry> Menu() override {
    const std::string text = ReadString([](char* buffer, int capacity) { return js_menu(buffer, capacity); });
    std::vector<ShownMenuEntry> shown;
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(start, end - start);
      start = end + 1;
      const char kind = line.empty() ? '?' : line[0];
      const std::string caption = line.size() > 2 ? line.substr(2) : "";
      switch (kind) {
        case 'C': shown.push_back({TMenuEntry::Kind::Command, caption}); break;
        case 'S': shown.push_back({TMenuEntry::Kind::Submenu, caption}); break;
        case 'I': shown.push_back({TMenuEntry::Kind::Item, caption}); break;
        default: shown.push_back({TMenuEntry::Kind::Separator, ""}); break;
      }
    }
    return shown;
  }

  void PickMenuEntry(std::size_t index) override { js_pick_menu(static_cast<int>(index)); }

  ShownTimer Timer(const TTimer& timer) override {
    const int interval = js_armed_interval(IndexAmong(*form_, timer));
    if (interval <= 0) return {};
    return {true, interval};
  }

  void LetTimePass(int milliseconds) override {
    for (const TComponent* c : form_->Components()) {
      const auto* timer = dynamic_cast<const TTimer*>(c);
      if (timer == nullptr) continue;
      const int id = IndexAmong(*form_, *timer);
      const int interval = js_armed_interval(id);
      if (interval > 0 && interval <= milliseconds) js_timer_due(id);
    }
  }

  ShownMessageBox RunMessageBox(const std::string& text, const std::string& caption, BoxClose how) override {
    using controls::KeyPlace;
    const std::string key = how == BoxClose::OkButton ? ""
                            : how == BoxClose::Enter  ? std::string(controls::KeyPlaceName(KeyPlace::Enter))
                                                      : std::string(controls::KeyPlaceName(KeyPlace::Escape));
    js_answer_next_box(key.c_str());
    ShownMessageBox shown;
    shown.answer = Application->MessageBox(text, caption, MB_OK);
    shown.closed_as_asked = js_box_closed_as_asked() == 1;
    shown.text = ReadString([](char* buffer, int capacity) { return js_box_string(0, buffer, capacity); });
    shown.caption = ReadString([](char* buffer, int capacity) { return js_box_string(1, buffer, capacity); });
    return shown;
  }

  std::vector<TColor> ImagePixels(const TImage& image) override {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height) * 4);
    const int bytes = js_canvas_pixels(IndexAmong(*form_, image), rgba.data(), static_cast<int>(rgba.size()));
    std::vector<TColor> pixels;
    for (int i = 0; i + 3 < bytes; i += 4) {
      const auto at = static_cast<std::size_t>(i);
      pixels.push_back(RGB(rgba[at], rgba[at + 1], rgba[at + 2]));
    }
    return pixels;
  }

  ShownHelp OpenHelp(TForm& /*owner*/) override {
    // The page serves the help it was built with, by the file's name.
    Application->HelpFile = "kestrune.hlp";
    Application->HelpCommand(HELP_CONTENTS, 0);
    const auto rect = [](int which) -> std::optional<ShownRect> {
      if (std::isnan(js_rect(which, 0))) return std::nullopt;
      const auto side = [which](int what) { return static_cast<int>(std::lround(js_rect(which, what))); };
      return ShownRect{side(0), side(1), side(2), side(3)};
    };
    const std::optional<ShownRect> help = rect(0);
    return {help.has_value(), help, rect(1)};
  }
  // The page lays the help out itself, beside the window or over it on a
  // small screen (tests/web): there is no window of its own to move.
  void CloseHelp() override {}
  std::optional<ShownRect> MoveOwnerTo(int /*left*/) override { return std::nullopt; }

  void ClickOn(const TControl& control) override {
    const bool image = dynamic_cast<const TImage*>(&control) != nullptr;
    const int index = image ? IndexAmong(*form_, static_cast<const TImage&>(control))
                            : IndexAmong(*form_, dynamic_cast<const TMemo&>(control));
    const std::string middle =
        ReadString([&](char* buffer, int capacity) { return js_middle_of(image ? 0 : 1, index, buffer, capacity); });
    if (middle.empty()) {
      ADD_FAILURE() << "the page shows no element for " << control.Name;
      return;
    }
    // middle is {"x":..,"y":..}: the request is the same with its kind.
    AskDriver("{\"kind\":\"click\"," + middle.substr(1));
  }

  void PressKey(controls::KeyPlace place, bool shift) override {
    AskDriver("{\"kind\":\"key\",\"place\":\"" + std::string(controls::KeyPlaceName(place)) +
              "\",\"shift\":" + (shift ? "true" : "false") + "}");
  }

  std::optional<std::vector<std::string>> ControlsLines() override {
    if (js_controls_shown() == 0) return std::nullopt;
    const std::string text = ReadString([](char* buffer, int capacity) { return js_controls_lines(buffer, capacity); });
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }

  // A fresh store of the page's kind, reading the page's local storage.
  controls::Bindings BindingsAtNextStart() override { return web::WebStorageBindings().Read().bindings; }

  std::string MemoText(const TMemo& memo) override {
    const int index = IndexAmong(*form_, memo);
    return ReadString([index](char* buffer, int capacity) { return js_memo_text(index, buffer, capacity); });
  }

  std::string Title() override {
    return ReadString([](char* buffer, int capacity) { return js_title(buffer, capacity); });
  }

 private:
  static void AskDriver(const std::string& request) {
    // Asked once: a longer problem is cut short rather than asked again.
    std::string problem(1024, '\0');
    const int length = js_ask_driver(request.c_str(), problem.data(), static_cast<int>(problem.size()));
    problem.resize(static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(problem.size()) - 1)));
    if (!problem.empty()) ADD_FAILURE() << "the browser could not do " << request << ": " << problem;
  }

  TForm* form_ = nullptr;
};

// Each case's name, outcome and failure messages, for the browser test.
class ResultsForThePage final : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo& /*info*/) override { message_.clear(); }
  void OnTestPartResult(const ::testing::TestPartResult& result) override {
    if (result.failed())
      message_ += std::string(result.file_name() ? result.file_name() : "") + ":" +
                  std::to_string(result.line_number()) + ": " + result.summary() + "\n";
    else if (result.skipped())
      message_ += result.message();
  }
  // A case that does not apply here (the zoom of a window the page does not
  // have) is skipped, which is not a failure.
  void OnTestEnd(const ::testing::TestInfo& info) override {
    json_ += std::string(json_.size() > 1 ? "," : "") + "{\"name\":" + Quoted(info.name()) +
             ",\"passed\":" + (info.result()->Failed() ? "false" : "true") +
             ",\"skipped\":" + (info.result()->Skipped() ? "true" : "false") + ",\"message\":" + Quoted(message_) + "}";
  }
  void OnTestProgramEnd(const ::testing::UnitTest& /*test*/) override { js_publish_results((json_ + "]").c_str()); }

 private:
  static std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
      if (c == '"' || c == '\\') {
        quoted += '\\';
        quoted += c;
      } else if (static_cast<unsigned char>(c) < 0x20) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", c);
        quoted += escape;
      } else {
        quoted += c;
      }
    }
    return quoted + "\"";
  }

  std::string json_ = "[";
  std::string message_;
};

}  // namespace

std::unique_ptr<BackendProbe> MakeBackendProbe() {
  Application->Initialize();
  return std::make_unique<WebProbe>();
}

}  // namespace kestrune::contract

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new kestrune::contract::ResultsForThePage);
  return RUN_ALL_TESTS() == 0 ? 0 : 1;
}
