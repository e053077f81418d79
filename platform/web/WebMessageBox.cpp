// The message boxes (web/page/js/box.js).
//
// Modal boxes keep the handler's order of effects through emscripten's
// Asyncify (-sASYNCIFY, with JavaScript-based exceptions): a box suspends the
// running handler, wasm stack and all, returns to the browser, which paints
// the last frame and serves the box, and resumes the handler after OK exactly
// where it stopped, so EndGame's high score is set after the box as on the
// desktop. Unlike returning early with a callback, this needs no change to the
// game. While a handler is suspended the page lets no other event into the
// program (the box is modal; timers wait), since the program's stack is not
// its own until the handler has finished.
#include "platform/web/WebMessageBox.h"

#include "platform/Application.h"
#include "platform/web/WebPage.h"

namespace kestrune::web {

int RunMessageBox(const std::string& text, const std::string& caption) {
  // MB_OK is the only kind the game asks for: one OK button, no icon.
  page::RunMessageBox(text, caption, false);
  return IDOK;
}

void ShowException(const std::string& message, const std::string& caption) {
  page::RunMessageBox(message, caption, true);
}

}  // namespace kestrune::web
