// The Controls window on Windows: a window of its own beside the game, owned
// by it and never blocking it, that paints the lines of the window's model
// (platform/ControlsWindow.h) with GDI in the game's Gothic, and hands the
// model the keys pressed in it, by their place, and the lines clicked.
#pragma once

#include "platform/win32/Win32Api.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/ControlsWindow.h"
#include "platform/win32/Win32Fonts.h"
#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32PaintBuffer.h"

namespace kestrune::win32 {

class Win32ControlsWindow {
 public:
  // Made hidden, owned by owner. hidden: the window closed and was hidden;
  // had_keyboard says whether it had the keyboard then, to give it back.
  Win32ControlsWindow(HWND owner, const FontCatalog& fonts, std::function<void(bool had_keyboard)> hidden);
  ~Win32ControlsWindow();
  Win32ControlsWindow(const Win32ControlsWindow&) = delete;
  Win32ControlsWindow& operator=(const Win32ControlsWindow&) = delete;

  // Shows model's lines beside the owner and takes the keyboard; follows the
  // model until it closes.
  void Show(ControlsWindow& model);
  HWND Hwnd() const { return window_.Get(); }
  bool Shown() const { return window_.Get() != nullptr && IsWindowVisible(window_.Get()); }
  // The window of ours behind a handle, or none: how tests find what shows.
  static Win32ControlsWindow* FromHandle(HWND window);

  // One line as the window paints it.
  struct Row {
    ControlsLineKind kind = ControlsLineKind::Title;
    std::wstring label;
    std::wstring value;
    bool chosen = false;
    bool listening = false;
    RECT box{};  // in client pixels
  };
  // The lines painted, top to bottom.
  const std::vector<Row>& Rows() const { return rows_; }
  // The font a kind of line is painted in.
  HFONT FontOf(ControlsLineKind kind) const;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT Handle(UINT message, WPARAM w, LPARAM l);

  // The model's lines as rows, measured; the window sized to them, at the
  // screen's density or, where the screen is too short for them all, at
  // as much of it as fits.
  void Lay();
  // The window's outer height at drawn_dpi_; the rows and width_ laid out.
  int LayRows();
  void MakeFonts();
  void PlaceBesideOwner();
  void Paint();
  void PaintRow(WinHDC dc, const Row& row, int width) const;
  void OnKey(LPARAM l, bool down);
  void OnClick(LPARAM l);
  void Hide();
  int Px(int pixels_at_96) const { return MulDiv(pixels_at_96, drawn_dpi_, 96); }

  HWND owner_;
  const FontCatalog& fonts_;
  std::function<void(bool)> hidden_;
  WindowHandle window_;
  ControlsWindow* model_ = nullptr;  // while it is open
  int dpi_ = 96;                     // the screen's
  int drawn_dpi_ = 96;               // the lines', at most the screen's
  Font text_font_;
  Font title_font_;
  Font hint_font_;
  int label_column_ = 0;  // where the values start, in client pixels
  int width_ = 0;         // the client area's, which only grows while open
  std::vector<Row> rows_;
  PaintBuffer paint_buffer_;
};

}  // namespace kestrune::win32
