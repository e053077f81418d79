// The contract's probe for the Windows back-end, under Wine on an X server of
// the test's own: reads what the main window shows through Win32 itself (its
// pixels, its menu, the fonts of its labels, the windows it owns) and acts on
// it as Windows does for a person (the menu's WM_COMMAND, the box's OK button
// clicked from inside the box's own loop).
#include "platform/win32/Win32Api.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BackendProbe.h"
#include "platform/Application.h"
#include "platform/KeptBindings.h"
#include "platform/win32/ScanCodePlaces.h"
#include "platform/win32/Win32ControlsWindow.h"
#include "platform/win32/Win32LabelView.h"
#include "platform/win32/Win32Settings.h"
#include "platform/win32/Win32Timer.h"
#include "platform/win32/Win32Window.h"

namespace kestrune::contract {
namespace {

using win32::Win32Window;

template <typename View, typename Component>
const View& ViewOf(const Component& component) {
  const auto* view = dynamic_cast<const View*>(component.Peer());
  if (view == nullptr) throw std::logic_error("the Windows back-end made no view for " + component.Name);
  return *view;
}

std::string TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return win32::Utf8(text);
}

std::string ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return win32::Utf8(name);
}

std::vector<HWND> ThreadWindows() {
  std::vector<HWND> found;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM list) {
        if (IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> found;
  EnumChildWindows(
      parent,
      [](HWND window, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

HWND OkButtonOf(HWND window) {
  for (HWND child : Children(window))
    if (ClassOf(child) == "Button" && TextOf(child) == "OK") return child;
  return nullptr;
}

// The windows a window owns: a message box has an OK button, the help none
// (and is not the Controls window).
HWND OwnedWindow(HWND owner, bool box) {
  for (HWND window : ThreadWindows())
    if (GetWindow(window, GW_OWNER) == owner && (OkButtonOf(window) != nullptr) == box &&
        win32::Win32ControlsWindow::FromHandle(window) == nullptr)
      return window;
  return nullptr;
}

// The virtual key Windows sends with a key's scan code. The extended keys'
// are the same on every layout; the others are the layout's.
UINT VirtualKeyOf(controls::KeyPlace place) {
  using controls::KeyPlace;
  struct Row {
    KeyPlace place;
    UINT key;
  };
  static constexpr Row kFixed[] = {
      {KeyPlace::Left, VK_LEFT},
      {KeyPlace::Right, VK_RIGHT},
      {KeyPlace::Up, VK_UP},
      {KeyPlace::Down, VK_DOWN},
      {KeyPlace::Home, VK_HOME},
      {KeyPlace::End, VK_END},
      {KeyPlace::PageUp, VK_PRIOR},
      {KeyPlace::PageDown, VK_NEXT},
      {KeyPlace::Insert, VK_INSERT},
      {KeyPlace::Delete, VK_DELETE},
      {KeyPlace::KeypadEnter, VK_RETURN},
      {KeyPlace::KeypadDivide, VK_DIVIDE},
      {KeyPlace::RightCtrl, VK_CONTROL},
      {KeyPlace::RightAlt, VK_MENU},
      {KeyPlace::NumLock, VK_NUMLOCK},
      {KeyPlace::PrintScreen, VK_SNAPSHOT},
      {KeyPlace::LeftGui, VK_LWIN},
      {KeyPlace::RightGui, VK_RWIN},
      {KeyPlace::Application, VK_APPS},
      {KeyPlace::Pause, VK_PAUSE},
  };
  for (const Row& row : kFixed)
    if (row.place == place) return row.key;
  return MapVirtualKeyW(win32::ScanCodeOf(place).code, MAPVK_VSC_TO_VK);
}

ShownRect RectOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

std::string WithoutCarriageReturns(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

// Serves the thread's messages, as the program's own loop would, until
// milliseconds have passed.
void ServeMessages(int milliseconds) {
  const DWORD until = GetTickCount() + static_cast<DWORD>(milliseconds);
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    const auto left = static_cast<LONG>(until - GetTickCount());
    if (left <= 0) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left), QS_ALLINPUT);
  }
}

// The client area's pixels as the screen has them, row by row.
class ClientPixels {
 public:
  explicit ClientPixels(HWND window) {
    UpdateWindow(window);
    RECT client{};
    GetClientRect(window, &client);
    width_ = client.right;
    height_ = client.bottom;
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    const win32::WindowDc screen(window);
    const win32::MemoryDc memory(screen.Get());
    const win32::Bitmap bitmap(CreateCompatibleBitmap(screen.Get(), width_, height_));
    {
      const win32::Selected target(memory.Get(), bitmap.Get());
      BitBlt(memory.Get(), 0, 0, width_, height_, screen.Get(), 0, 0, win32::kGdiSrcCopy);
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    GetDIBits(memory.Get(), bitmap.Get(), 0, static_cast<UINT>(height_), pixels_.data(), &info, DIB_RGB_COLORS);
  }

  // Plain RGB; outside the client area, black.
  TColor At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return clBlack;
    const std::uint32_t word =
        pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    return RGB((word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF);
  }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;  // 0x00RRGGBB
};

int Distance(TColor a, TColor b) {
  const auto channel = [](TColor c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
  int sum = 0;
  for (int shift : {0, 8, 16}) sum += std::abs(channel(a, shift) - channel(b, shift));
  return sum;
}

class Win32Probe final : public BackendProbe {
 public:
  void Show(TForm& form) override {
    Application->Backend().Show(form);
    for (HWND window : ThreadWindows())
      if (Win32Window::FromHandle(window) != nullptr) main_ = window;
    if (main_ == nullptr) throw std::logic_error("the Windows back-end showed no window");
    ServeMessages(100);
  }

  ShownLabel Label(const TLabel& label) override {
    const auto& view = ViewOf<win32::Win32LabelView>(label);
    const int scale = Window().Scale();
    LOGFONTW font{};
    GetObjectW(view.FontHandle(), sizeof font, &font);
    // In window pixels from the layout's corner, as drawn at the window's scale.
    ShownLabel shown{win32::Utf8(view.Text()),
                     static_cast<int>(view.LayoutBox().left) * scale,
                     static_cast<int>(view.LayoutBox().top) * scale,
                     {win32::Utf8(font.lfFaceName), std::abs(font.lfHeight), font.lfWeight >= FW_BOLD}};
    // Read off the screen: the colour most of the box has is its background,
    // the one farthest from it the text's (the heart of a stroke, where the
    // smoothing of its edges does not reach).
    const ClientPixels pixels(main_);
    RECT box = win32::Scaled(view.LayoutBox(), scale);
    const POINT origin = Origin();
    OffsetRect(&box, origin.x, origin.y);
    std::map<TColor, int> counts;
    for (int y = box.top; y < box.top + view.PixelSize().cy; ++y)
      for (int x = box.left; x < box.left + view.PixelSize().cx; ++x) ++counts[pixels.At(x, y)];
    if (counts.empty()) return shown;
    shown.background =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    shown.text_color = shown.background;
    for (const auto& [colour, count] : counts)
      if (Distance(colour, shown.background) > Distance(shown.text_color, shown.background)) shown.text_color = colour;
    return shown;
  }

  std::vector<ShownMenuEntry> Menu() override {
    std::vector<ShownMenuEntry> shown;
    for (const Entry& entry : Entries()) shown.push_back(entry.shown);
    return shown;
  }

  void PickMenuEntry(std::size_t index) override {
    const Entry entry = Entries().at(index);
    // A title opens its menu and sends nothing; anything else sends its id,
    // a separator's included (Windows would send none: this asks more of it).
    if (entry.shown.kind == TMenuEntry::Kind::Submenu) return;
    SendMessageW(main_, WM_COMMAND, MAKEWPARAM(entry.id, 0), 0);
    ServeMessages(0);
  }

  ShownTimer Timer(const TTimer& timer) override {
    const auto& view = ViewOf<win32::Win32Timer>(timer);
    if (!view.Running()) return {};
    return {true, view.Interval()};
  }

  void LetTimePass(int milliseconds) override { ServeMessages(milliseconds); }

  ShownMessageBox RunMessageBox(const std::string& text, const std::string& caption, BoxClose how) override {
    // Answered by a thread timer, which the box's own loop serves.
    answered_ = {};
    owner_ = main_;
    closing_ = how;
    asked_ = nullptr;
    waited_ = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, &AnswerTheBox);
    const int answer = Application->MessageBox(text, caption, MB_OK);
    KillTimer(nullptr, timer);
    ShownMessageBox shown = answered_;
    shown.answer = answer;
    return shown;
  }

  std::vector<TColor> ImagePixels(const TImage& image) override {
    const int scale = Window().Scale();
    const POINT origin = Origin();
    const ClientPixels pixels(main_);
    std::vector<TColor> shown;
    // The middle of each game pixel's square.
    for (int y = 0; y < image.Height; ++y)
      for (int x = 0; x < image.Width; ++x)
        shown.push_back(
            pixels.At(origin.x + (image.Left + x) * scale + scale / 2, origin.y + (image.Top + y) * scale + scale / 2));
    return shown;
  }

  ShownHelp OpenHelp(TForm& /*owner*/) override {
    Application->HelpFile = KESTRUNE_WINDOWS_HELP_FILE;
    Application->HelpCommand(HELP_CONTENTS, 0);
    ServeMessages(100);
    HWND help = OwnedWindow(main_, false);
    if (help == nullptr) return {};
    return {true, RectOf(help), RectOf(main_)};
  }

  void CloseHelp() override {
    if (HWND help = OwnedWindow(main_, false)) SendMessageW(help, WM_CLOSE, 0, 0);
    ServeMessages(50);
  }

  std::optional<ShownRect> MoveOwnerTo(int left) override {
    const ShownRect frame = RectOf(main_);
    SetWindowPos(main_, nullptr, left, frame.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ServeMessages(50);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(main_, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& r = monitor.rcWork;
    return ShownRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
  }

  // The mouse's messages, posted where Windows sends them: to the window
  // under the pointer, at its own client coordinates, then served.
  void ClickOn(const TControl& control) override {
    HWND target = main_;
    POINT at{};
    if (dynamic_cast<const TMemo*>(&control) != nullptr) {
      target = Memo();
      RECT client{};
      GetClientRect(target, &client);
      at = {client.right / 2, client.bottom / 2};
    } else {
      const int scale = Window().Scale();
      const POINT origin = Origin();
      at = {origin.x + (control.Left + control.Width / 2) * scale,
            origin.y + (control.Top + control.Height / 2) * scale};
    }
    const LPARAM where = MAKELPARAM(at.x, at.y);
    PostMessageW(target, WM_MOUSEMOVE, 0, where);
    PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, where);
    PostMessageW(target, WM_LBUTTONUP, 0, where);
    ServeMessages(0);
  }

  // As the keyboard does: the key's state set, its messages posted to the
  // window with the focus (the release to whichever has it by then), with
  // the key's scan code and the virtual key a US layout gives it, and
  // translated to characters by the loop; Shift goes down first and up last.
  void PressKey(controls::KeyPlace place, bool shift) override {
    if (shift) Key(VK_SHIFT, true);
    const auto key = static_cast<int>(VirtualKeyOf(place));
    const win32::ScanCode scan = win32::ScanCodeOf(place);
    Key(key, true, scan);
    Key(key, false, scan);
    if (shift) Key(VK_SHIFT, false);
  }

  // The rows the Controls window paints, while it shows.
  std::optional<std::vector<std::string>> ControlsLines() override {
    ServeMessages(0);
    for (HWND window : ThreadWindows()) {
      const win32::Win32ControlsWindow* controls = win32::Win32ControlsWindow::FromHandle(window);
      if (controls == nullptr || !controls->Shown()) continue;
      std::vector<std::string> lines;
      for (const auto& row : controls->Rows())
        lines.push_back(win32::Utf8(row.value.empty() ? row.label : row.label + L"\t" + row.value));
      return lines;
    }
    return std::nullopt;
  }

  // A fresh store on the file the next start reads.
  controls::Bindings BindingsAtNextStart() override {
    return SettingsFileBindings(std::filesystem::path(win32::ZoomSettingsPath())).Read().bindings;
  }

  std::string MemoText(const TMemo& /*memo*/) override { return WithoutCarriageReturns(TextOf(Memo())); }

  std::string Title() override { return TextOf(main_); }

  std::optional<ShownZoom> Zoom() override {
    ServeMessages(0);
    const Win32Window& window = Window();
    ShownZoom shown;
    shown.scale = window.Scale();
    shown.full_screen = window.FullScreen();
    shown.client = OnScreen(window.LayoutArea());
    // The menu bar: the window's own, as Windows reports it, or the one it
    // draws in full screen.
    ShownRect bar;
    if (const std::optional<RECT> drawn = window.DrawnBar()) {
      bar = OnScreen(*drawn);
    } else {
      MENUBARINFO info{};
      info.cbSize = sizeof info;
      if (!GetMenuBarInfo(main_, OBJID_MENU, 0, &info)) throw std::logic_error("Windows reports no menu bar");
      bar = {info.rcBar.left, info.rcBar.top, info.rcBar.right - info.rcBar.left, info.rcBar.bottom - info.rcBar.top};
    }
    const int left = std::min(bar.left, shown.client.left), top = std::min(bar.top, shown.client.top);
    shown.content = {left, top, std::max(bar.right(), shown.client.right()) - left,
                     std::max(bar.bottom(), shown.client.bottom()) - top};
    shown.frame = RectOf(main_);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(main_, MONITOR_DEFAULTTONEAREST), &monitor);
    shown.screen = Shown(monitor.rcMonitor);
    shown.work_area = Shown(monitor.rcWork);
    return shown;
  }

  // The Ctrl and Alt keys go down first and up last, as the keyboard's do;
  // with Alt held, Windows sends system keys.
  void PressKeyWith(int key, bool ctrl, bool alt) override {
    if (ctrl) Key(VK_CONTROL, true);
    if (alt) Key(VK_MENU, true);
    Key(key, true);
    Key(key, false);
    if (alt) Key(VK_MENU, false);
    if (ctrl) Key(VK_CONTROL, false);
  }

  void MovePointerOver(const TControl& control, int x, int y) override {
    HWND target = main_;
    POINT at{x, y};
    if (dynamic_cast<const TMemo*>(&control) != nullptr) {
      target = Memo();
    } else {
      const int scale = Window().Scale();
      const POINT origin = Origin();
      at.x += origin.x + control.Left * scale;
      at.y += origin.y + control.Top * scale;
    }
    PostMessageW(target, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    ServeMessages(0);
  }

 private:
  // scan: the key's own, where it is not the one the layout gives its virtual key.
  void Key(int key, bool down, std::optional<win32::ScanCode> scan_code = std::nullopt) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    const auto set = [&state, down](int k) {
      state[k] = static_cast<BYTE>(down ? (state[k] | 0x80) : (state[k] & ~0x80));
    };
    set(key);
    if (key == VK_SHIFT) set(VK_LSHIFT);
    if (key == VK_CONTROL) set(VK_LCONTROL);
    if (key == VK_MENU) set(VK_LMENU);
    SetKeyboardState(state);
    const auto scan =
        static_cast<LPARAM>(scan_code ? scan_code->code : MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC));
    // A count of 1, the scan code and its extended bit; a release also says
    // the key was down.
    LPARAM l = 1 | (scan << 16);
    if (scan_code && scan_code->extended) l |= LPARAM{1} << 24;
    if (!down) l |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
    // With Alt held (bit 29 says so), a system key, Ctrl not held with it.
    const bool system = (state[VK_MENU] & 0x80) != 0 && (state[VK_CONTROL] & 0x80) == 0;
    if (system || (key == VK_MENU && !down)) l |= LPARAM{1} << 29;
    const UINT message =
        system || key == VK_MENU ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    HWND focus = GetFocus();
    PostMessageW(focus != nullptr ? focus : main_, message, static_cast<WPARAM>(key), l);
    ServeMessages(0);
  }

  HWND Memo() const {
    for (HWND child : Children(main_))
      if (ClassOf(child) == "Edit") return child;
    throw std::logic_error("the main window has no memo");
  }

  struct Entry {
    ShownMenuEntry shown;
    UINT id = 0;
  };

  // The layout's top left corner in the client area.
  POINT Origin() const {
    const RECT area = Window().LayoutArea();
    return {area.left, area.top};
  }

  static ShownRect Shown(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

  // Client pixels of the main window, on the screen.
  ShownRect OnScreen(RECT r) const {
    MapWindowPoints(main_, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return Shown(r);
  }

  Win32Window& Window() const {
    Win32Window* window = Win32Window::FromHandle(main_);
    if (window == nullptr) throw std::logic_error("the main window is gone");
    return *window;
  }

  // The bar's entries, each popup's straight after its title.
  std::vector<Entry> Entries() const {
    std::vector<Entry> entries;
    // Whether on the window's own bar or drawn in full screen.
    HMENU bar = Window().MenuBar();
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
      HMENU popup = nullptr;
      entries.push_back(Read(bar, i, &popup));
      for (int j = 0; popup != nullptr && j < GetMenuItemCount(popup); ++j) entries.push_back(Read(popup, j, nullptr));
    }
    return entries;
  }

  // The entry at position in menu; popup, where given, is a bar entry's.
  Entry Read(HMENU menu, int position, HMENU* popup) const {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_SUBMENU | MIIM_ID | MIIM_DATA;
    GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
    if (popup != nullptr) *popup = info.hSubMenu;
    if ((info.fType & MFT_SEPARATOR) != 0) return {{TMenuEntry::Kind::Separator, ""}, info.wID};
    const TMenuEntry::Kind kind = info.hSubMenu != nullptr ? TMenuEntry::Kind::Submenu
                                  : popup != nullptr       ? TMenuEntry::Kind::Command
                                                           : TMenuEntry::Kind::Item;
    // Owner-drawn: the caption is the one the window draws for the item.
    const std::wstring* caption = Window().MenuCaption(info.dwItemData);
    return {{kind, caption != nullptr ? win32::Utf8(*caption) : "(an item the window cannot draw)"}, info.wID};
  }

  static void CALLBACK AnswerTheBox(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = OwnedWindow(owner_, true);
    if (box == nullptr) return;
    HWND ok = OkButtonOf(box);
    if (box == asked_) {
      // A key left the box open: after a second, OK, and the case is told.
      if (++waited_ < 50) return;
      answered_.closed_as_asked = false;
      SendMessageW(ok, BM_CLICK, 0, 0);
      return;
    }
    asked_ = box;
    answered_.caption = contract::TextOf(box);
    for (HWND child : Children(box))
      if (ClassOf(child) == "Static" && !contract::TextOf(child).empty())
        answered_.text = WithoutCarriageReturns(contract::TextOf(child));
    if (closing_ == BoxClose::OkButton) {
      // Pressed as a person presses it: down and up on the button.
      SendMessageW(ok, BM_CLICK, 0, 0);
      return;
    }
    // The key as the keyboard gives it, to whatever in the box has the focus.
    const WPARAM key = closing_ == BoxClose::Enter ? VK_RETURN : VK_ESCAPE;
    const auto scan = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC));
    HWND focus = GetFocus() != nullptr ? GetFocus() : box;
    PostMessageW(focus, WM_KEYDOWN, key, 1 | (scan << 16));
    PostMessageW(focus, WM_KEYUP, key, 1 | (scan << 16) | (LPARAM{1} << 30) | (LPARAM{1} << 31));
  }

  HWND main_ = nullptr;
  static inline HWND owner_ = nullptr;
  static inline ShownMessageBox answered_;
  static inline BoxClose closing_ = BoxClose::OkButton;
  static inline HWND asked_ = nullptr;  // the box already read and keyed
  static inline int waited_ = 0;        // timer rounds since the key
};

}  // namespace

std::unique_ptr<BackendProbe> MakeBackendProbe() {
  Application->Initialize();
  return std::make_unique<Win32Probe>();
}

}  // namespace kestrune::contract
