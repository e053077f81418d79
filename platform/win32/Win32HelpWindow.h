// Our own help window: the help as rich text in a RichEdit, beside the game,
// in the player's language. The build renders the Markdown help to Rich Text
// with cmark (platform/win32/WindowsHelpFile.h): nothing here reads Markdown.
#pragma once

#include "platform/win32/Win32Api.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/win32/Win32Fonts.h"
#include "platform/win32/Win32Handles.h"
#include "platform/win32/WindowsHelpFile.h"

namespace kestrune::win32 {

class Win32HelpWindow {
 public:
  // A separate window owned by owner: it closes with it and never blocks it.
  // Sized by its screen's whole-number scale, never the game's zoom step.
  Win32HelpWindow(HWND owner, const FontCatalog& fonts, int screen_scale);
  ~Win32HelpWindow();
  Win32HelpWindow(const Win32HelpWindow&) = delete;
  Win32HelpWindow& operator=(const Win32HelpWindow&) = delete;

  // Shows the help, in the user's language when it has that page, or the
  // sentence that says why it cannot be read; and brings the window up.
  void ShowHelp(const WindowsHelp& help);
  // Whether the window is still open (Esc or its close button end it).
  bool Open() const { return window_.Get() != nullptr; }
  // Esc in the window closes it; true when msg was that key.
  bool HandleKey(const MSG& msg);
  HWND Handle() const { return window_.Get(); }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT Handle(UINT message, WPARAM w, LPARAM l);
  // Shows the page of wish, or of the first language.
  void ShowLanguage(const std::string& wish);
  // The page that says there is no help to read, and why.
  void ShowUnavailable(const std::string& problem);
  // Sets a page's Rich Text, in the face our texts are set in.
  void SetRtf(const std::string& rtf);
  // Puts each text, as plain text, in place of its token on the page shown,
  // each token looked for after the text before it.
  void FillIn(const std::vector<std::pair<std::string_view, std::string>>& fills);
  void MarkLinks();
  void PlaceBeside(HWND owner);
  void FollowLink(LONG from, LONG to);

  const FontCatalog& fonts_;
  int screen_scale_;
  WindowHandle window_;
  HWND text_ = nullptr;
  WindowsHelp help_;
  std::vector<WindowsHelpLink> links_;  // of the page shown
};

}  // namespace kestrune::win32
