// Our own help window: the Markdown help as rich text in a RichEdit, beside
// the game, in the player's language.
#pragma once

#include "platform/win32/Win32Api.h"

#include <string>
#include <vector>

#include "platform/HelpDocument.h"
#include "platform/HelpRtf.h"
#include "platform/win32/Win32Fonts.h"
#include "platform/win32/Win32Handles.h"

namespace kestrune::win32 {

class Win32HelpWindow {
 public:
  // A separate window owned by owner: it closes with it and never blocks it.
  Win32HelpWindow(HWND owner, const FontCatalog& fonts, int scale);
  ~Win32HelpWindow();
  Win32HelpWindow(const Win32HelpWindow&) = delete;
  Win32HelpWindow& operator=(const Win32HelpWindow&) = delete;

  // Shows the document, in the user's language when it has that section, or
  // the sentence that says why it cannot be read; and brings the window up.
  void ShowDocument(const HelpDocument& document);
  // Whether the window is still open (Esc or its close button end it).
  bool Open() const { return window_.Get() != nullptr; }
  // Esc in the window closes it; true when msg was that key.
  bool HandleKey(const MSG& msg);
  HWND Handle() const { return window_.Get(); }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT Handle(UINT message, WPARAM w, LPARAM l);
  // Shows the shared text and the section of wish, or of the first language.
  void ShowLanguage(const std::string& wish);
  void SetRtf(const std::string& rtf);
  void MarkLinks();
  void PlaceBeside(HWND owner);
  void FollowLink(LONG from, LONG to);

  const FontCatalog& fonts_;
  int scale_;
  WindowHandle window_;
  HWND text_ = nullptr;
  HelpLanguages help_;
  std::vector<HelpRtfLink> links_;
};

// "ja" when the user's Windows speaks Japanese, "en" otherwise.
std::string UserHelpLanguage();

}  // namespace kestrune::win32
