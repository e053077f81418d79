// Building, measuring and drawing the main window's owner-drawn menu bar.
#include "platform/win32/Win32MenuBar.h"

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/ScreenScale.h"

namespace kestrune::win32 {

namespace {
constexpr UINT_PTR kFirstMenuId = 1000;
constexpr int kMenuPoints = 9;

// The DPI at which the menu's font is made at step: the screen's own at its
// own scale, in proportion at the others.
int MenuDpi(int step, int dpi) { return MulDiv(dpi, step, WholeScreenScaleOfDpi(dpi)); }
}  // namespace

Win32MenuBar::Win32MenuBar(HWND window, const TMainMenu* menu, const FontCatalog& fonts)
    : window_(window), menu_source_(menu), fonts_(fonts) {}

Win32MenuBar::~Win32MenuBar() {
  // In full screen the bar's menu is not the window's, which would destroy it.
  if (menu_ != nullptr && GetMenu(window_) != menu_) DestroyMenu(menu_);
}

void Win32MenuBar::Rebuild(int scale, int dpi, bool drawn) {
  scale_ = scale;
  font_ = fonts_.CreateUiFont(kMenuPoints, MenuDpi(scale, dpi));
  if (menu_source_ == nullptr) return;
  // Owner-drawn, so the captions are set in our font: the system's menu font
  // has no Japanese where Windows (or Wine) has no Japanese font of its own.
  HMENU old = menu_;
  items_.clear();
  texts_.clear();
  popups_.clear();
  building_ = CreateMenu();
  MakeMenu(*menu_source_, *this);
  menu_ = building_;
  // The window owns the menu from here and destroys it with itself; where it
  // draws the bar itself, the menu waits.
  SetMenu(window_, drawn ? nullptr : menu_);
  building_ = nullptr;
  popups_.clear();
  if (old != nullptr) DestroyMenu(old);
}

int Win32MenuBar::Height(int step, int dpi) const {
  const Font font = fonts_.CreateUiFont(kMenuPoints, MenuDpi(step, dpi));
  WindowDc dc(window_);
  const Selected selected(dc.Get(), font.Get());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.Get(), &metrics);
  // As OnMeasureItem measures a title.
  return metrics.tmHeight + 6 * step;
}

void Win32MenuBar::LayDrawn(const RECT& bar) {
  drawn_.Lay(window_, menu_, bar, [this](ULONG_PTR data) {
    MEASUREITEMSTRUCT item{};
    item.CtlType = ODT_MENU;
    item.itemData = data;
    OnMeasureItem(item);
    return static_cast<int>(item.itemWidth);
  });
}

std::optional<RECT> Win32MenuBar::DrawnBar() const {
  if (!drawn_.Shown()) return std::nullopt;
  return drawn_.Bar();
}

const std::wstring* Win32MenuBar::Caption(ULONG_PTR item_data) const {
  if (item_data == 0 || item_data > texts_.size()) return nullptr;
  return &texts_[item_data - 1].text;
}

const wchar_t* Win32MenuBar::TextData(const std::string& caption, bool on_bar) {
  texts_.push_back({Wide(caption), on_bar});
  return reinterpret_cast<const wchar_t*>(static_cast<UINT_PTR>(texts_.size()));
}

void Win32MenuBar::AddMenuCommand(HMENU menu, TMenuItem& item) {
  const UINT_PTR id = kFirstMenuId + items_.size();
  items_.push_back(&item);
  AppendMenuW(menu, MF_OWNERDRAW, id, TextData(item.Caption, menu == building_));
}

void Win32MenuBar::AddCommand(int /*entry*/, TMenuItem& item) { AddMenuCommand(building_, item); }

void Win32MenuBar::AddSubmenu(int entry, TMenuItem& item) {
  popups_.resize(static_cast<std::size_t>(entry) + 1, nullptr);
  HMENU popup = CreatePopupMenu();
  popups_[static_cast<std::size_t>(entry)] = popup;
  AppendMenuW(building_, MF_POPUP | MF_OWNERDRAW, reinterpret_cast<UINT_PTR>(popup), TextData(item.Caption, true));
}

void Win32MenuBar::AddItem(int /*entry*/, int submenu, TMenuItem& item) {
  AddMenuCommand(popups_[static_cast<std::size_t>(submenu)], item);
}

void Win32MenuBar::AddSeparator(int /*entry*/, int submenu) {
  AppendMenuW(popups_[static_cast<std::size_t>(submenu)], MF_SEPARATOR, 0, nullptr);
}

bool Win32MenuBar::OnCommand(WPARAM w) {
  const UINT id = LOWORD(w);
  if (id < kFirstMenuId || id - kFirstMenuId >= items_.size() || HIWORD(w) > 1) return false;
  TMenuItem* item = items_[id - kFirstMenuId];
  Application->Dispatch([item] { item->Click(); });
  return true;
}

void Win32MenuBar::OnMeasureItem(MEASUREITEMSTRUCT& item) const {
  if (Caption(item.itemData) == nullptr) return;
  const Text& text = texts_[item.itemData - 1];
  WindowDc dc(window_);
  const Selected font(dc.Get(), font_.Get());
  SIZE extent{};
  GetTextExtentPoint32W(dc.Get(), text.text.c_str(), static_cast<int>(text.text.size()), &extent);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.Get(), &metrics);
  // Room either side on the bar; in a popup, Windows adds the check mark's.
  item.itemWidth = static_cast<UINT>(extent.cx + (text.on_bar ? 6 : 16) * scale_);
  item.itemHeight = static_cast<UINT>(metrics.tmHeight + 6 * scale_);
}

void Win32MenuBar::OnDrawItem(const DRAWITEMSTRUCT& item) const {
  if (Caption(item.itemData) == nullptr) return;
  const Text& text = texts_[item.itemData - 1];
  const bool selected = (item.itemState & (ODS_SELECTED | ODS_HOTLIGHT)) != 0;
  const bool grey = (item.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
  const Selected font(item.hDC, font_.Get());
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor(grey ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
  RECT r = item.rcItem;
  r.left += (text.on_bar ? 3 : 16) * scale_;
  DrawTextW(item.hDC, text.text.c_str(), static_cast<int>(text.text.size()), &r,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (text.on_bar ? DT_CENTER : DT_LEFT));
}

void Win32MenuBar::PaintDrawn(WinHDC dc) const {
  drawn_.Paint(dc, [this](const DRAWITEMSTRUCT& item) { OnDrawItem(item); });
}

bool Win32MenuBar::OnPress(POINT client) {
  if (!drawn_.Contains(client)) return false;
  drawn_.OpenAt(client);
  return true;
}

bool Win32MenuBar::OnKeyMenu(LPARAM l) {
  if (!drawn_.Shown()) return false;
  // The captions have no accelerator letters, so Alt with a letter opens nothing.
  if (l == 0) drawn_.OpenFromKeyboard();
  return true;
}

}  // namespace kestrune::win32
