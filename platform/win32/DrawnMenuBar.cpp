#include "platform/win32/DrawnMenuBar.h"

namespace kestrune::win32 {

void DrawnMenuBar::Lay(HWND owner, HMENU menu, const RECT& bar, const Measure& width_of) {
  owner_ = owner;
  bar_ = bar;
  entries_.clear();
  int left = bar.left;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_SUBMENU | MIIM_ID | MIIM_DATA;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info) || (info.fType & MFT_SEPARATOR) != 0) continue;
    const int width = width_of(info.dwItemData);
    entries_.push_back({{left, bar.top, left + width, bar.bottom}, info.dwItemData, info.hSubMenu, info.wID});
    left += width;
  }
}

void DrawnMenuBar::Clear() {
  owner_ = nullptr;
  bar_ = {};
  entries_.clear();
  open_ = -1;
}

void DrawnMenuBar::Paint(WinHDC dc, const Draw& draw) const {
  if (!Shown()) return;
  FillRect(dc, &bar_, GetSysColorBrush(COLOR_MENU));
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_MENU;
    item.itemID = entries_[i].id;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = static_cast<int>(i) == open_ ? ODS_SELECTED : 0;
    item.hDC = dc;
    item.rcItem = entries_[i].box;
    item.itemData = entries_[i].data;
    draw(item);
  }
}

int DrawnMenuBar::EntryAt(POINT client) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (PtInRect(&entries_[i].box, client)) return static_cast<int>(i);
  return -1;
}

void DrawnMenuBar::OpenAt(POINT client) {
  const int entry = EntryAt(client);
  if (entry >= 0) Track(entry, false);
}

void DrawnMenuBar::OpenFromKeyboard() {
  if (entries_.empty()) return;
  // As on Windows' own bar, where Alt or F10 only marks the first title:
  // Enter or Down then selects the first item, and Enter again gives it.
  waits_for_first_key_ = entries_.front().popup != nullptr;
  GetCursorPos(&pointer_at_open_);
  Track(0, true);
  waits_for_first_key_ = false;
}

void DrawnMenuBar::SetOpen(int entry) {
  if (entry == open_) return;
  for (int e : {open_, entry})
    if (e >= 0 && e < static_cast<int>(entries_.size())) InvalidateRect(owner_, &entries_[e].box, FALSE);
  open_ = entry;
  UpdateWindow(owner_);
}

void DrawnMenuBar::Track(int entry, bool keyboard) {
  if (tracking_ != nullptr) return;  // a menu of the bar is open already
  tracking_ = this;
  HHOOK hook = SetWindowsHookExW(WH_MSGFILTER, &Filter, nullptr, GetCurrentThreadId());
  while (entry >= 0 && entry < static_cast<int>(entries_.size())) {
    const Entry shown = entries_[static_cast<std::size_t>(entry)];
    HMENU popup = shown.popup;
    HMENU own = nullptr;
    if (popup == nullptr) {
      if (!keyboard) {
        // A command on the bar, clicked: it is given at once, as on the real bar.
        PostMessageW(owner_, WM_COMMAND, MAKEWPARAM(shown.id, 0), 0);
        break;
      }
      // Reached with the keyboard: a menu of its own one line, for Enter to give it.
      own = CreatePopupMenu();
      AppendMenuW(own, MF_OWNERDRAW, shown.id, reinterpret_cast<const wchar_t*>(shown.data));
      popup = own;
    }
    SetOpen(entry);
    next_ = -1;
    POINT at{shown.box.left, shown.box.bottom};
    ClientToScreen(owner_, &at);
    TPMPARAMS keep_clear{};
    keep_clear.cbSize = sizeof keep_clear;
    keep_clear.rcExclude = shown.box;
    MapWindowPoints(owner_, nullptr, reinterpret_cast<POINT*>(&keep_clear.rcExclude), 2);
    // Reached with a key: its first item selected, as Windows does on its own bar.
    if (keyboard && !waits_for_first_key_) PostMessageW(owner_, WM_KEYDOWN, VK_DOWN, 0);
    TrackPopupMenuEx(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_VERTICAL, at.x, at.y, owner_,
                     &keep_clear);
    if (own != nullptr) DestroyMenu(own);
    entry = next_;
    keyboard = next_by_keyboard_;
    waits_for_first_key_ = false;
  }
  SetOpen(-1);
  if (hook != nullptr) UnhookWindowsHookEx(hook);
  tracking_ = nullptr;
}

LRESULT CALLBACK DrawnMenuBar::Filter(int code, WPARAM w, LPARAM l) {
  auto* msg = reinterpret_cast<MSG*>(l);
  if (code == MSGF_MENU && tracking_ != nullptr && msg != nullptr && !tracking_->entries_.empty()) {
    DrawnMenuBar& bar = *tracking_;
    const int count = static_cast<int>(bar.entries_.size());
    int to = -1;
    bool by_keyboard = false;
    // Windows sends moves of a pointer that stood still too, as menus show.
    const bool moved =
        msg->message == WM_MOUSEMOVE && (msg->pt.x != bar.pointer_at_open_.x || msg->pt.y != bar.pointer_at_open_.y);
    if (bar.waits_for_first_key_ && (msg->message == WM_KEYDOWN || moved)) {
      bar.waits_for_first_key_ = false;
      // Enter as the first key selects the first item: the menu's loop goes
      // on with the message as the filter leaves it, so it takes it for Down.
      if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) msg->wParam = VK_DOWN;
    }
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_LEFT || msg->wParam == VK_RIGHT)) {
      // Our menus have no submenus: left and right go along the bar, round its ends.
      to = (bar.open_ + (msg->wParam == VK_LEFT ? count - 1 : 1)) % count;
      by_keyboard = true;
    } else if (msg->message == WM_MOUSEMOVE) {
      POINT at = msg->pt;
      ScreenToClient(bar.owner_, &at);
      const int under = bar.EntryAt(at);
      if (under >= 0 && under != bar.open_ && bar.entries_[static_cast<std::size_t>(under)].popup != nullptr)
        to = under;
    }
    if (to >= 0) {
      bar.next_ = to;
      bar.next_by_keyboard_ = by_keyboard;
      EndMenu();
      return TRUE;
    }
  }
  return CallNextHookEx(nullptr, code, w, l);
}

}  // namespace kestrune::win32
