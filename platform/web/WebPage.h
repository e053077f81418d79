// The page's side of the back-end: every call the program makes into the
// page's script, in one place. The script is the back-end's other half:
// web/page/js/, whose page.js makes the KestrunePage object these call, one
// module a concern (window, menus, canvas, keys, pads, timers, memo, box, help).
// Numbers that name things (ids) are the back-end's own; positions and sizes
// are window pixels, which the page scales.
#pragma once

#include <optional>
#include <string>

#include "platform/HelpWords.h"

namespace kestrune::web::page {

struct TextStyle {
  std::string background;  // CSS colour, or "transparent"
  std::string color;
  std::string family;  // CSS font-family list
  int pixels = 13;
  bool bold = false;
};

struct Box {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool visible = true;
};

void CreateWindow(const std::string& caption, int client_width, int client_height, const TextStyle& window_style);
// A menu bar entry: one with a submenu opens it, one without acts at once.
void AddMenuBarItem(int id, const std::string& caption, bool has_submenu);
void AddSubmenuItem(int parent_id, int id, const std::string& caption);
void AddSubmenuSeparator(int parent_id);
// takes_keys: the canvas takes the focus and hands its keys to the program
// (the playfield: TImage::HasKeyHandler).
void AddCanvas(int id, const Box& box, bool takes_keys);
// auto_size: the label's box follows its text; else it keeps box's size.
void AddLabel(int id, const Box& box, const TextStyle& style, bool auto_size);
void SetLabelText(int id, const std::string& text);
void AddMemo(int id, const Box& box, const TextStyle& style, bool word_wrap, const std::string& text);
// rgba: width * height pixels, 4 bytes each (red, green, blue, alpha), in the
// program's memory; the page copies them onto the canvas before returning.
void PutFrame(int id, const void* rgba, int width, int height);
// The page calls kestrune_web_timer(id) interval_ms from now; 0 cancels.
void ArmTimer(int id, int interval_ms);
void ShowWindow();
// The window's new title, shown as the page's title and the window's name;
// paused: the game is held, which the page announces to screen readers when
// it changes.
void SetTitle(const std::string& caption, bool paused);
// Opens a modal box with one OK button and returns once the player has closed
// it, the calling handler suspended meanwhile (see WebMessageBox.cpp).
void RunMessageBox(const std::string& text, const std::string& caption, bool is_error);
// The help window's own words, in the help's two languages: the page picks.
// reader: the language the help opens in ("ja" or "en"), the program's rule.
void ShowHelp(const std::string& help_file, const HelpWords& en, const HelpWords& ja, const std::string& reader);
// The program has ended: no timer, no events; the page says so.
void EndProgram();

// The Controls window's colours: the text's, and the chosen line's.
struct ControlsStyle {
  TextStyle text;
  std::string highlight;
  std::string highlight_text;
};
// The button beside the window that opens the Controls window, as F2 does.
void AddControlsButton(const std::string& caption);
// Shows the Controls window over the game, or draws it again: lines as
// WebControlsLines.h writes them.
void ShowControls(const std::string& caption, const std::string& lines, const ControlsStyle& style);
void HideControls();

// An item of the page's local storage: its text, none where there is none,
// and what the browser said where it could not be read (storage turned off).
struct StorageRead {
  std::optional<std::string> text;
  std::optional<std::string> problem;
};
StorageRead ReadStorage(const std::string& key);
// Why the item could not be written (storage full or off), or none.
std::optional<std::string> WriteStorage(const std::string& key, const std::string& text);
// navigator.language: the reader's language as the browser tells it.
std::string NavigatorLanguage();
// location.search: the page's query, "?" and all, or "" where it has none.
std::string LocationSearch();

}  // namespace kestrune::web::page
